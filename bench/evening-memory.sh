#!/usr/bin/env bash
# bench/evening-memory.sh [SPEED [ROUNDS]]
#
# Memory over evenings of play, in one process (bench/evening-memory.cpp):
# the app's window signed in to a stand-in back end run in the same process,
# first at rest on the hub; then, twice, an evening: the games universe
# opened from the hub, an online card match, an online quiz and an online
# impostor match with a second player that the bench drives over the wire
# and the back end's bots, a chat of texts and GIFs with that player opened,
# scrolled and left, an offline card match of four seats (ROUNDS rounds,
# default 2), an offline quiz and one pass-the-phone party of four, each
# played to its end and left as a person leaves it, and last the universe
# left for the hub and a minute at rest there. The clock of the app and of
# the back end's referees runs SPEED times faster than real time (default
# 8), under xvfb-run with Mesa's software OpenGL. Prints, after each, Rss and
# Pss (from /proc/self/smaps_rollup), the allocator's bytes in use and the
# live QObjects once the screen is left, the Rss while its end was on screen
# and the real seconds the step took; after each evening, what the hub holds
# beyond the first hub line; at the end, the second evening's lines beside
# the first's. The back end's own memory counts in the process's. Takes
# about a quarter of an hour.
# To look into what stays: VELMORRA_BENCH_CLASSES=N lists the N classes (and
# QML files) whose live objects grew most since the line before,
# VELMORRA_BENCH_TRACE=CLASS where the live items of that class sit,
# VELMORRA_BENCH_SMAPS=FOLDER keeps the process's /proc/self/smaps and the
# allocator's own account (malloc_info) at each line,
# VELMORRA_BENCH_MATCHES=N plays N offline card matches and N quizzes an
# evening, VELMORRA_BENCH_EVENINGS=N plays N evenings and
# VELMORRA_BENCH_REST=S rests S seconds on the hub. A match's screen, once
# gone, gives back what it held as the app does (app/ScreenMemory, on the real
# clock: it waits on Qt's own timers);
# VELMORRA_BENCH_KEEP_SCREEN_MEMORY=1 only frees the allocator's pages, for a
# before and after in one build. Never run by CI.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${VELMORRA_BUILD_DIR:-build}

command -v xvfb-run >/dev/null || { echo "evening-memory: needs xvfb-run (apt-get install xvfb)" >&2; exit 1; }
./dev build >/dev/null
cmake --build "$BUILD_DIR" --target velmorra-evening-memory >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A profile of its own: nothing of the user's is read or written.
mkdir -m 700 "$work/runtime"
env XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" \
    XDG_RUNTIME_DIR="$work/runtime" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" \
    VELMORRA_BENCH_GIFS="$PWD/resources/gifs" VELMORRA_BENCH_SPEED="${1:-8}" VELMORRA_BENCH_ROUNDS="${2:-2}" \
    xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 \
    "$BUILD_DIR/bench/velmorra-evening-memory"
