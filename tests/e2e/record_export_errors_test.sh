# The video export stops with a non-zero exit, a message naming the problem and no video when a
# tool is missing, the recorder dies or the arguments are wrong.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
intro_record=$(realpath "$intro_record")
export_video="$(cd "$(dirname "$0")/../.." && pwd)/tools/export_video.sh"
bash_path=$(command -v bash)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Every tool the script needs except ffmpeg.
mkdir "$work/bin"
for tool in cat dirname env mktemp realpath rm seq sleep tail; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done

# expect_failure <what the message must say> <command...>
expect_failure() {
    local expected="$1" code=0
    shift
    "$@" --output "$work/out.mp4" >"$work/stdout" 2>"$work/stderr" || code=$?
    [ "$code" != 0 ] || fail "'$*' succeeded"
    grep -q -- "$expected" "$work/stderr" || fail "'$*' did not say '$expected': $(cat "$work/stderr")"
    [ ! -e "$work/out.mp4" ] || fail "'$*' left a video behind"
}

expect_failure "ffmpeg is missing" env PATH="$work/bin" "$bash_path" "$export_video" --recorder "$intro_record"
expect_failure "ended before frame 0" bash "$export_video" --recorder /bin/false --frames 5
expect_failure "positive whole number" bash "$export_video" --recorder "$intro_record" --frames 0
expect_failure "positive whole number" bash "$export_video" --recorder "$intro_record" --frames ten
expect_failure "unknown argument: --fps" bash "$export_video" --fps 50
expect_failure "not an executable" bash "$export_video" --recorder "$work/no-such-recorder"
echo "record export errors test passed"
