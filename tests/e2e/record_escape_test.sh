# When the video build is ended with Escape it exits with code 0 once every frame it recorded
# is on disk in full: numbered from 0 without a gap, each a whole 1024 x 576 PNG, and nothing
# else in record/. Under a file-size limit smaller than a frame every frame is cut off part
# way: none is left under any name, and the build says so once when it starts failing and once
# more with the count when it ends, instead of dying of SIGXFSZ.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
run_under_xvfb

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs the video build in a fresh directory under a file-size limit (in KiB, or unlimited),
# presses Escape once it has drawn a few dozen frames and waits for it to exit.
record_until_escape() {
    rm -rf "$work/run" && mkdir "$work/run" && cd "$work/run"
    (ulimit -f "$1" && exec env SDL_AUDIODRIVER=dummy "$intro_record") 2>"$work/stderr" &
    pid=$!
    window=$(wait_for_window)
    for _ in $(seq 600); do
        [ -e record/image00030.png ] || grep -q "cannot write" "$work/stderr" && break
        sleep 0.1
    done
    press_escape "$window"
    wait_exit "$pid" 20
    [ "$exit_code" = "0" ] || fail "exit code $exit_code under a file-size limit of $1"
}

record_until_escape unlimited
count=$(find record -name 'image*.png' | wc -l)
[ "$count" -ge 31 ] || fail "only $count frames recorded"
[ "$(ls -A record | wc -l)" = "$count" ] || fail "record/ holds more than the frames: $(ls -A record | grep -v '^image' | head -n 3)"
for ((n = 0; n < count; n++)); do
    printf -v file 'record/image%05d.png' "$n"
    [ -e "$file" ] || fail "$count files, but $file is missing"
    bytes=$(convert -regard-warnings "$file" -depth 8 rgba:- 2>/dev/null | wc -c) || fail "$file is not a whole PNG"
    [ "$bytes" = $((1024 * 576 * 4)) ] || fail "$file holds $bytes bytes of pixels"
done
[ ! -s "$work/stderr" ] || fail "the recorder reported: $(cat "$work/stderr")"

# A frame is about 2.4 MB.
record_until_escape 1000
[ -z "$(ls -A record)" ] || fail "files were left in record/: $(ls -A record | head -n 3)"
[ "$(wc -l <"$work/stderr")" = 2 ] || fail "expected two lines on stderr: $(head -c 600 "$work/stderr")"
grep -q '^Recorder: cannot write record/image00000\.png: File too large' "$work/stderr" ||
    fail "the first line does not name the first frame and the reason: $(head -n 1 "$work/stderr")"
lost=$(sed -n '2s/^Recorder: \([0-9]*\) of \([0-9]*\) frames could not be written$/\1 \2/p' "$work/stderr")
read -r failed total <<<"$lost"
[ -n "$lost" ] && [ "$failed" = "$total" ] && [ "$total" -gt 1 ] ||
    fail "the last line does not count every frame as lost: $(tail -n 1 "$work/stderr")"
echo "record escape test passed: $count whole frames; under the limit: $(tail -n 1 "$work/stderr")"
