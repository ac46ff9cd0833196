#!/usr/bin/env bash
# bench/app-start.sh [TIME_RUNS [MEMORY_RUNS]]
#
# The app's launch against an empty Qt Quick window of the same size
# (bench/app-empty-window.cpp), both signed in to a fresh local stand-in back
# end, under xvfb-run with Mesa's software OpenGL:
#  - time from process start to the first frame on screen (the first
#    QQuickWindow::frameSwapped, which both print when
#    VELMORRA_BENCH_FIRST_FRAME is set), TIME_RUNS runs each (default 9),
#    taken in turns after one unrecorded run of each;
#  - memory (Rss and Pss of /proc/<pid>/smaps_rollup) once the app has left the
#    splash for the hub, MEMORY_RUNS runs each (default 3), taken after one
#    unrecorded run of each.
# Prints every run, the medians and the ratios. Never run by CI.
set -euo pipefail
cd "$(dirname "$0")/.."

TIME_RUNS=${1:-9}
MEMORY_RUNS=${2:-3}
# Long enough for the splash to have played and faded out.
SETTLE_SECONDS=${VELMORRA_BENCH_SETTLE:-8}
BUILD_DIR=${VELMORRA_BUILD_DIR:-build}

die() { echo "app-start: $*" >&2; exit 1; }

if [ -z "${VELMORRA_BENCH_INNER:-}" ]; then
    for tool in curl jq xvfb-run; do
        command -v "$tool" >/dev/null || die "needs $tool (apt-get install $tool)"
    done
    ./dev build >/dev/null
    cmake --build "$BUILD_DIR" --target velmorra-empty-window >/dev/null
    exec env VELMORRA_BENCH_INNER=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

source bench/signed-in-app.sh
empty=$BUILD_DIR/bench/velmorra-empty-window

# Milliseconds from just before the exec to the program's first frame.
first_frame_ms() {
    local log=$work/frame.log start at
    start=$(date +%s%3N)
    VELMORRA_BENCH_FIRST_FRAME=1 "$1" >"$log" 2>&1 &
    child_pid=$!
    for _ in $(seq 400); do grep -q '^first frame ' "$log" && break; sleep 0.05; done
    kill "$child_pid" 2>/dev/null || true
    wait "$child_pid" 2>/dev/null || true
    child_pid=""
    at=$(sed -n 's/^first frame \([0-9]*\)$/\1/p' "$log" | head -n1)
    [ -n "$at" ] || die "$1 showed no frame: $(tail -n3 "$log")"
    echo $((at - start))
}

# "Rss Pss" in KiB once the program has settled.
memory_kib() {
    "$1" >"$work/memory.log" 2>&1 &
    child_pid=$!
    sleep "$SETTLE_SECONDS"
    kill -0 "$child_pid" 2>/dev/null || die "$1 ended early: $(tail -n3 "$work/memory.log")"
    awk '/^Rss:/ { rss = $2 } /^Pss:/ { pss = $2 } END { print rss, pss }' "/proc/$child_pid/smaps_rollup"
    kill "$child_pid" 2>/dev/null || true
    wait "$child_pid" 2>/dev/null || true
    child_pid=""
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

first_frame_ms "$app" >/dev/null
first_frame_ms "$empty" >/dev/null
app_ms=() empty_ms=()
for _ in $(seq "$TIME_RUNS"); do
    app_ms+=("$(first_frame_ms "$app")")
    empty_ms+=("$(first_frame_ms "$empty")")
done
app_median=$(printf '%s\n' "${app_ms[@]}" | median)
empty_median=$(printf '%s\n' "${empty_ms[@]}" | median)
echo "first frame, ms, $TIME_RUNS runs each"
echo "  app:          ${app_ms[*]}"
echo "  empty window: ${empty_ms[*]}"
echo "  medians: app $app_median, empty window $empty_median, ratio $(ratio "$app_median" "$empty_median")"

# A launch stopped at its first frame leaves the shaders of the hub's later
# frames uncompiled in Mesa's disk cache (the empty window has no later
# frames): the app's first launch to the hub compiles them, which holds about
# 15 MiB more of LLVM's. Like a person's launches after the first, each
# recorded run finds them compiled.
memory_kib "$app" >/dev/null
memory_kib "$empty" >/dev/null
app_rss=() app_pss=() empty_rss=() empty_pss=()
for _ in $(seq "$MEMORY_RUNS"); do
    read -r rss pss < <(memory_kib "$app")
    app_rss+=("$rss") app_pss+=("$pss")
    read -r rss pss < <(memory_kib "$empty")
    empty_rss+=("$rss") empty_pss+=("$pss")
done
check_signed_in
app_rss_median=$(printf '%s\n' "${app_rss[@]}" | median)
app_pss_median=$(printf '%s\n' "${app_pss[@]}" | median)
empty_rss_median=$(printf '%s\n' "${empty_rss[@]}" | median)
empty_pss_median=$(printf '%s\n' "${empty_pss[@]}" | median)
echo "memory after ${SETTLE_SECONDS} s (app on the hub, signed in), KiB, $MEMORY_RUNS runs each"
echo "  app Rss:          ${app_rss[*]}"
echo "  app Pss:          ${app_pss[*]}"
echo "  empty window Rss: ${empty_rss[*]}"
echo "  empty window Pss: ${empty_pss[*]}"
echo "  medians, MiB: app Rss $(mib "$app_rss_median") Pss $(mib "$app_pss_median")," \
    "empty window Rss $(mib "$empty_rss_median") Pss $(mib "$empty_pss_median")," \
    "ratio Rss $(ratio "$app_rss_median" "$empty_rss_median") Pss $(ratio "$app_pss_median" "$empty_pss_median")"
