#!/usr/bin/env bash
# Turns the intro into a finished video in one command. The stream build draws every frame on
# the fixed 20 ms clock and hands its raw pixels to ffmpeg on a pipe, so no frame touches the
# disk; the sound is the music exactly as the intro decodes it. A preset says what ffmpeg
# makes of the two, and a short report of what was made goes next to the video.
set -euo pipefail

usage() {
    cat <<'EOF'
Usage: tools/export_video.sh [--preset NAME] [--frames N] [--output FILE] [--build DIR] [--sound-only]

  --preset NAME   web        H.264 1024 x 576, 50 frames/s, AAC, for players and the web
                             (the default; tivrel-intro.mp4)
                  broadcast  ProRes 422 HQ 1920 x 1080, 50p, 48 kHz 24-bit PCM at -23 LUFS,
                             for a channel's playout (tivrel-intro-broadcast.mov)
                  master     FFV1 RGB 1024 x 576 and FLAC, lossless, for the archive
                             (tivrel-intro-master.mkv)
  --frames N      frames to export, 50 per second (default 11600: the whole intro and about
                  2 s of the credits)
  --output FILE   the file to write; the report goes to FILE.txt
  --build DIR     a build directory that already holds tivrel-intro-stream and
                  tools/music_wav/music_wav; without it the script builds them in build/
  --sound-only    write only the preset's sound, as a WAV file (tivrel-intro*.wav), before
                  it is encoded; no frame is drawn
EOF
}

die() {
    echo "export_video.sh: $*" >&2
    exit 1
}

say() {
    echo "export_video.sh: $*" >&2
}

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=web
frames=11600
output=""
build=""
sound_only=0

while [ $# -gt 0 ]; do
    case "$1" in
        --preset) [ $# -ge 2 ] || die "--preset needs a name"; preset="$2"; shift 2 ;;
        --frames) [ $# -ge 2 ] || die "--frames needs a number"; frames="$2"; shift 2 ;;
        --output) [ $# -ge 2 ] || die "--output needs a file name"; output="$2"; shift 2 ;;
        --build) [ $# -ge 2 ] || die "--build needs a directory"; build="$2"; shift 2 ;;
        --sound-only) sound_only=1; shift ;;
        -h|--help) usage; exit 0 ;;
        *) usage >&2; die "unknown argument: $1" ;;
    esac
done
[[ "$frames" =~ ^[1-9][0-9]{0,6}$ ]] || die "--frames wants a positive whole number, not '$frames'"

# Per preset: the encoders it needs, the default file, the container, and ffmpeg's settings.
# The frames are sRGB, whose primaries are BT.709's. The web and broadcast pictures are
# converted to YUV with the BT.709 matrix at TV range, and every file says how its colours are
# coded (frames carry the tags to the encoder), so players show the colours of the frames.
bt709="setparams=range=tv:color_primaries=bt709:color_trc=bt709:colorspace=bt709"
case "$preset" in
    web)
        encoders=(libx264 aac)
        name=tivrel-intro container=mp4 extension=mp4
        # veryfast: 40 % less processor than medium on the dense frames for 1 dB of PSNR.
        video=(-vf "scale=out_color_matrix=bt709:out_range=tv,format=yuv420p,$bt709"
            -c:v libx264 -preset veryfast -crf 18)
        audio=(-c:a aac -b:a 192k -movflags +faststart)
        ;;
    broadcast)
        encoders=(prores_ks pcm_s24le)
        name=tivrel-intro-broadcast container=mov extension=mov
        # 1.875 times larger: each pixel is doubled, then every 16 become 15 by the area they
        # cover, so every pixel becomes the same 1.875-pixel square with a blended edge at most.
        # Quantiser 1, the finest, in every slice: the encoder's own search for a quantiser per
        # slice takes six times as long and only ever settles on the same or a coarser one.
        video=(-vf "scale=2048:1152:flags=neighbor,scale=1920:1080:flags=area:out_color_matrix=bt709:out_range=tv,format=yuv422p10le,$bt709"
            -c:v prores_ks -profile:v hq -q:v 1 -vendor apl0)
        audio=(-c:a copy)
        ;;
    master)
        encoders=(ffv1 flac)
        name=tivrel-intro-master container=matroska extension=mkv
        video=(-vf "format=gbrp,setparams=range=pc:color_primaries=bt709:color_trc=iec61966-2-1:colorspace=gbr"
            -c:v ffv1 -level 3 -g 1 -slices 4 -slicecrc 1)
        audio=(-c:a flac)
        ;;
    *) die "unknown preset '$preset': choose web, broadcast or master" ;;
