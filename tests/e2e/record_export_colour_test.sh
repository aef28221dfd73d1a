# The web and broadcast presets convert RGB to YUV with the matrix their files name, so a
# player shows the frames' colours: colour bars in place of the intro's frames (which are
# mostly grey, where every matrix agrees) come back close to the bars: at 34.8 dB PSNR (web,
# 4:2:0) and 38.5 dB (broadcast); converted with one matrix and read with another, at 29.4 dB
# or less.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/export_checks.bash"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A build directory whose stream build sends colour bars.
bars="smptehdbars=size=1024x576:rate=50"
fake_build "$work/build" "exec ffmpeg -v quiet -nostdin -f lavfi -i $bars -pix_fmt rgba -f rawvideo -"

# preset:extension:seconds of leader before the programme
for case in web:mp4:0 broadcast:mov:50; do
    IFS=: read -r preset extension leader <<<"$case"
    video="$work/bars.$extension"
    build="$work/build" run_export "$video" --preset "$preset" --frames 50
    # Back to 1024 x 576 by area, so the broadcast picture meets the bars pixel for pixel.
    psnr=$(ffmpeg -hide_banner -nostdin -nostats -ss "$leader" -i "$video" -f lavfi -i "$bars" -lavfi \
        "[0:v]scale=1024:576:flags=area+accurate_rnd+full_chroma_int,format=rgb24[video];[1:v]format=rgb24[bars];[video][bars]psnr" \
        -frames:v 10 -f null - 2>&1 | sed -n 's/.*PSNR.* average:\([0-9.]*\).*/\1/p')
    awk -v p="$psnr" 'BEGIN {exit !(p >= 32)}' || fail "$preset: the bars come back at $psnr dB PSNR"
    echo "$preset: $psnr dB"
done
echo "record export colour test passed"
