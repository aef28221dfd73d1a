# Where no OpenGL context can be had the Windows intro says why in one line on standard error
# (with no message box waiting, since standard error leads somewhere) and exits with code 1.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
run_under_xvfb
errors=$(mktemp)
trap_wine_exit 'rm -f "$errors"'

code=0
WINEDLLOVERRIDES="$WINEDLLOVERRIDES;$wine_without_sound;opengl32=d" timeout 60 wine "$windows_build/tivrel-intro.exe" \
    2>"$errors" || code=$?
[ "$code" = "1" ] || fail "exit code $code without OpenGL, expected 1: $(cat "$errors")"
lines=$(wc -l <"$errors")
[ "$lines" = "1" ] || fail "expected one line on stderr, got $lines: $(cat "$errors")"
grep -q "^Tivrel: cannot open the window" "$errors" || fail "unexpected message: $(cat "$errors")"
echo "no OpenGL test passed: $(cat "$errors")"
