#!/usr/bin/env bash
# Throughput of the stand-in back end's GET me against a bare QHttpServer
# JSON endpoint on this machine, side by side in one run; then the realtime
# side: the room frames the server fans out to 200 sockets seated in rooms,
# with the p99 of a modest GET me load meanwhile and alone:
#   bench/server.sh [seconds per load, default 10]
# Never run by the tests. Builds into $VELMORRA_BUILD_DIR (default build) with
# the bench programs switched on; installs wrk with apt-get when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_PER_LOAD=${1:-10}
CONNECTIONS=64
THREADS=2
BUILD_DIR=${VELMORRA_BUILD_DIR:-build}

if ! command -v wrk >/dev/null; then
    echo "bench: installing wrk"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends wrk
fi

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/velmorra-ccache}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$BUILD_DIR" --target velmorra-server bare-endpoint room-fanout >/dev/null

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

wait_for_port() {
    for _ in $(seq 100); do [ -s "$1" ] && break; sleep 0.1; done
    [ -s "$1" ] || { echo "bench: no port in $1" >&2; exit 1; }
    cat "$1"
}

# The server logs each request as it does in use; its log goes to a file.
"$BUILD_DIR/server/velmorra-server" --port 0 --database "$work/server.sqlite" \
    --port-file "$work/server.port" --hash-iterations 1000 2>"$work/server.log" &
pids+=($!)
"$BUILD_DIR/bench/bare-endpoint/bare-endpoint" "$work/bare.port" 2>"$work/bare.log" &
pids+=($!)
server=http://127.0.0.1:$(wait_for_port "$work/server.port")
bare=http://127.0.0.1:$(wait_for_port "$work/bare.port")

token=$(curl -sf -H 'Content-Type: application/json' \
    -d '{"pseudo":"Banc","birthDate":"1990-01-01","email":"banc@example.org","password":"motdepasse"}' \
    "$server/auth/signup" | sed -n 's/.*"token":"\([0-9a-f]*\)".*/\1/p')
[ -n "$token" ] || { echo "bench: sign-up failed" >&2; exit 1; }
curl -sf -H "Authorization: Bearer $token" "$server/me" >/dev/null \
    || { echo "bench: GET me refused the new token" >&2; exit 1; }

# wrk's summary → "req/s p99_ms"
load() {
    local out
    out=$(wrk -t"$THREADS" -c"$CONNECTIONS" -d"${SECONDS_PER_LOAD}s" --latency "$@")
    if grep -q "Non-2xx" <<<"$out"; then
        echo "bench: errors under load:" >&2
        echo "$out" >&2
        exit 1
    fi
    grep "Socket errors" <<<"$out" >&2 || true
    awk '
        /Requests\/sec:/ { rps = $2 }
        $1 == "99%" {
            v = $2
            if (v ~ /us$/) { sub(/us$/, "", v); p99 = v / 1000 }
            else if (v ~ /ms$/) { sub(/ms$/, "", v); p99 = v }
            else if (v ~ /s$/) { sub(/s$/, "", v); p99 = v * 1000 }
        }
        END { printf "%.0f %.2f\n", rps, p99 }' <<<"$out"
}

# A short warm-up of each, then the measured loads.
SECONDS_PER_LOAD=1 load -H "Authorization: Bearer $token" "$server/me" >/dev/null
SECONDS_PER_LOAD=1 load "$bare/me" >/dev/null
server_result=$(load -H "Authorization: Bearer $token" "$server/me")
bare_result=$(load "$bare/me")
read -r server_rps server_p99 <<<"$server_result"
read -r bare_rps bare_p99 <<<"$bare_result"

printf '%-28s %10s %10s\n' "" "req/s" "p99 ms"
printf '%-28s %10s %10s\n' "velmorra-server GET me" "$server_rps" "$server_p99"
printf '%-28s %10s %10s\n' "bare QHttpServer endpoint" "$bare_rps" "$bare_p99"
awk -v a="$server_rps" -v b="$bare_rps" 'BEGIN { printf "ratio (server / bare)         %.2f\n", a / b }'
printf '%s connections, %s threads, %s s each\n' "$CONNECTIONS" "$THREADS" "$SECONDS_PER_LOAD"

# The realtime side. room-fanout seats 200 members in rooms of 4 and has each
# turn its ready switch as often as the server lets one user act in a room:
# while the server keeps up, that limit sets the frames per second, and what
# they cost shows in the p99 of a modest GET me load, beside the same load
# alone.
FANOUT_CONNECTIONS=8
alone_result=$(CONNECTIONS=$FANOUT_CONNECTIONS load -H "Authorization: Bearer $token" "$server/me")
# It runs a little longer than wrk, so that all of wrk's run meets the fan-out.
"$BUILD_DIR/bench/room-fanout/room-fanout" --seconds $((SECONDS_PER_LOAD + 2)) \
    --started-file "$work/fanout.started" "$server/" >"$work/fanout.out" 2>"$work/fanout.err" &
fanout=$!
pids+=($fanout)
# Sign-ups, sockets and seats come first; the client says when its run starts.
while [ ! -s "$work/fanout.started" ]; do
    kill -0 "$fanout" 2>/dev/null || { cat "$work/fanout.err" >&2; exit 1; }
    sleep 0.1
done
during_result=$(CONNECTIONS=$FANOUT_CONNECTIONS load -H "Authorization: Bearer $token" "$server/me")
wait "$fanout" || { cat "$work/fanout.err" >&2; exit 1; }
read -r alone_rps alone_p99 <<<"$alone_result"
read -r during_rps during_p99 <<<"$during_result"

echo
cat "$work/fanout.out"
printf '%-28s %10s %10s\n' "" "req/s" "p99 ms"
printf '%-28s %10s %10s\n' "GET me alone" "$alone_rps" "$alone_p99"
printf '%-28s %10s %10s\n' "GET me during the fan-out" "$during_rps" "$during_p99"
printf '%s connections, %s threads, %s s each\n' "$FANOUT_CONNECTIONS" "$THREADS" "$SECONDS_PER_LOAD"
