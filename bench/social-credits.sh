#!/usr/bin/env bash
# bench/social-credits.sh [FRIENDS] [SPREAD_SECONDS]
#
# A well-connected player's app while their friends finish matches: a fresh
# local stand-in back end, the account "Banc" with FRIENDS friends (default
# 120), each with a conversation, and the app signed in as Banc under
# xvfb-run. Each friend comes online and starts a daily quiz, one after the
# other over SPREAD_SECONDS (default 60); each credit at a quiz's end sends
# Banc a "social" frame. The app's requests, by route (requests, KB, the most
# in one second, answer times), from the first start until a few seconds
# after the last credit (bench/social-credits.py).
#
# It builds and runs this tree's app; VELMORRA_BENCH_APP runs another app
# binary instead (one built from an earlier commit, to compare) against this
# tree's server. Never run by CI.
set -euo pipefail
cd "$(dirname "$0")/.."

FRIENDS=${1:-120}
SPREAD_SECONDS=${2:-60}
BUILD_DIR=${VELMORRA_BUILD_DIR:-build}

die() { echo "social-credits: $*" >&2; exit 1; }

if [ -z "${VELMORRA_BENCH_INNER:-}" ]; then
    for tool in curl jq xvfb-run python3; do
        command -v "$tool" >/dev/null || die "needs $tool"
    done
    ./dev build >/dev/null
    exec env VELMORRA_BENCH_INNER=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$FRIENDS" "$SPREAD_SECONDS"
fi

source bench/signed-in-app.sh
export work
python3 bench/social-credits.py --app "${VELMORRA_BENCH_APP:-$app}" --port "$(cat "$work/port")" \
    --token "$(jq -r .token <<<"$reply")" --user-id "$(jq -r .account.id <<<"$reply")" \
    --friends "$FRIENDS" --spread "$SPREAD_SECONDS"
check_signed_in