esac
if [ "$sound_only" = 1 ]; then
    encoders=()
    extension=wav
fi

require() {
    command -v "$1" >/dev/null || die "$1 is missing; install it with: sudo apt-get install $2"
}
require ffmpeg ffmpeg
require ffprobe ffmpeg
available=$(ffmpeg -hide_banner -encoders 2>/dev/null | awk '{print $2}')
for encoder in "${encoders[@]}"; do
    grep -qx -- "$encoder" <<<"$available" ||
        die "this ffmpeg has no $encoder encoder, which the $preset preset needs (Debian's ffmpeg package has it)"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tivrel-export.XXXXXX")
partial=""
cleanup() {
    rm -rf "$work"
    [ -z "$partial" ] || rm -f "$partial" "$partial_report"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# The output is written under a hidden name in its own directory and renamed when complete,
# so a failed export leaves no file behind, nor one that a player could take for a finished one.
[ -n "$output" ] || output="$name.$extension"
output=$(realpath -m -- "$output")
report="$output.txt"
partial=$(mktemp "$(dirname "$output")/.$(basename "$output").XXXXXX" 2>/dev/null) ||
    die "cannot write $output: its directory $(dirname "$output") is missing or not writable"
partial_report="$partial.txt"

if [ -z "$build" ]; then
    require cmake cmake
    build="$repo/build"
    say "building the stream build and the music decoder in $build"
    cmake -S "$repo" -B "$build" >&2 || die "cmake could not configure $build"
    cmake --build "$build" -j"$(nproc)" --target tivrel-intro-stream music_wav >&2 || die "the build failed"
fi
build=$(realpath -- "$build")
stream="$build/tivrel-intro-stream"
music_wav="$build/tools/music_wav/music_wav"
[ -x "$music_wav" ] || die "$music_wav is not an executable"
[ "$sound_only" = 1 ] || [ -x "$stream" ] || die "$stream is not an executable"

# Runs ffmpeg quietly; on failure stops with ffmpeg's own last words.
run_ffmpeg() {
    ffmpeg -hide_banner -nostdin -loglevel error -y "$@" 2>"$work/ffmpeg.log" ||
        die "ffmpeg failed: $(tail -n 5 "$work/ffmpeg.log")"
}

# Prints "integrated-loudness loudness-range true-peak" of a file's sound, by EBU R128.
loudness() {
    ffmpeg -hide_banner -nostdin -nostats -i "$1" -map 0:a -af ebur128=peak=true -f null - 2>&1 |
        sed -n '/Summary:/,$p' |
        awk '/ I:/ {i = $2} /LRA:/ {r = $2} /Peak:/ {p = $2} END {if (i == "") exit 1; print i, r, p}' ||
        die "ffmpeg could not measure the loudness of $1"
}

# The sound: the music as the intro plays it, 882 samples (20 ms) cut from its start because
# frame n shows the music at 20 (n + 1) ms, then cut or padded with silence to exactly 882
# samples a frame, so picture and sound stay in step to the last frame.
"$music_wav" "$work/music.wav" || die "the music could not be decoded"
samples=$((frames * 882))
sound="$work/sound.wav"
in_step="atrim=start_sample=882:end_sample=$((882 + samples)),asetpts=N/SR/TB,apad=whole_len=$samples"
if [ "$preset" = broadcast ]; then
    # 48 kHz on both channels, then one gain for the whole programme that brings it to
    # -23 LUFS: no limiter or compressor touches the music.
    to_air="$in_step,aformat=sample_fmts=dbl,aresample=48000:resampler=soxr:precision=28,pan=stereo|c0=c0|c1=c0"
    to_air="$to_air,atrim=end_sample=$((frames * 960)),apad=whole_len=$((frames * 960))"
    run_ffmpeg -i "$work/music.wav" -af "$to_air" -c:a pcm_f32le "$work/unlevelled.wav"
    read -r measured _ peak < <(loudness "$work/unlevelled.wav")
    gain=$(awk -v i="$measured" 'BEGIN {if (i !~ /^-?[0-9.]+$/) exit 1; printf "%.2f", -23 - i}') ||
        die "the sound is silent: there is no loudness to bring to -23 LUFS"
    # A gain moves loudness and true peak alike, so the peak is known before anything is encoded.
    awk -v p="$peak" -v g="$gain" 'BEGIN {exit !(p + g <= -1.0)}' ||
        die "at -23 LUFS the true peak would be $(awk -v p="$peak" -v g="$gain" 'BEGIN {print p + g}') dBTP, above -1 dBTP; the music is never limited"
    say "sound at $measured LUFS, levelled by $gain dB"
    run_ffmpeg -i "$work/unlevelled.wav" -af "volume=${gain}dB:precision=double" -c:a pcm_s24le "$sound"
else
    run_ffmpeg -i "$work/music.wav" -af "$in_step" -c:a pcm_s16le "$sound"
fi

duration=$(printf '%d.%02d' $((frames / 50)) $((frames % 50 * 2)))
if [ "$sound_only" = 1 ]; then
    cp "$sound" "$partial"
else
    # Shows ffmpeg's progress as it goes: it reports every half second how many frames it has.
    show_progress() {
        local line done=0
        while IFS='=' read -r key value; do
            [ "$key" = frame ] && [ "$value" != "$done" ] || continue
            done=$value
            printf '\rexport_video.sh: frame %d of %d (%d%%)' "$done" "$frames" $((done * 100 / frames)) >&2
        done
        echo >&2
    }
    say "encoding $frames frames ($duration s) as $preset into $output"
    # The stream build runs until it is stopped; once ffmpeg has its frames and leaves, the
    # next frame the build writes ends it (SIGPIPE).
    set +e
    (cd "$work" && exec env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$stream") 2>"$work/intro.log" |
        ffmpeg -hide_banner -nostdin -loglevel error -y \
            -f rawvideo -pixel_format rgba -video_size 1024x576 -framerate 50 -i pipe:0 \
            -i "$sound" -map 0:v -map 1:a -t "$duration" \
            "${video[@]}" "${audio[@]}" -progress pipe:1 -nostats -f "$container" "$partial" \
            2>"$work/ffmpeg.log" |
        show_progress
    encoded=${PIPESTATUS[1]}
    set -e
    [ "$encoded" = 0 ] || die "ffmpeg failed: $(tail -n 5 "$work/ffmpeg.log")"
fi

# What was made, read back from the file itself.
probe() {
    ffprobe -v error -select_streams "$1" -show_entries "stream=$2" -of default=nw=1:nk=1 "$partial" | paste -sd' '
}
if [ "$sound_only" = 0 ]; then
    got=$(ffprobe -v error -select_streams v -count_packets -show_entries stream=nb_read_packets -of csv=p=0 "$partial")
    [ "$got" = "$frames" ] ||
        die "only ${got:-0} of $frames frames reached the video$([ ! -s "$work/intro.log" ] || printf '; the stream build said:\n%s' "$(tail -n 5 "$work/intro.log")")"
fi
read -r integrated range peak < <(loudness "$partial")
[ "$preset" != broadcast ] || awk -v i="$integrated" -v p="$peak" 'BEGIN {exit !(i >= -23.5 && i <= -22.5 && p <= -1.0)}' ||
    die "the sound came out at $integrated LUFS with a true peak of $peak dBTP"
{
    echo "Tivrel intro, $preset preset$([ "$sound_only" = 0 ] || echo ", sound only")"
    echo "file: $(basename "$output"), $(stat -c %s "$partial") bytes"
    echo "format: $(ffprobe -v error -show_entries format=format_long_name -of default=nw=1:nk=1 "$partial")"
    echo "bit rate: $(ffprobe -v error -show_entries format=bit_rate -of default=nw=1:nk=1 "$partial" |
        awk '{printf "%.1f", $1 / 1e6}') Mbit/s"
    if [ "$sound_only" = 0 ]; then
        echo "video: $(probe v codec_name) ($(probe v codec_long_name))$(probe v profile | sed '/^$/d; /^unknown$/d; s/^/, /')"
        echo "picture: $(probe v width) x $(probe v height), $(probe v pix_fmt)," \
            "colour $(probe v color_space) matrix, $(probe v color_primaries) primaries, $(probe v color_transfer) transfer"
        echo "frame rate: $(probe v r_frame_rate | awk -F/ '{print $1 / $2}') frames per second, $(probe v field_order)"
        echo "frames: $frames"
    fi
    echo "sound: $(probe a codec_long_name), $(probe a sample_rate) Hz, $(probe a channel_layout)"
    echo "duration: $duration s"
    echo "integrated loudness: $integrated LUFS"
    echo "loudness range: $range LU"
    echo "true peak: $peak dBTP"
} >"$partial_report"

# mktemp made the file private; the finished one gets the usual permissions.
chmod "$(printf '%o' $((0666 & ~0$(umask))))" "$partial" "$partial_report"
mv -f "$partial" "$output"
mv -f "$partial_report" "$report"
say "wrote $output and $report"
