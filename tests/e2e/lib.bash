# Shared by the end-to-end tests: run under a private Xvfb, find the intro's window, press
# keys and wait for the process, failing with a clear message.

intro="$1"
intro_record="$2"
script_arguments=("$@")

# Re-run the calling script inside its own X server.
run_under_xvfb() {
    if [ -z "${E2E_UNDER_XVFB:-}" ]; then
        E2E_UNDER_XVFB=1 exec bash "$(dirname "${BASH_SOURCE[0]}")/../with_xvfb.sh" bash "$0" "${script_arguments[@]}"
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

# Waits up to $2 seconds for the file $1 to appear; fails with the message $3 when it does not.
wait_for_file() {
    local file="$1" seconds="$2"
    for _ in $(seq $((seconds * 10))); do
        [ -e "$file" ] && return
        sleep 0.1
    done
    fail "$3"
}

# Compares the frame files of two record runs stopped from outside, failing at the first that
# differs; the newest file of each run may be cut short by the stop, so only frames with a
# successor in both runs are compared. Sets `compared` to their number.
compare_recorded_frames() {
    local a="$1" b="$2" file name number next
    compared=0
    for file in "$a"/image*.png; do
        name=$(basename "$file")
        number=$((10#${name//[!0-9]/}))
        printf -v next 'image%05d.png' $((number + 1))
        [ -e "$a/$next" ] && [ -e "$b/$next" ] || continue
        cmp -s "$file" "$b/$name" || fail "$name differs between $a and $b"
        compared=$((compared + 1))
    done
}
