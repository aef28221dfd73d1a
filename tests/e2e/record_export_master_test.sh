# The master preset on a short run: FFV1 in RGB and FLAC in Matroska that decode, after the
# picture at the music's start, to every frame the PNG video build records, bit for bit (file n
# shows the music at 20 (n + 1) ms), and to the music exactly as the intro decodes it, sample
# for sample from the first; beside it the checksums of every file and of every frame, and
# tags saying what it is.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/export_checks.bash"

work=$(mktemp -d)
recorder=""
trap '[ -z "$recorder" ] || { kill -KILL "$recorder" && wait "$recorder"; } 2>/dev/null || true; rm -rf "$work"' EXIT

frames=100
mkdir "$work/out"
master="$work/out/intro.mkv"
run_export "$master" --preset master --frames $frames
expect_stream "$master" v codec_name,width,height,color_space,color_primaries,color_transfer,r_frame_rate,nb_read_packets \
    "ffv1 1024 576 gbr iec61966-2-1 bt709 50/1 $frames"
expect_stream "$master" a codec_name,sample_fmt,sample_rate,channels "flac s16 44100 1"
report_has "$master"
grep -q "^picture: 1024 x 576, planar RGB, 8 bits a channel," "$master.txt" ||
    fail "the report does not say how the picture is stored: $(grep picture: "$master.txt")"

# The sidecars: every file's checksum holds, and the frame checksums cover every frame.
[ "$(ls -A "$work/out" | paste -sd' ')" = "intro.mkv intro.mkv.audio.framemd5 intro.mkv.sha256 intro.mkv.txt intro.mkv.video.framemd5" ] ||
    fail "beside the master: $(ls -A "$work/out")"
(cd "$work/out" && sha256sum --quiet -c intro.mkv.sha256) || fail "the checksums do not hold"
[ "$(grep -c "  intro.mkv" "$work/out/intro.mkv.sha256")" = 4 ] || fail "not every file has its checksum: $(cat "$work/out/intro.mkv.sha256")"
[ "$(grep -vc '^#' "$master.video.framemd5")" = $frames ] || fail "the picture's frame checksums do not cover its $frames frames"
ffmpeg -v error -nostdin -i "$master" -map 0:v -pix_fmt gbrp -f framemd5 - | cmp -s - "$master.video.framemd5" ||
    fail "the picture's frame checksums are not those of its frames as decoded"
ffmpeg -v error -nostdin -i "$master" -map 0:a -f framemd5 - | cmp -s - "$master.audio.framemd5" ||
    fail "the sound's frame checksums are not those of its frames"
# Made again the same day, every file is the same byte for byte, sidecars included.
mkdir "$work/again"
run_export "$work/again/intro.mkv" --preset master --frames $frames
cmp -s "$work/out/intro.mkv.sha256" "$work/again/intro.mkv.sha256" ||
    fail "a second export differs: $(diff "$work/out/intro.mkv.sha256" "$work/again/intro.mkv.sha256")"
for tag in title="Tivrel intro" channel=Tivrel date="$(date -u +%F)" version= programme_duration="2.00 s"; do
    ffprobe -v error -show_entries format_tags -of default=nw=1 "$master" | grep -qi "^TAG:$tag" ||
        fail "the master has no tag $tag: $(ffprobe -v error -show_entries format_tags -of default=nw=1 "$master")"
done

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
tail -n +2 "$work/master.md5" | cmp -s - <(head -n $((frames - 1)) "$work/png.md5") ||
    fail "the master's frames differ from the recorded PNG files: $(diff <(tail -n +2 "$work/master.md5") "$work/png.md5" | head -n 4)"
# Its first frame is the start of the music: the count stands at its full length, nothing moves
# yet, so it is none of the recorded frames.
! grep -qx "$(head -n 1 "$work/master.md5")" "$work/png.md5" || fail "the master's first frame is a recorded one"

# Sample for sample: the music WAV's data after its 44-byte header, 882 samples (2 bytes each) a
# frame, against the FLAC decoded.
"$music_wav" "$work/music.wav"
head -c $((44 + frames * 882 * 2)) "$work/music.wav" | tail -c $((frames * 882 * 2)) >"$work/expected.pcm"
ffmpeg -v error -nostdin -i "$master" -map 0:a -f s16le "$work/master.pcm"
cmp "$work/master.pcm" "$work/expected.pcm" || fail "the master's sound is not the music from its first sample"
echo "record export master test passed: $frames frames and $((frames * 882)) samples exact"
