#!/usr/bin/env bash
# run-second.sh DEV SERVER
#
# Runs `DEV run-second` against a running SERVER, with the build and the app
# stubbed, and checks the folders the second window was started with: each
# of its own under the data folder, so that two windows on one machine share
# no settings, session, runtime files or caches (Qt's shader cache among
# them), and the server's address from the port file.
set -euo pipefail
dev=$1
server=$2

work=$(mktemp -d)
server_pid=""
trap '[ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true; rm -rf "$work"' EXIT

data=$work/data
build=$work/build
stubs=$work/stubs
mkdir -p "$data" "$build/app" "$stubs"
# A configured build with nothing to install: the stubbed cmake builds nothing.
echo 'CMAKE_BUILD_TYPE:STRING=Release' >"$build/CMakeCache.txt"
touch "$build/build.ninja"
printf '#!/bin/sh\nexit 0\n' >"$stubs/cmake"
printf '#!/bin/sh\necho "install ok installed"\n' >"$stubs/dpkg-query"
# The app only records the environment it was started with.
printf '#!/bin/sh\nenv >"%s"\n' "$work/app-env" >"$build/app/velmorra"
chmod +x "$stubs/cmake" "$stubs/dpkg-query" "$build/app/velmorra"

"$server" --port 0 --database :memory: --port-file "$data/port" --hash-iterations 1 >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 200); do
    [ -s "$data/port" ] && break
    sleep 0.05
done
[ -s "$data/port" ] || { cat "$work/server.log" >&2; echo "the server did not start" >&2; exit 1; }

if ! env -u WAYLAND_DISPLAY -u XDG_CACHE_HOME DISPLAY=:0 PATH="$stubs:$PATH" \
    VELMORRA_DATA_DIR="$data" VELMORRA_BUILD_DIR="$build" "$dev" run-second >"$work/dev.log" 2>&1; then
    cat "$work/dev.log" >&2
    exit 1
fi

failed=0
expect() {
    local got
    got=$(sed -n "s/^$1=//p" "$work/app-env")
    if [ "$got" != "$2" ]; then
        echo "FAIL: $1 is '$got', expected '$2'" >&2
        failed=1
    fi
}
expect XDG_CONFIG_HOME "$data/second/config"
expect XDG_DATA_HOME "$data/second/data"
expect XDG_RUNTIME_DIR "$data/second/runtime"
expect XDG_CACHE_HOME "$data/second/cache"
expect VELMORRA_SERVER_URL "http://127.0.0.1:$(cat "$data/port")/"
[ "$failed" -eq 0 ] && echo "PASS: the second window's folders are its own"
exit "$failed"
