# The broadcast preset on a short run: ProRes 422 HQ 1920 x 1080 at 50 progressive frames,
# 4:2:2 10-bit with BT.709 tags, 48 kHz 24-bit stereo PCM in step with the picture from the
# first frame to the last, and a report.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/export_checks.bash"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

frames=125
video="$work/intro.mov"
run_export "$video" --preset broadcast --frames $frames
expect_stream "$video" v codec_name,profile,width,height,pix_fmt,color_range,color_space,color_transfer,color_primaries,field_order,r_frame_rate,nb_read_packets \
    "prores HQ 1920 1080 yuv422p10le tv bt709 bt709 bt709 progressive 50/1 $frames"
expect_stream "$video" a codec_name,sample_rate,channels "pcm_s24le 48000 2"
report_has "$video"
gain=$(sed -n 's/.*levelled by \(-\?[0-9.]*\) dB.*/\1/p' "$work/log")
[ -n "$gain" ] || fail "the export did not say its gain: $(cat "$work/log")"
sound_in_step "$video" "$gain" $frames
echo "record export broadcast test passed: $frames frames, sound levelled by $gain dB"
