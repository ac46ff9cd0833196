#!/usr/bin/env bash
# bench/app-idle.sh [SECONDS [SCREEN...]]
#
# What the app costs at rest, screen by screen: signed in to a fresh local
# stand-in back end, under xvfb-run with Mesa's software OpenGL, one app per
# screen, taken there by VELMORRA_BENCH_SCREEN (app/BenchScreen.h) and left
# SETTLE seconds for its entrances to end; then over SECONDS (default 20) its
# CPU time (utime + stime of /proc/<pid>/stat) as a percentage of one core,
# and the frames it drew. Screens (default all): hub, play, friends, messages,
# ranking, profile, notifications (play under the notifications sheet),
# hidden and minimised (play, the window then hidden or minimised). Each line
# ends with the machine's load averages: other work on the machine shows
# there. Never run by CI.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_AT_REST=${1:-20}
shift || true
SCREENS=("$@")
[ ${#SCREENS[@]} -gt 0 ] || SCREENS=(hub play friends messages ranking profile notifications hidden minimised)
SETTLE_SECONDS=${VELMORRA_BENCH_SETTLE:-5}
BUILD_DIR=${VELMORRA_BUILD_DIR:-build}

die() { echo "app-idle: $*" >&2; exit 1; }

if [ -z "${VELMORRA_BENCH_INNER:-}" ]; then
    for tool in curl jq xvfb-run; do
        command -v "$tool" >/dev/null || die "needs $tool (apt-get install $tool)"
    done
    ./dev build >/dev/null
    exec env VELMORRA_BENCH_INNER=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$SECONDS_AT_REST" "${SCREENS[@]}"
fi

source bench/signed-in-app.sh
ticks_per_second=$(getconf CLK_TCK)

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
last_frames() { sed -n 's/^bench frames \([0-9]*\)$/\1/p' "$1" | tail -n1; }

printf '%-14s %8s %8s   %s\n' screen "cpu %" frames "load averages (1, 5, 15 min)"
for screen in "${SCREENS[@]}"; do
    log=$work/$screen.log
    VELMORRA_BENCH_SCREEN=$screen "$app" >"$log" 2>&1 &
    child_pid=$!
    for _ in $(seq 300); do grep -q '^bench screen ' "$log" && break; sleep 0.1; done
    grep -q "^bench screen $screen\$" "$log" || die "the app did not reach $screen: $(tail -n3 "$log")"
    sleep "$SETTLE_SECONDS"
    frames_before=$(last_frames "$log")
    ticks_before=$(cpu_ticks "$child_pid")
    sleep "$SECONDS_AT_REST"
    ticks_after=$(cpu_ticks "$child_pid")
    frames_after=$(last_frames "$log")
    load=$(cut -d' ' -f1-3 /proc/loadavg)
    kill "$child_pid" 2>/dev/null || true
    wait "$child_pid" 2>/dev/null || true
    child_pid=""
    printf '%-14s %8s %8s   %s\n' "$screen" \
        "$(awk -v t=$((ticks_after - ticks_before)) -v hz="$ticks_per_second" -v s="$SECONDS_AT_REST" \
            'BEGIN { printf "%.1f", 100 * t / hz / s }')" \
        $((frames_after - frames_before)) "$load"
done
check_signed_in
