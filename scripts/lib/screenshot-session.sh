# Sourced by the screenshot scripts. A session: a fresh demo database in a temporary Documents
# folder, the console on a virtual 1920x1080 screen of its own (no window manager), signed in as
# demo / demo. Every process it starts is stopped when the script exits.
#
#   screenshot_prepare BUILD_DIR       checks the tools and programs, seeds the demo database,
#                                      then runs $SCREENSHOT_PREPARE DATABASE when that is set
#   screenshot_background COMMAND...   starts a helper (simulator) in the background
#   screenshot_start_console [VAR=VALUE]...
#                                      starts the virtual screen and the console; sets $window
#   screenshot_sign_in                 signs in; returns once the window fills the screen
#   screenshot_save FILE               saves the whole screen
source "$(dirname "${BASH_SOURCE[0]}")/virtual-screen.sh"

screenshot_me=$(basename "$0")
screenshot_pids=()
documents=""
window=""

screenshot_fail() {
    echo "$screenshot_me: $*" >&2
    exit 1
}

screenshot_cleanup() {
    local pid
    for pid in "${screenshot_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${screenshot_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    stop_virtual_screen
    [ -z "$documents" ] || rm -rf "$documents"
}

screenshot_prepare() {
    local build_dir=$1 tool
    console="$build_dir/src/console/tarvine"
    sim="$build_dir/tools/tarvine-sim"
    for tool in Xvfb xdotool import; do
        command -v "$tool" >/dev/null || screenshot_fail "$tool is missing (scripts/install-deps)"
    done
    [ -x "$console" ] && [ -x "$sim" ] || screenshot_fail "build tarvine and tarvine-sim first"
    documents=$(mktemp -d)
    trap screenshot_cleanup EXIT
    export TARVINE_DOCUMENTS="$documents" TARVINE_FTP=off
    unset TARVINE_DB
    "$sim" seed >/dev/null
    if [ -n "${SCREENSHOT_PREPARE:-}" ]; then
        $SCREENSHOT_PREPARE "$documents/Tarvine.db"
    fi
}

screenshot_background() {
    local log="$documents/$(basename "$1").log"
    "$@" >>"$log" 2>&1 &
    screenshot_pids+=($!)
}

screenshot_start_console() {
    start_virtual_screen 1920x1080 "$documents/xvfb.log" || exit 1
    env "$@" "$console" >"$documents/console.log" 2>&1 &
    screenshot_pids+=($!)
    local _
    for _ in $(seq 50); do
        window=$(xdotool search --name 'Vantrel' 2>/dev/null | head -1 || true)
        [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || screenshot_fail "the console window did not appear (log: $(cat "$documents/console.log"))"
    sleep 1
}

screenshot_sign_in() {
    # The sign-in window is 450 x 855: ID field, password field, sign-in button.
    xdotool mousemove --window "$window" 224 322 click 1 type --delay 50 demo
    xdotool mousemove --window "$window" 224 386 click 1 type --delay 50 demo
    xdotool mousemove --window "$window" 224 513 click 1
    # The console fills the screen by itself after sign-in, window manager or not.
    local _ size=""
    for _ in $(seq 50); do
        size=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
        [ "$size" = 1920x1080 ] && return 0
        sleep 0.2
    done
    screenshot_fail "after sign-in the window is $size, not the screen's 1920x1080"
}

screenshot_save() {
    mkdir -p "$(dirname "$1")"
    import -window root "$1"
    echo "$screenshot_me: saved $1"
}
