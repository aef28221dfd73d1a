# When the video build is ended with Escape, every frame it recorded is on disk in full before
# the process exits with code 0: numbered from 0 without a gap, each a whole 1024 x 576 PNG.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
run_under_xvfb

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
SDL_AUDIODRIVER=dummy "$intro_record" 2>"$work/stderr" &
pid=$!
window=$(wait_for_window)
for _ in $(seq 600); do
    [ -e record/image00030.png ] && break
    sleep 0.1
done
[ -e record/image00030.png ] || fail "no 31 frames recorded within 60 s"
press_escape "$window"
wait_exit "$pid" 20
[ "$exit_code" = "0" ] || fail "exit code $exit_code"

count=$(find record -name 'image*.png' | wc -l)
for ((n = 0; n < count; n++)); do
    printf -v file 'record/image%05d.png' "$n"
    [ -e "$file" ] || fail "$count files, but $file is missing"
    bytes=$(convert -regard-warnings "$file" -depth 8 rgba:- 2>/dev/null | wc -c) || fail "$file is not a whole PNG"
    [ "$bytes" = $((1024 * 576 * 4)) ] || fail "$file holds $bytes bytes of pixels"
done
[ ! -s "$work/stderr" ] || fail "the recorder reported: $(cat "$work/stderr")"
echo "record escape test passed: $count whole frames"
