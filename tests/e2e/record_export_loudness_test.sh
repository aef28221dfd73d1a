# The air preset's sound over the whole programme, rendered alone (which is quick): four
# channels of 48 kHz 24-bit PCM; the line-up tone at -18 dBFS and 1 kHz on every channel for
# the 30 s of bars, then silence to the programme; the programme at -23 LUFS within 0.5 LU with
# its true peak at or below -1 dBTP by ffmpeg's EBU R128 meter, reached by the one gain the
# report names, channels 3 and 4 a copy of 1 and 2; then 5 s of silence. The loudness of a
# short excerpt would say nothing of the programme's.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/export_checks.bash"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sound="$work/sound.wav"
run_export "$sound" --preset air --sound-only
# The programme: the music and the credits standing for 10 s, 11998 frames of 20 ms.
programme=239.96
expect_stream "$sound" a codec_name,sample_rate,channels,duration "pcm_s24le 48000 4 $(awk -v p=$programme 'BEGIN {printf "%.6f", 50 + p + 5}')"

# stats FROM DURATION FILTER: "peak-dB RMS-dB zero-crossing-rate" of the stretch after FILTER.
stats() {
    ffmpeg -hide_banner -nostdin -nostats -i "$sound" -af "atrim=start=$1:duration=$2,$3astats=measure_perchannel=Zero_crossings_rate:measure_overall=Peak_level+RMS_level" -f null - 2>&1 |
        awk '/Peak level dB/ {p = $NF} /RMS level dB/ {r = $NF} /Zero crossings rate/ && z == "" {z = $NF} END {print p, r, z}'
}
read -r peak rms crossings < <(stats 0 30 "")
awk -v p="$peak" -v r="$rms" -v z="$crossings" 'BEGIN {exit !(p > -18.05 && p < -17.95 && r > -21.1 && r < -20.9 && z > 0.0416 && z < 0.0418)}' ||
    fail "the tone: peak $peak dB, RMS $rms dB, zero crossings $crossings a sample; expected 1 kHz at -18 dBFS"
for stretch in "30 20" "$(awk -v p=$programme 'BEGIN {print 50 + p, 5}')"; do
    read -r from length <<<"$stretch"
    read -r peak _ _ < <(stats "$from" "$length" "")
    [ "$peak" = "-inf" ] || fail "not silent from $from s for $length s: peak $peak dB"
done
read -r peak _ _ < <(stats 50 $programme "pan=mono|c0=c0-c2,")
read -r peak2 _ _ < <(stats 50 $programme "pan=mono|c0=c1-c3,")
[ "$peak" = "-inf" ] && [ "$peak2" = "-inf" ] || fail "channels 3 and 4 are not a copy of 1 and 2: differences peak at $peak and $peak2 dB"

read -r integrated peak < <(ffmpeg -hide_banner -nostdin -nostats -i "$sound" \
    -af "atrim=start=50:duration=$programme,pan=stereo|c0=c0|c1=c1,ebur128=peak=true" -f null - 2>&1 |
    awk '/Summary:/ {s = 1} s && /^ +I:/ {i = $2} s && /^ +Peak:/ {p = $2} END {print i, p}')
awk -v i="$integrated" -v p="$peak" 'BEGIN {exit !(i >= -23.5 && i <= -22.5 && p <= -1.0)}' ||
    fail "the programme at $integrated LUFS, true peak $peak dBTP"
gain=$(report_value "$sound" gain)
[ -n "$gain" ] || fail "the report does not say the gain: $(cat "$sound.txt")"
echo "record export loudness test passed: programme $integrated LUFS, true peak $peak dBTP, gain $gain dB"
