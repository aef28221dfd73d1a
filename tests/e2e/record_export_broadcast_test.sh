# The broadcast preset on a short programme: ProRes 422 HQ 1920 x 1080 at 50 progressive frames,
# 4:2:2 10-bit with BT.709 tags, 48 kHz 24-bit stereo PCM, the air preset's leader before the
# programme with the timecode counting at 50 frames from 09:59:10:00, the music in step with
# the picture after the leader, and a report.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/export_checks.bash"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

frames=125
video="$work/intro.mov"
run_export "$video" --preset broadcast --frames $frames
expect_stream "$video" v codec_name,profile,width,height,pix_fmt,color_range,color_space,color_transfer,color_primaries,field_order,r_frame_rate,nb_read_packets \
    "prores HQ 1920 1080 yuv422p10le tv bt709 bt709 bt709 progressive 50/1 $((2500 + frames + 250))"
expect_stream "$video" a codec_name,sample_rate,channels "pcm_s24le 48000 2"
timecode=$(ffprobe -v error -show_entries stream_tags=timecode -of default=nw=1:nk=1 "$video" | sed '/^$/d' | sort -u)
[ "$timecode" = 09:59:10:00 ] || fail "the timecode does not start at 09:59:10:00: $timecode"
report_has "$video"
grep -q "^programme: 10:00:00:00 to 10:00:02:25, 2.50 s" "$video.txt" || fail "the report's programme: $(grep programme: "$video.txt")"
sound_in_step "$video" "$(report_value "$video" gain)" $frames 50
echo "record export broadcast test passed: $frames frames after the leader, gain $(report_value "$video" gain) dB"
