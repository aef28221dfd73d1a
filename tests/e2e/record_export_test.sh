# The one-command video export with the default (web) preset on a short run: an H.264 + AAC
# MP4 of exactly the frames asked for at 50 per second, colours converted and tagged as
# BT.709, the music from its first sample in step with the picture from the first frame to the
# last, its true peak as encoded at or below -1 dBTP, a report beside it, and nothing left on
# disk but those two files.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/export_checks.bash"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp" "$work/out"

frames=150
video="$work/out/intro.mp4"
TMPDIR="$work/tmp" run_export "$video" --frames $frames

grep -q "frame $frames of $frames" "$work/log" || fail "no progress was shown: $(cat "$work/log")"
[ -z "$(ls -A "$work/tmp")" ] || fail "the export left $(ls -A "$work/tmp") behind"
[ "$(ls -A "$work/out" | paste -sd' ')" = "intro.mp4 intro.mp4.txt" ] || fail "the output directory holds $(ls -A "$work/out")"

expect_stream "$video" v codec_name,width,height,r_frame_rate,pix_fmt,color_range,color_space,color_primaries,color_transfer,nb_read_packets \
    "h264 1024 576 yuv420p tv bt709 bt709 bt709 50/1 $frames"
expect_stream "$video" a codec_name,sample_rate "aac 44100"
# The faststart layout puts the index before the media data.
[ "$(head -c 64 "$video" | grep -c moov)" = 1 ] || fail "the index is not at the start of the file"
report_has "$video"
gain=$(report_value "$video" gain)
[ -n "$gain" ] || fail "the report does not say the gain: $(cat "$video.txt")"
sound_in_step "$video" "$gain" $frames
peak=$(true_peak "$video")
awk -v p="$peak" 'BEGIN {exit !(p <= -1.0)}' || fail "the encoded sound peaks at $peak dBTP"
echo "record export test passed: $(paste -sd';' "$video.txt")"
