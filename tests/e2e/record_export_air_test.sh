# The air preset on a short programme: what a playout server's intake reads (MXF OP1a, XDCAM
# HD422, 50 Mbit/s constant, 1920 x 1080 interlaced top field first at 25 frames, BT.709, four
# mono tracks of 24-bit 48 kHz, timecode from 09:59:10:00 so that the programme starts at
# 10:00:00:00), the leader in its place (bars, slate, clock, black), each field from its own
# frame of the intro, and the music in step with the picture after the leader.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/export_checks.bash"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

frames=100
video="$work/intro.mxf"
run_export "$video" --preset air --frames $frames
# 50 s of leader and 5 s of black after the programme, at 25 frames a second.
expect_stream "$video" v codec_name,profile,width,height,pix_fmt,field_order,color_space,color_transfer,color_primaries,r_frame_rate,nb_read_packets \
    "mpeg2video 4:2:2 1920 1080 yuv422p bt709 bt709 bt709 tt 25/1 $((1250 + frames / 2 + 125))"
[ "$(ffprobe -v error -select_streams a -show_entries stream=codec_name,sample_rate,channels -of csv=p=0 "$video" | sort | uniq -c | xargs)" = \
    "4 pcm_s24le,48000,1" ] || fail "the sound tracks: $(ffprobe -v error -select_streams a -show_entries stream=codec_name,sample_rate,channels -of csv=p=0 "$video")"

# MediaInfo reads what an intake desk reads.
mediainfo "$video" >"$work/mediainfo.txt"
for line in "Format profile *: OP-1a" "Commercial name *: XDCAM HD422" "Format profile *: 4:2:2@High" \
    "Bit rate mode *: Constant" "Bit rate *: 50.0 Mb/s" "Scan type *: Interlaced" "Scan order *: Top Field First" \
    "Time code of first frame *: 09:59:10:00" "Matrix coefficients *: BT.709"; do
    grep -q "^$line" "$work/mediainfo.txt" || fail "MediaInfo does not say '$line': $(cat "$work/mediainfo.txt")"
done

# The report's timecodes.
for line in "timecode: 09:59:10:00" "leader: 09:59:10:00 colour bars" "programme: 10:00:00:00 to 10:00:02:00" \
    "after: 10:00:02:00 black and silence, 5 s"; do
    grep -q "^$line" "$video.txt" || fail "the report does not say '$line': $(cat "$video.txt")"
done

# brightest SECONDS: the brightest luma of the picture that far into the file.
brightest() {
    ffmpeg -hide_banner -nostdin -ss "$1" -i "$video" -frames:v 1 -vf signalstats,metadata=print:key=lavfi.signalstats.YMAX \
        -f null - 2>&1 | sed -n 's/.*YMAX=\([0-9]*\).*/\1/p' | head -n 1
}
psnr=$(ffmpeg -hide_banner -nostdin -nostats -ss 1 -i "$video" -f lavfi -i smptehdbars=size=1920x1080 -lavfi "[0:v][1:v]psnr" \
    -frames:v 5 -f null - 2>&1 | sed -n 's/.*PSNR.* average:\([0-9.]*\).*/\1/p')
awk -v p="$psnr" 'BEGIN {exit !(p >= 40)}' || fail "no colour bars at the start: $psnr dB PSNR against them"
for moment in 35:slate 45:clock 50.1:programme; do
    [ "$(brightest "${moment%:*}")" -gt 100 ] || fail "nothing shows where the ${moment#*:} should be, ${moment%:*} s in"
done
[ "$(brightest 49)" -le 17 ] || fail "the picture is not black 1 s before the programme"
[ "$(brightest 53)" -le 17 ] || fail "the picture is not black after the programme"

# Each field is its own moment: the fields of the programme's first frames meet those of the
# intro's frames 0, 1, 2 and 3 (top, bottom, top, bottom) far better than those of frames 1, 2, 3
# and 4.
(cd "$work" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/tivrel-intro-stream" 2>/dev/null | head -c $((5 * 1024 * 576 * 4)) >"$work/frames.rgba") || true
fields() {
    ffmpeg -v error -nostdin -f rawvideo -pixel_format rgba -video_size 1024x576 -framerate 50 -i "$work/frames.rgba" -vf \
        "trim=start_frame=$1:end_frame=$(($1 + 4)),scale=2048:1152:flags=neighbor,scale=1920:1080:flags=area:out_color_matrix=bt709:out_range=tv,format=yuv422p,tinterlace=mode=interleave_top,setfield=tff,separatefields" \
        -f rawvideo -y "$work/fields$1.yuv"
}
fields 0
fields 1
field_psnr() {
    ffmpeg -hide_banner -nostdin -nostats -ss 50 -i "$video" -f rawvideo -pixel_format yuv422p -video_size 1920x540 -framerate 50 -i "$1" \
        -lavfi "[0:v]separatefields,trim=end_frame=4[air];[air][1:v]psnr" -f null - 2>&1 | sed -n 's/.*PSNR.* average:\([0-9.]*\).*/\1/p'
}
right=$(field_psnr "$work/fields0.yuv")
late=$(field_psnr "$work/fields1.yuv")
awk -v r="$right" -v l="$late" 'BEGIN {exit !(r > l + 3)}' || fail "the fields are not each their own frame: $right dB against frames 0-3, $late dB against 1-4"

gain=$(report_value "$video" gain)
sound_in_step "$video" "$gain" $frames 50
echo "record export air test passed: $(grep -E '^(timecode|programme):' "$video.txt" | paste -sd';'); fields $right dB (one frame late: $late dB)"
