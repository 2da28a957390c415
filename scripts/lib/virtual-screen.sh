# Sourced by the scripts that run the console on a virtual screen (Xvfb).
#
# start_virtual_screen WIDTHxHEIGHT LOG
#   Starts Xvfb on a display number that no other X server holds (Xvfb picks the number itself
#   and reports it once it accepts clients, so two scripts started at once never share a
#   display), exports DISPLAY and sets VIRTUAL_SCREEN_PID. When the server does not start it
#   says so with Xvfb's own messages and returns non-zero.
# stop_virtual_screen
#   Stops that server, if it runs.

VIRTUAL_SCREEN_PID=""

start_virtual_screen() {
    local size=$1 log=$2 me number="" ready
    me=$(basename "$0")
    if ! command -v Xvfb >/dev/null; then
        echo "$me: Xvfb is missing (scripts/install-deps installs it)" >&2
        return 1
    fi
    ready=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$ready" >"$log" 2>&1 &
    VIRTUAL_SCREEN_PID=$!
    for _ in $(seq 100); do
        if [ "$(wc -l <"$ready")" -ge 1 ]; then
            number=$(tr -dc '0-9' <"$ready")
            break
        fi
        kill -0 "$VIRTUAL_SCREEN_PID" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$ready"
    if [ -z "$number" ]; then
        echo "$me: the virtual screen (Xvfb) did not start; its messages:" >&2
        sed 's/^/    /' "$log" >&2
        stop_virtual_screen
        return 1
    fi
    export DISPLAY=":$number"
}

stop_virtual_screen() {
    if [ -n "$VIRTUAL_SCREEN_PID" ]; then
        kill "$VIRTUAL_SCREEN_PID" 2>/dev/null || true
        wait "$VIRTUAL_SCREEN_PID" 2>/dev/null || true
        VIRTUAL_SCREEN_PID=""
    fi
}
