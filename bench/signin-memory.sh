#!/usr/bin/env bash
# bench/signin-memory.sh [ATTEMPTS [FLOOD]]
#
# What the server's sign-in throttle holds after ATTEMPTS failed sign-ins
# (default 20000), each from an address of its own (IPv6 /64s, then IPv4
# addresses) at a name of its own: the records held in memory, the
# allocator's bytes in use for them, per record and per attempt, how much
# resident memory grew, and the time an attempt took; and for as many failed
# sign-ins at accounts and sign-ins with right passwords (whose places go to
# a database file, as the server keeps them). With FLOOD, the same for a
# flood of that many attempts. Then the pace of password checks on this
# machine's thread pool at the server's default cost, which is the pace of
# such a flood. Never run by CI.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${VELMORRA_BUILD_DIR:-build}

./dev build >/dev/null
cmake --build "$BUILD_DIR" --target velmorra-signin-memory >/dev/null
"$BUILD_DIR/bench/velmorra-signin-memory" "$@"
