#!/usr/bin/env bash
# own-display.sh PROGRAM [ARGS...]
#
# Runs one screen test on a virtual X display of its own (Xvfb with Mesa's
# software OpenGL), so that screen tests run side by side without sharing a
# display, its focus or its pointer. Xvfb picks a free display number itself
# (-displayfd), which leaves no race between tests starting together.
set -euo pipefail

state=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$state/display" 2>"$state/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$state"' EXIT

for _ in $(seq 200); do
    [ -s "$state/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || { cat "$state/xvfb.log" >&2; exit 1; }
    sleep 0.05
done
[ -s "$state/display" ] || { echo "own-display: Xvfb did not start" >&2; exit 1; }

export DISPLAY=":$(cat "$state/display")" QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1
"$@"
