#!/usr/bin/env bash
# bench/crowded-account.sh [SECONDS]
#
# A well-connected player's app: a fresh local stand-in back end holding 151
# accounts, each with a photo of its own (a 480 x 480 JPEG of 60 to 200 KiB,
# from bench/crowded-photos.cpp), 120 of them friends of "Banc", 12 more
# asking to be, a conversation with Banc for each friend and weekly points for everyone;
# the app signed in as Banc under xvfb-run with Mesa's software OpenGL, its
# requests going through bench/avatar-proxy.py, which logs each avatar
# request. Twice: with the photos, and with every photo answered 404 (no
# photo). For each tab, one app taken there (app/BenchScreen.h), left SETTLE
# seconds, then over SECONDS (default 30) at rest: avatar requests a second
# (and how many were whole photos), the photo bytes a minute, CPU as a
# percentage of one core and the frames drawn; and the photo requests of its
# opening, from the moment the app took it to the tab to the start of the
# rest: whole photos (200), revalidations (304) and others. Then one app's
# tour: the time to open each tab and, counted from each tap until the next
# one, the same three counts, then the wheel turned a notch every 80 ms from the top of
# the games home to its end and back up, and the same on the friends and
# messages pages:
# for each way the notches, the distance moved out of the page's whole run,
# the frames drawn, the gaps between frames (p50, p95, max, how many over
# 50 ms) and the app's CPU time, also as a percentage of one core; and the
# photo requests of the whole tour, with the sizes of the photos received;
# each scroll's requests are counted with the tabs'. Last, one app left on
# the friends tab for VELMORRA_BENCH_CROWDED_MINUTES crowded minutes (default
# 3, bench/crowded-minutes.py: 40 friends come online or go offline every two
# seconds), then SECONDS at rest: its memory after each minute and at the
# end, beside before (Rss, anonymous, and the allocator's heap in use and
# free, which gdb has the app tell); and what the apps printed besides the
# bench's lines.
# Never run by CI.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_AT_REST=${1:-30}
SETTLE_SECONDS=${VELMORRA_BENCH_SETTLE:-5}
CROWDED_MINUTES=${VELMORRA_BENCH_CROWDED_MINUTES:-3}
BUILD_DIR=${VELMORRA_BUILD_DIR:-build}
TABS=(play friends messages ranking profile)

die() { echo "crowded-account: $*" >&2; exit 1; }

if [ -z "${VELMORRA_BENCH_INNER:-}" ]; then
    for tool in curl jq xvfb-run sqlite3 python3 gdb; do
        command -v "$tool" >/dev/null || die "needs $tool"
    done
    ./dev build >/dev/null
    cmake --build "$BUILD_DIR" --target velmorra-crowded-photos >/dev/null
    exec env VELMORRA_BENCH_INNER=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$SECONDS_AT_REST"
fi

source bench/signed-in-app.sh
proxy_pid=""
trap 'kill $proxy_pid 2>/dev/null || true; cleanup' EXIT
ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
last_frames() { sed -n 's/^bench frames \([0-9]*\)$/\1/p' "$1" | tail -n1; }
# APP_LOG AVATAR_LOG [UNTIL]: for each "bench tap" of the app, what it asked
# from that tap to the next one (or UNTIL, epoch seconds): "<tap> <whole>
# <revalidated> <other> <KiB received>".
requests_by_tap() {
    awk -v until="${3:-9999999999}" '
        FNR == NR { if ($1 == "bench" && $2 == "tap") { taps++; name[taps] = $3; at[taps] = $4 } next }
        {
            for (i = taps; i >= 1 && $1 < at[i]; i--) {}
            if (i < 1 || (i == taps && $1 >= until)) next
            if ($2 == 200) { whole[i]++; bytes[i] += $3 } else if ($2 == 304) revalidated[i]++; else other[i]++
        }
        END { for (i = 1; i <= taps; i++) printf "%s %d %d %d %.0f\n", name[i], whole[i], revalidated[i], other[i], bytes[i] / 1024 }
    ' "$1" "$2"
}

# METHOD PATH TOKEN [JSON]
api() {
    curl -sf -X "$1" -H "Authorization: Bearer $3" -H 'Content-Type: application/json' \
        ${4:+-d "$4"} "${VELMORRA_SERVER_URL}$2"
}
# TOKEN N: uploads photo N.
upload_photo() {
    curl -sf -X PUT -H "Authorization: Bearer $1" -H 'Content-Type: image/jpeg' \
        --data-binary @"$work/photos/$2.jpg" "${VELMORRA_SERVER_URL}me/avatar" >/dev/null || die "photo $2 refused"
}

