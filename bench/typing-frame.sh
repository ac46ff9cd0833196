#!/usr/bin/env bash
# bench/typing-frame.sh [CHANGES]
#
# What one typing frame costs the GUI thread on a crowded conversation list
# (bench/typing-frame.cpp): the Messages tab with 150 conversations, its
# discs asking an avatar store for photos, under xvfb-run with Mesa's
# software OpenGL; CHANGES times (default 40) a friend in sight starts or
# stops typing. Prints, in ms, p50, p95 and max of the change itself, of the
# time until the frame showing it is synchronised and swapped, and of the GUI
# thread's CPU time until then; and the photo requests made. Twice: with a
# small JPEG for every person, and with every photo answered 404. With
# TASKSET=CPUS it runs on those cores only (e.g. TASKSET=2,3). Never run by CI.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${VELMORRA_BUILD_DIR:-build}

command -v xvfb-run >/dev/null || { echo "typing-frame: needs xvfb-run (apt-get install xvfb)" >&2; exit 1; }
./dev build >/dev/null
cmake --build "$BUILD_DIR" --target velmorra-typing-frame >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A profile of its own: nothing of the user's is read or written.
mkdir -m 700 "$work/runtime"
pin=()
[ -n "${TASKSET:-}" ] && pin=(taskset -c "$TASKSET")
for photos in jpeg 404; do
    env XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" \
        XDG_RUNTIME_DIR="$work/runtime" VELMORRA_BENCH_CHANGES="${1:-40}" VELMORRA_BENCH_PHOTOS="$photos" \
        xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 \
        "${pin[@]}" "$BUILD_DIR/bench/velmorra-typing-frame"
done
