# The one-command video export on a short recording: a playable H.264 + AAC MP4 of exactly
# the frames asked for at 50 per second, the sound cut so that it matches the picture (file n
# shows the music at 20 (n + 1) ms), only a few frames on disk at any time, nothing left behind.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
export_video="$(cd "$(dirname "$0")/../.." && pwd)/tools/export_video.sh"
music="$(cd "$(dirname "$0")/../.." && pwd)/assets/tivrel_theme.ogg"

work=$(mktemp -d)
poller=""
trap '[ -z "$poller" ] || kill "$poller" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir "$work/tmp"

# Counts the frame files the export keeps in its scratch directory, keeping the largest count.
(
    most=0
    while true; do
        now=$(find "$work/tmp" -name 'image*.png' 2>/dev/null | wc -l)
        if [ "$now" -gt "$most" ]; then most=$now; echo "$most" >"$work/most"; fi
        sleep 0.02
    done
) &
poller=$!
TMPDIR="$work/tmp" bash "$export_video" --recorder "$intro_record" --frames 100 --output "$work/intro.mp4" \
    2>"$work/log" || fail "the export failed: $(cat "$work/log")"
kill "$poller"
poller=""

grep -q 'frame 100 of 100' "$work/log" || fail "no progress was shown: $(cat "$work/log")"
most=$(cat "$work/most" 2>/dev/null || echo 0)
[ "$most" -le 20 ] || fail "$most frame files were on disk at once"
[ -z "$(ls -A "$work/tmp")" ] || fail "the export left $(ls "$work/tmp") behind"

probe() {
    ffprobe -v error -count_frames -select_streams "$1" -show_entries "stream=$2" -of default=nw=1:nk=1 "$work/intro.mp4"
}
[ "$(probe v codec_name,width,height,r_frame_rate,nb_read_frames | paste -sd' ')" = "h264 1024 576 50/1 100" ] ||
    fail "video stream: $(probe v codec_name,width,height,r_frame_rate,nb_read_frames | paste -sd' ')"
[ "$(probe a codec_name)" = "aac" ] || fail "sound stream: $(probe a codec_name)"
audio_ms=$(probe a duration | awk '{printf "%d", $1 * 1000 + 0.5}')
[ "$audio_ms" -ge 1970 ] && [ "$audio_ms" -le 2030 ] || fail "the sound lasts $audio_ms ms, the picture 2000"

# The sound of the video against the music cut at 0, 20 and 40 ms: only the 20 ms cut matches,
# up to the losses of AAC.
ffmpeg -v error -i "$work/intro.mp4" -vn -af "atrim=start=0.1:duration=1.8" -ac 1 -ar 44100 "$work/video.wav"
difference() {
    ffmpeg -v error -i "$music" -af "atrim=start=$1:duration=1.8" -ac 1 -ar 44100 "$work/music.wav" -y
    sox -m -v 1 "$work/video.wav" -v -1 "$work/music.wav" -n stat 2>&1 | awk '/RMS +amplitude/ {print $3}'
}
early=$(difference 0.100)
in_step=$(difference 0.120)
late=$(difference 0.140)
awk -v e="$early" -v s="$in_step" -v l="$late" 'BEGIN {exit !(s * 4 < e && s * 4 < l)}' ||
    fail "sound not 20 ms into the music: differences $early (0 ms), $in_step (20 ms), $late (40 ms)"
echo "record export test passed: 100 frames, sound $audio_ms ms, most $most frames on disk, differences $early $in_step $late"
