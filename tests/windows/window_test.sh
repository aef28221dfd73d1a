# The Windows intro in Wine with its audio drivers turned off: it says once that it runs
# without sound, opens its fixed 1024 x 576 client area, ignores the close box and Alt+F4, and
# quits on Escape with exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
run_under_xvfb
errors=$(mktemp)
trap_wine_exit 'rm -f "$errors"'

WINEDLLOVERRIDES="$WINEDLLOVERRIDES;$wine_without_sound" wine "$windows_build/tivrel-intro.exe" 2>"$errors" &
pid=$!
window=$(wait_for_window)

geometry=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$geometry" = "1024x576" ] || fail "the client area is $geometry, not 1024x576"

"$linux_build/tests/send_close_request" "$window"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers alt+F4
sleep 2
kill -0 "$pid" 2>/dev/null || fail "the intro ended on a close request: $(cat "$errors")"

press_escape "$window"
wait_exit "$pid" 20
[ "$exit_code" = "0" ] || fail "exit code $exit_code after Escape: $(cat "$errors")"
grep -q "runs without sound" "$errors" || fail "no word of the missing sound: $(cat "$errors")"
echo "window test passed"