echo "seeding 151 accounts…" >&2
mkdir "$work/photos"
"$BUILD_DIR/bench/velmorra-crowded-photos" "$work/photos" 151 >/dev/null
banc_token=$(jq -r .token <<<"$reply")
banc_id=$(jq -r .account.id <<<"$reply")
upload_photo "$banc_token" 0
for i in $(seq 150); do
    pseudo=$(printf 'Ami%03d' "$i")
    signup=$(curl -sf -X POST -H 'Content-Type: application/json' \
        -d "{\"pseudo\":\"$pseudo\",\"birthDate\":\"1995-01-01\",\"email\":\"$pseudo@exemple.fr\",\"password\":\"motdepasse1\"}" \
        "${VELMORRA_SERVER_URL}auth/signup") || die "sign-up of $pseudo refused"
    token=$(jq -r .token <<<"$signup")
    id=$(jq -r .account.id <<<"$signup")
    upload_photo "$token" "$i"
    if [ "$i" -le 132 ]; then
        api POST friends/requests "$token" "{\"userId\":\"$banc_id\"}" >/dev/null || die "request of $pseudo refused"
    fi
    if [ "$i" -le 120 ]; then
        api POST "friends/requests/$id/accept" "$banc_token" >/dev/null || die "accepting $pseudo refused"
    fi
    if [ "$i" -le 120 ]; then
        echo "$token" >>"$work/friend-tokens"
        api POST "messages/$banc_id" "$token" '{"kind":"text","text":"Salut, une partie ce soir ?"}' >/dev/null \
            || die "message of $pseudo refused"
    fi
done
# The week's points, as daily quizzes would have given them: written in the
# stored progress while the back end is stopped (it keeps progress in memory).
template=$(api GET me "$banc_token" | jq -c .progress)
stop_server
sqlite3 "$work/server.sqlite" \
    "INSERT INTO progress (user_id, record) SELECT id, json('$template') FROM users
         WHERE id NOT IN (SELECT user_id FROM progress);
     UPDATE progress SET record = json_set(record, '\$.weeklyPoints', (user_id * 37) % 900 + 10);"
sqlite3 "$work/server.sqlite" "SELECT length(jpeg) FROM avatars ORDER BY 1;" | awk '
    { size[NR] = $1 / 1024 }
    END { printf "photos stored: %d, %.0f to %.0f KiB, median %.0f KiB\n", NR, size[1], size[NR], size[int((NR + 1) / 2)] }'
start_server
upstream_port=$(cat "$work/port")

printf '%-10s %-8s %8s %8s %8s %8s %8s   %s\n' photos tab "req/s" "whole/s" "KB/min" "cpu %" frames \
    "opening: 200 304 other"
