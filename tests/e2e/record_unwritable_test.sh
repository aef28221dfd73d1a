# When no frame can be written (here `record` is a plain file, so it cannot become the frame
# directory) the video build says so in one line on stderr, naming the file and the reason, and
# keeps running instead of dying or repeating the message every frame.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
intro_record=$(realpath "$intro_record")

work=$(mktemp -d)
pid=""
trap '[ -z "$pid" ] || { kill -KILL "$pid" && wait "$pid"; } 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
echo "in the way" >record
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$intro_record" 2>"$work/stderr" &
pid=$!
# Several seconds: a few hundred frames that all fail.
for _ in $(seq 600); do
    [ -s "$work/stderr" ] && break
    sleep 0.1
done
sleep 3
kill -0 "$pid" 2>/dev/null || fail "the video build ended when its frames could not be written"

lines=$(wc -l <"$work/stderr")
[ "$lines" = "1" ] || fail "expected one line on stderr, got $lines: $(head -c 600 "$work/stderr")"
grep -q 'record/image00000\.png' "$work/stderr" || fail "the line does not name the first file: $(cat "$work/stderr")"
grep -q 'Not a directory' "$work/stderr" || fail "the line gives no reason: $(cat "$work/stderr")"
[ "$(cat record)" = "in the way" ] || fail "the plain file record was changed"
echo "record unwritable test passed: $(cat "$work/stderr")"
