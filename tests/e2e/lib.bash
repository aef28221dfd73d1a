# Shared by the end-to-end tests: run under a private Xvfb, find the intro's window, press
# keys and wait for the process, failing with a clear message.

intro="$1"
intro_record="$2"

# Re-run the calling script inside its own X server with Mesa's software OpenGL.
run_under_xvfb() {
    if [ -z "${E2E_UNDER_XVFB:-}" ]; then
        # Each script starts its search for a free display at a number of its own: two
        # xvfb-run -a started together may otherwise both take the same one.
        local first=$((100 + $(basename "$0" | cksum | cut -d' ' -f1) % 800))
        E2E_UNDER_XVFB=1 exec xvfb-run -a -n "$first" -s "-screen 0 1280x800x24" bash "$0" "$intro" "$intro_record"
    fi
    unset SDL_VIDEODRIVER
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Prints the id of the intro's window as soon as it is mapped (polled every 10 ms: the
# start-up test must press Escape while the assets are still being prepared).
wait_for_window() {
    local window
    for _ in $(seq 2000); do
        window=$(xdotool search --onlyvisible --name '^Tivrel$' 2>/dev/null | head -n 1)
        [ -n "$window" ] && { echo "$window"; return; }
        [ -z "${pid:-}" ] || kill -0 "$pid" 2>/dev/null || fail "the intro ended before its window appeared"
        sleep 0.01
    done
    fail "no window titled Tivrel appeared"
}

press_escape() {
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    xdotool key --clearmodifiers Escape
}

# Waits up to $2 seconds for process $1, a child of this shell, and sets exit_code.
wait_exit() {
    local pid="$1" seconds="$2"
    for _ in $(seq $((seconds * 10))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill -9 "$pid"
        fail "the intro did not exit within $seconds s"
    fi
    exit_code=0
    wait "$pid" || exit_code=$?
}
