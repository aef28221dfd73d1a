# The shipped intro opens its fixed 1024 x 576 window, ignores a close request, and quits on
# Escape with exit code 0, however many times Escape is pressed.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
run_under_xvfb

SDL_AUDIODRIVER=dummy "$intro" &
pid=$!
window=$(wait_for_window)

geometry=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$geometry" = "1024x576" ] || fail "window is $geometry, not 1024x576"

"$SEND_CLOSE_REQUEST" "$window"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the intro ended on a close request"

xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers Escape Escape Escape
wait_exit "$pid" 10
[ "$exit_code" = "0" ] || fail "exit code $exit_code after Escape"
echo "window test passed"
