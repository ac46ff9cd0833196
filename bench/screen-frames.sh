#!/usr/bin/env bash
# bench/screen-frames.sh TARGET SPEED
#
# What quiz-frames.sh and intru-frames.sh share: builds the bench program
# TARGET, then runs it under xvfb-run with Qt Quick's software renderer, the
# match's clock running SPEED times faster than real time.
set -euo pipefail
cd "$(dirname "$0")/.."

TARGET=$1
SPEED=$2
BUILD_DIR=${VELMORRA_BUILD_DIR:-build}

if [ -z "${VELMORRA_BENCH_INNER:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "$TARGET: needs xvfb-run (apt-get install xvfb)" >&2; exit 1; }
    ./dev build >/dev/null
    cmake --build "$BUILD_DIR" --target "$TARGET" >/dev/null
    exec env VELMORRA_BENCH_INNER=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software VELMORRA_BENCH_SPEED=$SPEED
exec "$BUILD_DIR/bench/$TARGET"
