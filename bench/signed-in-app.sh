# Sourced by the app benches, inside xvfb-run: Mesa's software OpenGL, a
# profile of the app's own in a temporary folder, a fresh local stand-in back
# end with one account ("Banc") signed up, and the app's defaults and session
# token written so that the app starts signed in to it. Sets `work`, `app`,
# `reply` (the sign-up's answer: the account and its token) and `child_pid`
# (a program the bench runs; killed on exit with the server); needs
# `BUILD_DIR` and `die`.

export QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1
app=$BUILD_DIR/app/velmorra
work=$(mktemp -d)
server_pid=""
child_pid=""
cleanup() {
    local pid
    for pid in $child_pid $server_pid; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# No secret service answers, so the app keeps its session token in
# SecureStore's owner-only file.
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
export XDG_RUNTIME_DIR=$work/runtime DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# Starts the stand-in back end on the bench's database (again after
# stop_server, keeping what it holds) and points the app at it.
start_server() {
    rm -f "$work/port"
    "$BUILD_DIR/server/velmorra-server" --port 0 --database "$work/server.sqlite" --port-file "$work/port" \
        >>"$work/server.log" 2>&1 &
    server_pid=$!
    for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
    [ -s "$work/port" ] || die "the stand-in back end did not start"
    export VELMORRA_SERVER_URL="http://127.0.0.1:$(cat "$work/port")/"
}
stop_server() {
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
}
start_server

reply=$(curl -sf -X POST -H 'Content-Type: application/json' \
    -d '{"pseudo":"Banc","birthDate":"1990-05-04","email":"banc@exemple.fr","password":"motdepasse1"}' \
    "${VELMORRA_SERVER_URL}auth/signup") || die "sign-up refused"
secrets=$XDG_DATA_HOME/Velmorra/Velmorra/secrets
# Where the app keeps its defaults (its organisation's and its own name); the
# account cached there is what a launch starts signed in with.
defaults=$XDG_CONFIG_HOME/Velmorra/Velmorra/defaults.json
mkdir -p "$secrets" "$(dirname "$defaults")"
chmod 700 "$secrets"
token_file=$secrets/$(printf 'com.velmorra.session\ntoken' | sha256sum | cut -c1-64)
jq -j .token <<<"$reply" >"$token_file"
chmod 600 "$token_file"
jq -c '{"auth.session.v2": .account}' <<<"$reply" >"$defaults"

# Fails the bench when the app has signed out meanwhile.
check_signed_in() {
    [ "$(jq -r '.["auth.session.v2"].pseudo // empty' "$defaults")" = Banc ] \
        || die "the app did not stay signed in"
}
