#!/usr/bin/env bash
# bench/universe-memory.sh [RUNS [SETTLE_SECONDS]]
#
# What opening the games universe costs, and what stays once it is left: the
# app signed in to a fresh local stand-in back end, under xvfb-run with Mesa's
# software OpenGL, left on the hub, taken from the hub to the universe's home
# (VELMORRA_BENCH_SCREEN=play), and taken there and back to the hub
# (VELMORRA_BENCH_SCREEN=back), one process each, in turns, RUNS runs each
# (default 5). Each is read
# (Rss, Pss and Anonymous of /proc/<pid>/smaps_rollup) after SETTLE_SECONDS at
# rest (default 20). Prints every run, the medians and the difference. Never
# run by CI.
set -euo pipefail
cd "$(dirname "$0")/.."

RUNS=${1:-5}
SETTLE_SECONDS=${2:-20}
BUILD_DIR=${VELMORRA_BUILD_DIR:-build}

die() { echo "universe-memory: $*" >&2; exit 1; }

if [ -z "${VELMORRA_BENCH_INNER:-}" ]; then
    for tool in curl jq xvfb-run; do
        command -v "$tool" >/dev/null || die "needs $tool (apt-get install $tool)"
    done
    ./dev build >/dev/null
    exec env VELMORRA_BENCH_INNER=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

source bench/signed-in-app.sh

# "Rss Pss Anonymous" in KiB once the app has rested on SCREEN.
memory_kib() {
    VELMORRA_BENCH_SCREEN=$1 "$app" >"$work/app.log" 2>&1 &
    child_pid=$!
    sleep "$SETTLE_SECONDS"
    kill -0 "$child_pid" 2>/dev/null || die "the app ended early: $(tail -n3 "$work/app.log")"
    grep -q "^bench screen $1\$" "$work/app.log" || die "the app did not reach $1"
    awk '/^Rss:/ { r = $2 } /^Pss:/ { p = $2 } /^Anonymous:/ { a = $2 } END { print r, p, a }' \
        "/proc/$child_pid/smaps_rollup"
    kill "$child_pid" 2>/dev/null || true
    wait "$child_pid" 2>/dev/null || true
    child_pid=""
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
over() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%+.1f", (a - b) / 1024 }'; }

hub=() play=() back=()
for _ in $(seq "$RUNS"); do
    hub+=("$(memory_kib hub)")
    play+=("$(memory_kib play)")
    back+=("$(memory_kib back)")
done
check_signed_in
echo "memory after $SETTLE_SECONDS s at rest, KiB (Rss Pss Anonymous), $RUNS runs each"
echo "  hub:      $(printf "%s; " "${hub[@]}")"
echo "  universe: $(printf "%s; " "${play[@]}")"
echo "  back:     $(printf "%s; " "${back[@]}")"
for column in 1 2 3; do
    name=$(cut -d' ' -f"$column" <<<"Rss Pss Anonymous")
    on_hub=$(printf '%s\n' "${hub[@]}" | cut -d' ' -f"$column" | median)
    in_universe=$(printf '%s\n' "${play[@]}" | cut -d' ' -f"$column" | median)
    back_on_hub=$(printf '%s\n' "${back[@]}" | cut -d' ' -f"$column" | median)
    echo "  medians, MiB, $name: hub $(mib "$on_hub"), universe $(mib "$in_universe")," \
        "universe over hub $(over "$in_universe" "$on_hub"), hub again $(mib "$back_on_hub")," \
        "hub again over hub $(over "$back_on_hub" "$on_hub")"
done
