#!/usr/bin/env bash
# bench/card-effects.sh [SECONDS]
#
# Frame times of the card table's effects: an online match of four fed by a
# script (bench/card-effects-script.cpp) with the snapshots and reaction
# frames that set off the burst, reactions and a slap, a bluff verdict, a
# heist offer, a duel, a penalty and the ONE flash, over and over for SECONDS
# (default 40) at 852 x 393 under xvfb-run with Mesa's software OpenGL
# (llvmpipe). Prints the median, p95 and max interval between
# QQuickWindow::frameSwapped, over the whole run and by effect on screen.
# Never run by CI.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_TO_PLAY=${1:-40}
BUILD_DIR=${VELMORRA_BUILD_DIR:-build}

command -v xvfb-run >/dev/null || { echo "card-effects: needs xvfb-run (apt-get install xvfb)" >&2; exit 1; }
[ -f "$BUILD_DIR/build.ninja" ] || ./dev build >/dev/null
cmake --build "$BUILD_DIR" --target velmorra-card-table-match >/dev/null
exec xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 \
    "$BUILD_DIR/bench/velmorra-card-table-match" "$SECONDS_TO_PLAY" effects
