# The video export stops with a non-zero exit, a message naming the problem and nothing in the
# output directory (no video, no report, no part-written file) when the arguments are wrong, a
# tool or an encoder is missing, the output cannot be written, or frames are lost on the way.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/export_checks.bash"
bash_path=$(command -v bash)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/out"

# Every tool the script needs before it looks for ffmpeg.
mkdir "$work/no-ffmpeg"
ln -s "$(command -v dirname)" "$work/no-ffmpeg/dirname"
# An ffmpeg without the ProRes encoder.
mkdir "$work/no-prores"
printf '#!/bin/sh\nif [ "$2" = -encoders ]; then %s "$@" | grep -v prores_ks; else exec %s "$@"; fi\n' \
    "$(command -v ffmpeg)" "$(command -v ffmpeg)" >"$work/no-prores/ffmpeg"
chmod +x "$work/no-prores/ffmpeg"

# Build directories whose stream build writes the given number of bytes of frames and ends, and
# one whose stream build cannot say what its frames are.
frame_bytes=$((1024 * 576 * 4))
fake_build "$work/three-frames" "head -c $((3 * frame_bytes)) /dev/zero"
fake_build "$work/torn-frame" "head -c $((3 * frame_bytes + frame_bytes / 2)) /dev/zero"
fake_build "$work/no-frames" "true"
fake_build "$work/mute" "true"
printf '#!/bin/sh\necho width=1024\n' >"$work/mute/tivrel-intro-stream"
fake_build "$work/old" "true"
printf '#!/bin/sh\nexec cat /dev/zero\n' >"$work/old/tivrel-intro-stream"
echo "in the way" >"$work/plain-file"

# expect_failure <what the message must say> <output> <command...>
expect_failure() {
    local expected="$1" output="$2" code=0
    shift 2
    "$@" --output "$output" >"$work/stdout" 2>"$work/stderr" || code=$?
    [ "$code" != 0 ] || fail "'$*' succeeded"
    grep -q -- "$expected" "$work/stderr" || fail "'$*' did not say '$expected': $(tail -n 5 "$work/stderr")"
    [ -z "$(ls -A "$work/out")" ] || fail "'$*' left $(ls -A "$work/out") behind"
}

out="$work/out/intro.mp4"
export_real() { bash "$export_video" --build "$build" "$@"; }
expect_failure "ffmpeg is missing" "$out" env PATH="$work/no-ffmpeg" "$bash_path" "$export_video" --build "$build"
expect_failure "no prores_ks encoder" "$out" env PATH="$work/no-prores:$PATH" bash "$export_video" --build "$build" --preset broadcast
expect_failure "unknown preset 'tv'" "$out" export_real --preset tv
expect_failure "positive whole number" "$out" export_real --frames 0
expect_failure "positive whole number" "$out" export_real --frames ten
expect_failure "unknown argument: --fps" "$out" export_real --fps 50
expect_failure "not an executable" "$out" bash "$export_video" --build "$work/out" --frames 5
expect_failure "cannot write $work/missing/intro.mp4" "$work/missing/intro.mp4" export_real --frames 5
expect_failure "cannot write $work/plain-file/intro.mp4" "$work/plain-file/intro.mp4" export_real --frames 5
expect_failure "did not say its height" "$out" bash "$export_video" --build "$work/mute" --frames 5
expect_failure "did not say its width" "$out" bash "$export_video" --build "$work/old" --frames 5
for lost in three-frames:3 torn-frame:3 no-frames:0; do
    expect_failure "only ${lost#*:} of 10 frames" "$out" bash "$export_video" --build "$work/${lost%:*}" --frames 10
done
echo "record export errors test passed"
