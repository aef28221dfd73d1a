# Without a display the intro says so in one line on stderr and exits with code 1, rather than
# running invisibly on a fallback driver.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
code=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout 20 "$intro" 2>"$errors" || code=$?
[ "$code" = "1" ] || fail "exit code $code without a display, expected 1"
lines=$(wc -l <"$errors")
[ "$lines" = "1" ] || fail "expected one line on stderr, got $lines: $(cat "$errors")"
grep -qi "display" "$errors" || fail "the message does not name the missing display: $(cat "$errors")"
echo "no display test passed: $(cat "$errors")"
