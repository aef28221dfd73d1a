# The master preset on a short run: FFV1 in RGB and FLAC in Matroska that decode to every
# frame the PNG video build records, bit for bit, and to the music exactly as the intro decodes
# it, sample for sample, from 20 ms in (frame n shows the music at 20 (n + 1) ms).
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/export_checks.bash"

work=$(mktemp -d)
recorder=""
trap '[ -z "$recorder" ] || { kill -KILL "$recorder" && wait "$recorder"; } 2>/dev/null || true; rm -rf "$work"' EXIT

frames=100
master="$work/intro.mkv"
run_export "$master" --preset master --frames $frames
expect_stream "$master" v codec_name,width,height,color_space,color_primaries,color_transfer,r_frame_rate,nb_read_packets \
    "ffv1 1024 576 gbr iec61966-2-1 bt709 50/1 $frames"
expect_stream "$master" a codec_name,sample_fmt,sample_rate,channels "flac s16 44100 1"
report_has "$master"

# The PNG video build's first frames, as the user would record them.
mkdir "$work/png"
(cd "$work/png" && exec env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$intro_record") 2>"$work/recorder.log" &
recorder=$!
printf -v last 'record/image%05d.png' $frames  # written after every frame before it is whole
for _ in $(seq 600); do
    [ -e "$work/png/$last" ] && break
    sleep 0.1
done
[ -e "$work/png/$last" ] || fail "the video build did not record $frames frames within 60 s"
kill -KILL "$recorder" && wait "$recorder" 2>/dev/null || true
recorder=""

checksums() {
    ffmpeg -v error -nostdin "$@" -map 0:v -frames:v $frames -pix_fmt rgba -f framemd5 - | grep -v '^#' | awk -F', *' '{print $NF}'
}
checksums -i "$master" >"$work/master.md5"
checksums -framerate 50 -i "$work/png/record/image%05d.png" >"$work/png.md5"
[ "$(wc -l <"$work/master.md5")" = $frames ] || fail "$(wc -l <"$work/master.md5") frames decoded from the master"
cmp -s "$work/master.md5" "$work/png.md5" ||
    fail "the master's frames differ from the recorded PNG files: $(diff "$work/master.md5" "$work/png.md5" | head -n 4)"

# Sample for sample: the music WAV's data after its 44-byte header, 882 samples (2 bytes each)
# in, against the FLAC decoded.
"$music_wav" "$work/music.wav"
head -c $((44 + (1 + frames) * 882 * 2)) "$work/music.wav" | tail -c $((frames * 882 * 2)) >"$work/expected.pcm"
ffmpeg -v error -nostdin -i "$master" -map 0:a -f s16le "$work/master.pcm"
cmp "$work/master.pcm" "$work/expected.pcm" || fail "the master's sound is not the music from 20 ms on"
echo "record export master test passed: $frames frames and $((frames * 882)) samples exact"
