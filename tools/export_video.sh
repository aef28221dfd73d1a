#!/usr/bin/env bash
# Turns the intro into an MP4 video in one command: builds the video build, runs it headless
# so that it writes one PNG file per 20 ms frame, and streams the finished frames into ffmpeg
# with the music. Each frame is deleted once it is encoded, so the disk holds only a few.
set -euo pipefail

usage() {
    cat <<'EOF'
Usage: tools/export_video.sh [--frames N] [--output FILE] [--recorder EXECUTABLE]

  --frames N         frames to encode, 50 per second (default 11600: the whole intro and
                     about 2 s of the credits)
  --output FILE      the MP4 to write (default tivrel-intro.mp4)
  --recorder EXE     an already built tivrel-intro-record; without it the script builds
                     one in build/ under the repository
EOF
}

die() {
    echo "export_video.sh: $*" >&2
    exit 1
}

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
music="$repo/assets/tivrel_theme.ogg"
frames=11600
output=tivrel-intro.mp4
recorder=""
# How far the recorder may run ahead of the encoder before it is paused: this bounds the disk
# space the frames take (about 2.4 MB each).
lookahead=8

while [ $# -gt 0 ]; do
    case "$1" in
        --frames) [ $# -ge 2 ] || die "--frames needs a number"; frames="$2"; shift 2 ;;
        --output) [ $# -ge 2 ] || die "--output needs a file name"; output="$2"; shift 2 ;;
        --recorder) [ $# -ge 2 ] || die "--recorder needs a path"; recorder="$2"; shift 2 ;;
        -h|--help) usage; exit 0 ;;
        *) usage >&2; die "unknown argument: $1" ;;
    esac
done
[[ "$frames" =~ ^[1-9][0-9]*$ ]] || die "--frames wants a positive whole number, not '$frames'"

require() {
    command -v "$1" >/dev/null || die "$1 is missing; install it with: sudo apt-get install $2"
}
require ffmpeg ffmpeg
[ -f "$music" ] || die "the music $music is missing"
output=$(realpath -m "$output")
[ -d "$(dirname "$output")" ] || die "the directory of $output does not exist"

if [ -z "$recorder" ]; then
    require cmake cmake
    echo "export_video.sh: building the video build in $repo/build" >&2
    cmake -S "$repo" -B "$repo/build" >&2 || die "cmake could not configure $repo/build"
    cmake --build "$repo/build" -j2 --target tivrel-intro-record >&2 || die "building tivrel-intro-record failed"
    recorder="$repo/build/tivrel-intro-record"
fi
[ -x "$recorder" ] || die "$recorder is not an executable"
recorder=$(realpath "$recorder")

work=$(mktemp -d "${TMPDIR:-/tmp}/tivrel-export.XXXXXX")
recorder_pid=""
throttle_pid=""
cleanup() {
    [ -z "$throttle_pid" ] || kill "$throttle_pid" 2>/dev/null || true
    if [ -n "$recorder_pid" ]; then
        # A paused process only sees the signal once it runs again.
        kill -TERM "$recorder_pid" 2>/dev/null || true
        kill -CONT "$recorder_pid" 2>/dev/null || true
        for _ in $(seq 20); do
            kill -0 "$recorder_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$recorder_pid" 2>/dev/null || true
        wait "$recorder_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# The recorder writes record/image00000.png, ... under its working directory and runs until it
# is stopped: with the offscreen driver there is no keyboard to press Escape on.
(cd "$work" && exec env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$recorder") \
    >"$work/recorder.log" 2>&1 &
recorder_pid=$!

# Waits a moment without starting a process: the loops below poll a hundred times a second,
# and a fork per poll would cost more than the frames themselves on a busy machine.
exec {never_ready}<> <(:)
pause_briefly() {
    read -r -t 0.01 -u "$never_ready" _ || true
}

# Pauses the recorder while it is more than $lookahead frames ahead of the encoder, whatever the
# pace of either. Frames are deleted once encoded, so the files on disk are always the next
# ones in order and the frame the encoder waits for is never held back.
throttle() {
    local files paused=0
    shopt -s nullglob
    while kill -0 "$recorder_pid" 2>/dev/null; do
        files=("$work"/record/image*.png)
        if [ "${#files[@]}" -gt "$lookahead" ]; then
            if [ "$paused" = 0 ]; then kill -STOP "$recorder_pid"; paused=1; fi
        elif [ "$paused" = 1 ]; then
            kill -CONT "$recorder_pid"
            paused=0
        fi
        pause_briefly
    done
}
throttle &
throttle_pid=$!

frame_file() {
    printf -v "$1" '%s/record/image%05d.png' "$work" "$2"
}

# Writes frames 0 to frames - 1 to stdout as soon as they are complete, as many at a time as
# are ready. The recorder writes its files one after another, so every file but the newest is
# complete.
feed_frames() {
    local n=0 newest k name batch
    while [ "$n" -lt "$frames" ]; do
        newest=$n
        while frame_file name $((newest + 1)) && [ -e "$name" ]; do newest=$((newest + 1)); done
        if [ "$newest" = "$n" ]; then
            if ! kill -0 "$recorder_pid" 2>/dev/null; then
                echo >&2
                echo "export_video.sh: tivrel-intro-record ended before frame $n was written:" >&2
                tail -n 5 "$work/recorder.log" >&2
                exit 1
            fi
            pause_briefly
            continue
        fi
        [ "$newest" -le "$frames" ] || newest=$frames
        batch=()
        for ((k = n; k < newest; k++)); do
            frame_file name "$k"
            batch+=("$name")
        done
        cat "${batch[@]}"
        rm -f "${batch[@]}"
        if [ $((newest / 50)) != $((n / 50)) ] || [ "$newest" = "$frames" ]; then
            printf '\rexport_video.sh: frame %d of %d (%d%%)' "$newest" "$frames" $((newest * 100 / frames)) >&2
        fi
        n=$newest
    done
    echo >&2
}

# File n shows the music at 20 (n + 1) ms, so the video's first frame is 20 ms into the music:
# the first 20 ms of sound are cut to keep picture and sound in step. Silence pads the sound
# when the video runs past the end of the music.
duration=$(printf '%d.%02d' $((frames / 50)) $((frames % 50 * 2)))
echo "export_video.sh: encoding $frames frames ($duration s) into $output" >&2
if ! feed_frames | ffmpeg -hide_banner -loglevel error -nostdin -y \
        -f image2pipe -framerate 50 -c:v png -i - \
        -i "$music" \
        -map 0:v -map 1:a \
        -af "atrim=start=0.02,asetpts=PTS-STARTPTS,apad" -t "$duration" \
        -c:v libx264 -preset medium -crf 18 -pix_fmt yuv420p -r 50 \
        -c:a aac -b:a 192k -movflags +faststart \
        "$output"; then
    rm -f "$output"
    die "the export failed; no video was written"
fi
echo "export_video.sh: wrote $output" >&2
