# The broadcast preset's sound over the whole intro, rendered alone (which is quick): 232 s of
# 48 kHz 24-bit stereo PCM at -23 LUFS within 0.5 LU with the true peak at or below -1 dBTP, by
# ffmpeg's EBU R128 meter. The loudness of a short excerpt would say nothing of the programme's.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/export_checks.bash"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sound="$work/sound.wav"
run_export "$sound" --preset broadcast --sound-only
expect_stream "$sound" a codec_name,sample_rate,channels,duration "pcm_s24le 48000 2 232.000000"
read -r integrated peak < <(ffmpeg -hide_banner -nostdin -nostats -i "$sound" -af ebur128=peak=true -f null - 2>&1 |
    sed -n '/Summary:/,$p' | awk '/ I:/ {i = $2} /Peak:/ {p = $2} END {print i, p}')
awk -v i="$integrated" -v p="$peak" 'BEGIN {exit !(i >= -23.5 && i <= -22.5 && p <= -1.0)}' ||
    fail "whole-length sound at $integrated LUFS, true peak $peak dBTP"
echo "record export loudness test passed: whole sound $integrated LUFS, true peak $peak dBTP"
