#!/usr/bin/env bash
# bench/intru-frames.sh [SPEED]
#
# Frame times of the online impostor screen over one whole match against the
# server's referee, run in the same process (classic mode, 2 rounds, 15 s per
# clue, the local player and 3 server bots; the local player gives a clue 2 s
# into its turn, votes 3 s into a vote and guesses 4 s into a guess), the
# match's clock running SPEED times faster than real time (default 8), under
# xvfb-run with Qt Quick's software renderer. Prints the percentiles of the
# interval between frames and of each frame's work (synchronisation to swap).
# Never run by CI.
set -euo pipefail
cd "$(dirname "$0")/.."

SPEED=${1:-8}
BUILD_DIR=${VELMORRA_BUILD_DIR:-build}

if [ -z "${VELMORRA_BENCH_INNER:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "intru-frames: needs xvfb-run (apt-get install xvfb)" >&2; exit 1; }
    ./dev build >/dev/null
    cmake --build "$BUILD_DIR" --target velmorra-intru-frames >/dev/null
    exec env VELMORRA_BENCH_INNER=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software VELMORRA_BENCH_SPEED=$SPEED
exec "$BUILD_DIR/bench/velmorra-intru-frames"