for mode in photos no-photos; do
    avatars=$work/avatars-$mode.log
    : >"$avatars"
    rm -f "$work/proxy-port"
    python3 bench/avatar-proxy.py "$work/proxy-port" "$upstream_port" "$avatars" \
        $([ "$mode" = no-photos ] && echo --no-photos) &
    proxy_pid=$!
    for _ in $(seq 50); do [ -s "$work/proxy-port" ] && break; sleep 0.1; done
    [ -s "$work/proxy-port" ] || die "the proxy did not start"
    export VELMORRA_SERVER_URL="http://127.0.0.1:$(cat "$work/proxy-port")/"

    for tab in "${TABS[@]}" tour; do
        rm -rf "$XDG_CACHE_HOME"
        log=$work/$mode-$tab.log
        launched=$(date +%s.%N)
        VELMORRA_BENCH_SCREEN=$tab "$app" >"$log" 2>&1 &
        child_pid=$!
        for _ in $(seq 600); do grep -q '^bench screen ' "$log" && break; sleep 0.1; done
        grep -q "^bench screen $tab\$" "$log" || die "the app did not reach $tab: $(tail -n3 "$log")"
        if [ "$tab" = tour ]; then
            for _ in $(seq 6000); do grep -q '^bench tour done' "$log" && break; sleep 0.1; done
            grep -q '^bench tour done' "$log" || die "the tour did not end: $(tail -n3 "$log")"
        else
            sleep "$SETTLE_SECONDS"
            frames_before=$(last_frames "$log")
            ticks_before=$(cpu_ticks "$child_pid")
            from=$(date +%s.%N)
            sleep "$SECONDS_AT_REST"
            to=$(date +%s.%N)
            ticks_after=$(cpu_ticks "$child_pid")
            frames_after=$(last_frames "$log")
        fi
        kill "$child_pid" 2>/dev/null || true
        wait "$child_pid" 2>/dev/null || true
        child_pid=""
        [ "$tab" = tour ] && break
        opening=$(requests_by_tap "$log" "$avatars" "$from" | awk '{ printf "%d %d %d", $2, $3, $4 }')
        awk -v from="$from" -v to="$to" -v s="$SECONDS_AT_REST" -v mode="$mode" -v tab="$tab" \
            -v t=$((ticks_after - ticks_before)) -v hz="$ticks_per_second" -v frames=$((frames_after - frames_before)) \
            -v opening="$opening" '
            $1 >= from && $1 < to { n++; if ($2 == 200) { whole++; bytes += $3 } }
            END { split(opening, o, " ")
                  printf "%-10s %-8s %8.1f %8.1f %8.0f %8.1f %8d   %12d %3d %5d\n", mode, tab, n / s, whole / s,
                  bytes / 1024 * 60 / s, 100 * t / hz / s, frames, o[1], o[2], o[3] }' "$avatars"
    done
    sed -n 's/^bench open \(.*\) \(.*\)$/\1 \2/p' "$log" \
        | awk -v mode="$mode" '{ printf "%-10s open %-8s %6d ms\n", mode, $1, $2 }'
    requests_by_tap "$log" "$avatars" | awk -v mode="$mode" '{
        printf "%-10s from the tap on %-14s %4d whole (%6d KiB), %4d revalidated, %4d other\n", mode, $1, $2, $5, $3, $4 }'
    sed -n 's/^bench scroll //p' "$log" | awk -v mode="$mode" '{
        printf "%-10s scroll %-8s %-4s %3d notches %6d ms: moved %5d of %5d px, %4d frames, gaps p50 %5.1f p95 %5.1f max %6.1f ms, %2d over 50 ms, cpu %5d ms (%3.0f %%)\n",
               mode, $1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, 100 * $12 / $4 }'
    awk -v from="$launched" -v mode="$mode" '
        $1 >= from { n++; if ($2 == 200) { whole++; bytes += $3; if (!least || $3 < least) least = $3; if ($3 > most) most = $3 } }
        END { printf "%-10s tour: %d photo requests, %d whole photos of %.0f to %.0f KiB, %.0f KiB in all\n",
                     mode, n, whole, least / 1024, most / 1024, bytes / 1024 }' "$avatars"

    rm -rf "$XDG_CACHE_HOME"
    log=$work/$mode-crowded.log
    VELMORRA_BENCH_SCREEN=friends "$app" >"$log" 2>&1 &
    child_pid=$!
    for _ in $(seq 600); do grep -q '^bench screen ' "$log" && break; sleep 0.1; done
    grep -q '^bench screen friends$' "$log" || die "the app did not reach friends: $(tail -n3 "$log")"
    sleep "$SETTLE_SECONDS"
    python3 bench/crowded-minutes.py "$upstream_port" "$work/friend-tokens" "$child_pid" "$CROWDED_MINUTES" \
        "$SECONDS_AT_REST" "$log" | sed "s/^/$(printf '%-10s crowded ' "$mode")/"
    kill "$child_pid" 2>/dev/null || true
    wait "$child_pid" 2>/dev/null || true
    child_pid=""
    # What the apps printed besides the bench's own lines and the allocator's
    # accounts: each line once per run (tab, tour or crowded), with how many times.
    for log in "$work/$mode"-*.log; do
        run=${log##*/$mode-}
        grep -Ev '^(bench |Arena |Total |system bytes|in use bytes|max mmap)' "$log" | sort | uniq -c \
            | awk -v mode="$mode" -v run="${run%.log}" '{ printf "%-10s %-8s said %s\n", mode, run, $0 }'
    done
    kill "$proxy_pid" 2>/dev/null || true
    wait "$proxy_pid" 2>/dev/null || true
    proxy_pid=""
done
check_signed_in
