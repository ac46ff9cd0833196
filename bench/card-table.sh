#!/usr/bin/env bash
# bench/card-table.sh [SECONDS]
#
# Frame times of the card table: an offline match of four seats played by a
# script (bench/card-table-match.cpp) for SECONDS (default 30) at 852 x 393
# under xvfb-run with Mesa's software OpenGL (llvmpipe). Times the intervals
# between QQuickWindow::frameSwapped and prints their median, p95 and max.
# Never run by CI.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_TO_PLAY=${1:-30}
BUILD_DIR=${VELMORRA_BUILD_DIR:-build}

command -v xvfb-run >/dev/null || { echo "card-table: needs xvfb-run (apt-get install xvfb)" >&2; exit 1; }
./dev build >/dev/null
cmake --build "$BUILD_DIR" --target velmorra-card-table-match >/dev/null
exec xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 \
    "$BUILD_DIR/bench/velmorra-card-table-match" "$SECONDS_TO_PLAY"
