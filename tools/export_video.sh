#!/usr/bin/env bash
# Turns the intro into a finished video in one command. The stream build draws every frame on
# the fixed clock and hands its raw pixels to ffmpeg on a pipe, so no frame touches the disk;
# it says itself what its frames are. The sound is the music exactly as the intro decodes it,
# from its first sample, in step with the picture. A preset says what ffmpeg makes of the two,
# and a short report of what was made goes next to the video.
set -euo pipefail

# The programme and what stands around it, in whole seconds. The programme starts with the
# music's first sample and ends once the credits have stood for credits_s (every preset). The
# air and broadcast presets put the leader before it and the black after it.
bars_s=30            # colour bars, with the tone on every channel
tone_hz=1000
tone_dbfs=-18
slate_s=10           # title, channel, duration, loudness and date, in the scroller's font
clock_s=8            # the seconds to the programme, counting down from 10 to 3
black_s=2            # black and silence, then the programme
programme_tc=10:00:00:00
credits_s=10
tail_s=5             # black and silence after the programme
channel=Tivrel
title="Tivrel intro"

usage() {
    cat <<'EOF'
Usage: tools/export_video.sh [--preset NAME] [--frames N] [--output FILE] [--build DIR] [--sound-only]

  --preset NAME   web        H.264 1024 x 576, 50 frames/s, AAC at -14 LUFS, for players and
                             the web (the default; tivrel-intro.mp4)
                  air        XDCAM HD422 in MXF OP1a, 1920 x 1080 25i, four channels of 24-bit
                             48 kHz at -23 LUFS, leader and timecode, for a playout server
                             (tivrel-intro-air.mxf)
                  broadcast  ProRes 422 HQ 1920 x 1080, 50p, 48 kHz 24-bit PCM at -23 LUFS,
                             leader and timecode, for editing and playout
                             (tivrel-intro-broadcast.mov)
                  master     FFV1 RGB 1024 x 576 and FLAC, lossless, with checksums, for the
                             archive (tivrel-intro-master.mkv)
  --frames N      programme frames to export, 50 per second (default: the whole music and the
                  credits standing for 10 s)
  --output FILE   the file to write; the report goes to FILE.txt
  --build DIR     a build directory that already holds tivrel-intro-stream,
                  tools/music_wav/music_wav and tools/leader/leader_frames; without it the
                  script builds them in build/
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
frames=""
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
[ -z "$frames" ] || [[ "$frames" =~ ^[1-9][0-9]{0,6}$ ]] || die "--frames wants a positive whole number, not '$frames'"

# Per preset: the encoders it needs, the default file, the container, ffmpeg's settings, the
# picture's frame rate against the intro's (2: two intro frames become the two fields of
# one), whether it has the leader, and its loudness. The frames are sRGB, whose primaries are
# BT.709's. The web, air and broadcast pictures are converted to YUV with the BT.709 matrix at
# TV range, and every file says how its colours are coded, so players show the frames' colours.
bt709="setparams=range=tv:color_primaries=bt709:color_trc=bt709:colorspace=bt709"
# 1920 x 1080 is 1.875 times the intro: each pixel is doubled, then every 16 become 15 by the
# area they cover, so every pixel becomes the same 1.875-pixel square with a blended edge at most.
to_hd="scale=2048:1152:flags=neighbor,scale=1920:1080:flags=area:out_color_matrix=bt709:out_range=tv"
fields=1 leader=0 target_lufs=""
case "$preset" in
    web)
        encoders=(libx264 aac)
        name=tivrel-intro container=mp4 extension=mp4 target_lufs=-14
        # veryfast: 40 % less processor than medium on the dense frames for 1 dB of PSNR.
        picture="scale=out_color_matrix=bt709:out_range=tv,format=yuv420p,$bt709"
        video=(-c:v libx264 -preset veryfast -crf 18)
        # The sound is encoded once, while it is levelled (below), and goes in as it is.
        aac=(-c:a aac -b:a 192k)
        audio=(-c:a copy -movflags +faststart)
        ;;
    air)
        encoders=(mpeg2video pcm_s24le)
        name=tivrel-intro-air container=mxf extension=mxf target_lufs=-23 fields=2 leader=1
        # MPEG-2 4:2:2 Profile at High Level, 50 Mbit/s constant, GOPs of 12 with two B
        # pictures, interlaced coding of top-field-first frames: what XDCAM HD422 servers play.
        picture="$to_hd,format=yuv422p"
        video=(-c:v mpeg2video -profile:v 0 -level:v 2 -b:v 50M -minrate 50M -maxrate 50M
            -bufsize 17825792 -rc_init_occupancy 17825792 -g 12 -bf 2 -flags +ildct+ilme -top 1
            -intra_vlc 1 -non_linear_quant 1 -dc 10 -qmin 1 -qmax 12)
        audio=(-c:a pcm_s24le)
        ;;
    broadcast)
        encoders=(prores_ks pcm_s24le)
        name=tivrel-intro-broadcast container=mov extension=mov target_lufs=-23 leader=1
        # Quantiser 1, the finest, in every slice: the encoder's own search for a quantiser per
        # slice takes six times as long and only ever settles on the same or a coarser one.
        picture="$to_hd,format=yuv422p10le"
        video=(-c:v prores_ks -profile:v hq -q:v 1 -vendor apl0)
        audio=(-c:a pcm_s24le)
        ;;
    master)
        encoders=(ffv1 flac)
        name=tivrel-intro-master container=matroska extension=mkv
        # FFV1's default Golomb-Rice coder: its range coder makes the dense frames 8 % smaller
        # for a third more encoding time, which would take the export further over its speed
        # aim (bench/README.md). FFV1 takes 8-bit RGB packed and codes it as planes; the frames
        # reach it packed, so nothing reorders their bytes twice.
        picture="format=bgr0,setparams=range=pc:color_primaries=bt709:color_trc=iec61966-2-1:colorspace=gbr"
        video=(-c:v ffv1 -level 3 -g 1 -slices 4 -slicecrc 1)
        audio=(-c:a flac)
        ;;
    *) die "unknown preset '$preset': choose web, air, broadcast or master" ;;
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
checker=""
cleanup() {
    # A checker still waiting for its first frame would wait for ever.
    [ -z "$checker" ] || kill "$checker" 2>/dev/null || true
    rm -rf "$work"
    [ -z "$partial" ] || rm -f "$partial" "$partial".*
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# The output and the files beside it are written under hidden names in its directory and
# renamed when all are complete, so a failed export leaves no file behind, nor one that a
# player could take for a finished one.
[ -n "$output" ] || output="$name.$extension"
output=$(realpath -m -- "$output")
partial=$(mktemp "$(dirname "$output")/.$(basename "$output").XXXXXX" 2>/dev/null) ||
    die "cannot write $output: its directory $(dirname "$output") is missing or not writable"

if [ -z "$build" ]; then
    require cmake cmake
    build="$repo/build"
    say "building the stream build, the music decoder and the leader in $build"
    cmake -S "$repo" -B "$build" >&2 || die "cmake could not configure $build"
    cmake --build "$build" -j"$(nproc)" --target tivrel-intro-stream music_wav leader_frames >&2 || die "the build failed"
fi
build=$(realpath -- "$build")
stream="$build/tivrel-intro-stream"
music_wav="$build/tools/music_wav/music_wav"
leader_frames="$build/tools/leader/leader_frames"
for tool in "$stream" "$music_wav" "$leader_frames"; do
    [ -x "$tool" ] || die "$tool is not an executable"
done

# Runs ffmpeg quietly; on failure stops with ffmpeg's own last words.
run_ffmpeg() {
    ffmpeg -hide_banner -nostdin -loglevel error -y "$@" 2>"$work/ffmpeg.log" ||
        die "ffmpeg failed: $(tail -n 5 "$work/ffmpeg.log")"
}

# loudness FILE SOUND: "integrated-loudness loudness-range true-peak" by EBU R128 of the sound
# that the filter graph SOUND (ending in a comma) makes of the file.
loudness() {
    # A filter graph is set up twice, so the meter's last summary is the one that counts.
    # Without -vn ffmpeg would decode the file's whole picture too, for nothing.
    ffmpeg -hide_banner -nostdin -nostats -i "$1" -filter_complex "${2}ebur128=peak=true" -vn -f null - 2>&1 |
        awk '/Summary:/ {summary = 1; i = ""} !summary {next} /^ +I:/ {i = $2} /^ +LRA:/ {r = $2} /^ +Peak:/ {p = $2}
             END {if (i == "") exit 1; print i, r, p}' ||
        die "ffmpeg could not measure the loudness of $1"
}

# What the stream build's frames are, in its own words. A build that cannot say it would send
# frames instead: the first few kilobytes end it.
declare -A stream_format
while IFS='=' read -r key value; do
    stream_format[$key]=$value
done < <("$stream" --describe 2>/dev/null | head -c 4096 | tr -d '\0') || true
for key in width height pixel_format frame_rate credits_frame; do
    [[ "${stream_format[$key]:-}" =~ ^[0-9a-z]+$ ]] || die "$stream did not say its $key (is it the stream build?)"
done
fps=${stream_format[frame_rate]}

"$music_wav" "$work/music.wav" || die "the music could not be decoded"
read -r music_rate music_samples < <(ffprobe -v error -select_streams a -show_entries stream=sample_rate,duration_ts \
    -of csv=p=0 "$work/music.wav" | tr ',' ' ')
[ $((music_rate % fps)) = 0 ] || die "the music's $music_rate samples a second do not divide into $fps frames"
per_frame=$((music_rate / fps))

# The programme: every frame until the music has ended and the credits have stood for
# credits_s. Frame n shows the intro at n / fps seconds, with the music's sample n * per_frame.
if [ -z "$frames" ]; then
    frames=$((stream_format[credits_frame] + credits_s * fps))
    music_frames=$(((music_samples + per_frame - 1) / per_frame))
    [ "$frames" -ge "$music_frames" ] || frames=$music_frames
fi
# Fields come in pairs: an odd last frame would have no partner.
frames=$(((frames + fields - 1) / fields * fields))
seconds() {
    printf '%d.%02d' $(($1 / fps)) $(($1 % fps * 100 / fps))
}
duration=$(seconds "$frames")

# Timecode at the file's own frame rate, for the air and broadcast presets.
out_fps=$((fps / fields))
timecode() {
    local f=$1
    printf '%02d:%02d:%02d:%02d' $((f / out_fps / 3600)) $((f / out_fps / 60 % 60)) $((f / out_fps % 60)) $((f % out_fps))
}
IFS=: read -r hh mm ss ff <<<"$programme_tc"
programme_start=$(((10#$hh * 3600 + 10#$mm * 60 + 10#$ss) * out_fps + 10#$ff))
leader_s=$((bars_s + slate_s + clock_s + black_s))
first_tc=$(timecode $((programme_start - leader_s * out_fps)))
programme_tc_end=$(timecode $((programme_start + frames / fields)))

# level FILE: the file's true peak in peak, and in gain the one gain in dB that brings its
# loudness to target_lufs.
level() {
    local measured
    read -r measured _ peak < <(loudness "$1" "[0:a]anull,")
    gain=$(awk -v i="$measured" -v t="$target_lufs" 'BEGIN {if (i !~ /^-?[0-9.]+$/) exit 1; printf "%.2f", t - i}') ||
        die "the sound is silent: there is no loudness to bring to $target_lufs LUFS"
}

# The sound of the programme: the music from its first sample, cut or padded with silence to
# exactly per_frame samples a frame, so picture and sound stay in step to the last frame.
samples=$((frames * per_frame))
run_ffmpeg -i "$work/music.wav" -af "atrim=end_sample=$samples,apad=whole_len=$samples" -c:a pcm_s16le "$work/programme.wav"
sound="$work/sound.wav"
gain=""
case "$preset" in
    web)
        # One gain to -14 LUFS, the streaming norm, or less where the true peak would rise above
        # -1 dBTP. AAC's filtering lifts the peaks between samples again, so the true peak is
        # measured on the sound as encoded: above -1 dBTP, the gain is lowered by the excess and
        # the sound encoded and measured again. The sound that passes is the one the file gets.
        level "$work/programme.wav"
        gain=$(awk -v g="$gain" -v p="$peak" 'BEGIN {if (p + g > -1.0) g = -1.0 - p; printf "%.2f", g}')
        # levelled ENCODING... FILE: the programme's sound at the gain, encoded so.
        levelled() { run_ffmpeg -i "$work/programme.wav" -af "aformat=sample_fmts=dbl,volume=${gain}dB:precision=double" "$@"; }
        for attempt in 1 2 3; do
            levelled "${aac[@]}" "$work/sound.m4a"
            read -r _ _ peak < <(loudness "$work/sound.m4a" "[0:a]anull,")
            awk -v p="$peak" 'BEGIN {exit !(p <= -1.0)}' && break
            [ "$attempt" -lt 3 ] || die "the encoded sound still peaks at $peak dBTP with a gain of $gain dB"
            gain=$(awk -v g="$gain" -v p="$peak" 'BEGIN {printf "%.2f", g - (p + 1.0) - 0.05}')
        done
        if [ "$sound_only" = 0 ]; then
            sound="$work/sound.m4a"
        else
            # Asked for the sound alone: the levelled sound before it is encoded.
            levelled -c:a pcm_f32le "$sound"
        fi
        ;;
    air|broadcast)
        # 48 kHz on both channels, then one gain for the whole programme that brings it to
        # -23 LUFS: no limiter or compressor touches the music.
        run_ffmpeg -i "$work/programme.wav" \
            -af "aformat=sample_fmts=dbl,aresample=48000:resampler=soxr:precision=28,pan=stereo|c0=c0|c1=c0,atrim=end_sample=$((frames * 48000 / fps)),apad=whole_len=$((frames * 48000 / fps))" \
            -c:a pcm_f32le "$work/unlevelled.wav"
        level "$work/unlevelled.wav"
        # A gain moves loudness and true peak alike, so the peak is known before anything is encoded.
        awk -v p="$peak" -v g="$gain" 'BEGIN {exit !(p + g <= -1.0)}' ||
            die "at $target_lufs LUFS the true peak would be $(awk -v p="$peak" -v g="$gain" 'BEGIN {print p + g}') dBTP, above -1 dBTP; the music is never limited"
        # Air: channels 1 and 2 the stereo programme, 3 and 4 a copy of it.
        layout=stereo channels="c0=c0|c1=c1" tone_channels="c0=c0|c1=c0"
        [ "$preset" = broadcast ] || layout=4.0 channels="c0=c0|c1=c1|c2=c0|c3=c1" tone_channels="c0=c0|c1=c0|c2=c0|c3=c0"
        amplitude=$(awk -v d="$tone_dbfs" 'BEGIN {printf "%.9f", 10 ^ (d / 20)}')
        # The tone, silence under the slate, clock and black, the programme, silence after it.
        run_ffmpeg -i "$work/unlevelled.wav" -filter_complex \
            "aevalsrc=exprs=$amplitude*sin(2*PI*$tone_hz*t):s=48000:d=$bars_s,pan=$layout|$tone_channels[tone];
             anullsrc=r=48000:cl=$layout,atrim=end_sample=$(((leader_s - bars_s) * 48000))[gap];
             [0:a]volume=${gain}dB:precision=double,pan=$layout|$channels[programme];
             anullsrc=r=48000:cl=$layout,atrim=end_sample=$((tail_s * 48000))[tail];
             [tone][gap][programme][tail]concat=n=4:v=0:a=1[sound]" \
            -map '[sound]' -c:a pcm_s24le "$sound"
        ;;
    master)
        cp "$work/programme.wav" "$sound"
        ;;
esac
[ -z "$gain" ] || say "sound levelled by $gain dB"

date=$(date -u +%F)
version=$(git -C "$repo" describe --always --dirty 2>/dev/null || echo unknown)
if [ "$sound_only" = 1 ]; then
    cp "$sound" "$partial"
else
    # Shows ffmpeg's progress as it goes: it reports every half second how many frames it has.
    out_frames=$(((frames + (leader_s + tail_s) * fps * leader) / fields))
    show_progress() {
        local line done=0
        while IFS='=' read -r key value; do
            [ "$key" = frame ] && [ "$value" != "$done" ] || continue
            done=$value
            printf '\rexport_video.sh: frame %d of %d (%d%%)' "$done" "$out_frames" $((done * 100 / out_frames)) >&2
        done
        echo >&2
    }
    # The frames on the pipe: for the air and broadcast presets the slate, clock and black
    # first, then the stream build's. It runs until it is stopped: once ffmpeg has its frames
    # and leaves, the next frame the build writes ends it (SIGPIPE).
    frames_in() {
        cd "$work"
        if [ "$leader" = 1 ]; then
            "$leader_frames" "$fps" "$slate_s" "$clock_s" "$black_s" "${title^^}" \
                "CHANNEL   ${channel^^}" "DURATION  $(timecode $((frames / fields)))" "LOUDNESS  $target_lufs LUFS" \
                "DATE      $date" "START     $programme_tc" || exit
        fi
        exec env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$stream"
    }
    input_frames=$((frames + (slate_s + clock_s + black_s) * fps * leader))
    graph="[0:v]trim=end_frame=$input_frames,$picture"
    # Stamped with the day alone, and with no random identifiers (which Matroska and MXF
    # otherwise draw for every file), so that two exports of one day are the same byte for byte.
    extra=(-fflags +bitexact -metadata "title=$title" -metadata "creation_time=${date}T00:00:00Z")
    if [ "$leader" = 1 ]; then
        # Bars before, black after, the fields of two frames in one for air, and the timecode.
        pixel_format=${picture##*format=}
        graph="$graph,tpad=stop_duration=$tail_s:color=black[programme];
            smptehdbars=size=1920x1080:rate=$fps:duration=$bars_s,format=$pixel_format,$bt709[bars];
            [bars][programme]concat=n=2:v=1:a=0"
        [ "$fields" = 1 ] || graph="$graph,tinterlace=mode=interleave_top,setfield=tff"
        graph="$graph,$bt709"
        extra+=(-timecode "$first_tc")
    fi
    audio_maps=(-map 1:a)
    checksums=()
    if [ "$preset" = air ]; then
        # Four mono tracks, as playout servers take them.
        graph="$graph[video];[1:a]channelsplit=channel_layout=4.0[a1][a2][a3][a4]"
        audio_maps=(-map '[a1]' -map '[a2]' -map '[a3]' -map '[a4]')
    elif [ "$preset" = master ]; then
        # The checksum of every frame of the picture as it is stored, taken on the way in: the
        # coding is lossless, so a decode of the file gives the same (the tests check it), and
        # the file need not be decoded once more here. The encoder hands each frame to a second
        # ffmpeg, which lays it out in planes and hashes it on the other core while the next
        # frame is encoded.
        mkfifo "$work/checked"
        ffmpeg -hide_banner -nostdin -loglevel error -f rawvideo -pixel_format bgr0 \
            -video_size "${stream_format[width]}x${stream_format[height]}" -framerate "$fps" -i "$work/checked" \
            -vf format=gbrp -c:v rawvideo -f framemd5 "$partial.video.framemd5" 2>"$work/checker.log" &
        checker=$!
        graph="$graph,split[video][checked]"
        checksums=(-map '[checked]' -c:v rawvideo -f rawvideo "$work/checked")
        extra+=(-metadata "channel=$channel" -metadata "date=$date" -metadata "version=$version"
            -metadata "programme_duration=$duration s")
    else
        graph="$graph[video]"
    fi
    say "encoding $frames frames ($duration s) as $preset into $output"
    set +e
    frames_in 2>"$work/intro.log" |
        ffmpeg -hide_banner -nostdin -loglevel error -y \
            -f rawvideo -pixel_format "${stream_format[pixel_format]}" \
            -video_size "${stream_format[width]}x${stream_format[height]}" -framerate "$fps" -i pipe:0 \
            -i "$sound" -filter_complex "$graph" -map '[video]' "${audio_maps[@]}" \
            "${video[@]}" "${audio[@]}" "${extra[@]}" -progress pipe:1 -nostats -f "$container" "$partial" "${checksums[@]}" \
            2>"$work/ffmpeg.log" |
        show_progress
    encoded=${PIPESTATUS[1]}
    set -e
    [ "$encoded" = 0 ] || die "ffmpeg failed: $(tail -n 5 "$work/ffmpeg.log")"
    if [ -n "$checker" ]; then
        wait "$checker" || die "the picture's frame checksums failed: $(tail -n 5 "$work/checker.log")"
        checker=""
    fi
    got=$(ffprobe -v error -select_streams v -count_packets -show_entries stream=nb_read_packets -of default=nw=1:nk=1 "$partial")
    [ "$got" = "$out_frames" ] ||
        die "only ${got:-0} of $out_frames frames reached the video$([ ! -s "$work/intro.log" ] || printf '; the stream build said:\n%s' "$(tail -n 5 "$work/intro.log")")"
fi

# The programme's sound in what was made, read back from the file itself.
if [ "$preset" = air ] && [ "$sound_only" = 0 ]; then
    programme_sound="[0:a:0][0:a:1]amerge=inputs=2,"
elif [ "$preset" = air ]; then
    programme_sound="[0:a:0]pan=stereo|c0=c0|c1=c1,"
else
    programme_sound="[0:a:0]"
fi
[ "$leader" = 0 ] || programme_sound="${programme_sound}atrim=start=$leader_s:duration=$duration,"
[[ "$programme_sound" = *, ]] || programme_sound="${programme_sound}anull,"
read -r integrated range peak < <(loudness "$partial" "$programme_sound")
# Air and broadcast at -23 LUFS; web at most -14 LUFS, less where the true peak held it back.
case "$preset" in
    air|broadcast) within="i >= -23.5 && i <= -22.5 && p <= -1.0" ;;
    web) within="i <= -13.5 && p <= -1.0" ;;
    master) within=1 ;;
esac
awk -v i="$integrated" -v p="$peak" "BEGIN {exit !($within)}" ||
    die "the sound came out at $integrated LUFS with a true peak of $peak dBTP"

probe() {
    ffprobe -v error -select_streams "$1" -show_entries "stream=$2" -of default=nw=1:nk=1 "$partial" | sed '/^$/d; /^unknown$/d' | paste -sd' '
}
# at SECONDS: the timecode of that moment of the leader.
at() {
    timecode $((programme_start + ($1 - leader_s) * out_fps))
}
report="$partial.txt"
{
    echo "$title, $preset preset$([ "$sound_only" = 0 ] || echo ", sound only")"
    echo "file: $(basename "$output"), $(stat -c %s "$partial") bytes"
    echo "format: $(ffprobe -v error -show_entries format=format_long_name -of default=nw=1:nk=1 "$partial")"
    echo "bit rate: $(ffprobe -v error -show_entries format=bit_rate -of default=nw=1:nk=1 "$partial" |
        awk '{printf "%.1f", $1 / 1e6}') Mbit/s"
    if [ "$sound_only" = 0 ]; then
        echo "video: $(probe v codec_name) ($(probe v codec_long_name))$(probe v profile | sed 's/^./, &/')"
        # FFV1 keeps RGB as planes; its decoder hands them out packed, which is not how they are stored.
        stored=$(probe v pix_fmt)
        [ "$preset" != master ] || stored="planar RGB, $(probe v bits_per_raw_sample) bits a channel"
        echo "picture: $(probe v width) x $(probe v height), $stored," \
            "colour $(probe v color_space) matrix, $(probe v color_primaries) primaries, $(probe v color_transfer) transfer"
        scan=progressive
        [ "$fields" = 1 ] || scan="interlaced, $(probe v field_order | sed 's/^tt$/top field first/')"
        echo "frame rate: $out_fps frames per second, $scan"
        echo "frames: $out_frames"
    fi
    if [ "$leader" = 1 ]; then
        echo "timecode: $first_tc at the first frame"
        echo "leader: $(at 0) colour bars and a $tone_hz Hz tone at $tone_dbfs dBFS, $bars_s s;" \
            "$(at $bars_s) slate, $slate_s s; $(at $((bars_s + slate_s))) clock, $clock_s s;" \
            "$(at $((bars_s + slate_s + clock_s))) black, $black_s s"
        echo "programme: $programme_tc to $programme_tc_end, $duration s"
        echo "after: $programme_tc_end black and silence, $tail_s s"
    else
        echo "programme: the whole file, $duration s"
    fi
    tracks=$(ffprobe -v error -select_streams a -show_entries stream=index -of csv=p=0 "$partial" | wc -l)
    echo "sound: $(probe a:0 codec_long_name), $(probe a:0 sample_rate) Hz, $tracks track$([ "$tracks" = 1 ] || echo s)" \
        "of $(probe a:0 channels) channel$([ "$(probe a:0 channels)" = 1 ] || echo s)"
    echo "duration: $duration s"
    [ -z "$gain" ] || echo "gain: $gain dB, one linear gain for the whole programme"
    echo "integrated loudness: $integrated LUFS (the programme)"
    echo "loudness range: $range LU"
    echo "true peak: $peak dBTP"
    if [ "$preset" = master ] && [ "$sound_only" = 0 ]; then
        echo "tags: title $title, channel $channel, date $date, version $version"
        echo "frame checksums: $(basename "$output").video.framemd5 of the picture as stored" \
            "(ffmpeg -i FILE -map 0:v -pix_fmt gbrp -f framemd5 -), $(basename "$output").audio.framemd5" \
            "of the sound (ffmpeg -i FILE -map 0:a -f framemd5 -); file checksums: $(basename "$output").sha256"
    fi
} >"$report"

finished=("$partial" "$output" "$report" "$output.txt")
if [ "$preset" = master ] && [ "$sound_only" = 0 ]; then
    # What an archive keeps beside the file: the checksum of each frame of the sound as decoded
    # (the picture's were taken as it was encoded), and of every file.
    video_md5="$partial.video.framemd5"
    audio_md5="$partial.audio.framemd5"
    ffmpeg -v error -nostdin -i "$partial" -map 0:a -f framemd5 "$audio_md5" || die "the sound's frame checksums failed"
    finished+=("$video_md5" "$output.video.framemd5" "$audio_md5" "$output.audio.framemd5")
    sums="$partial.sha256"
    for ((n = 0; n < ${#finished[@]}; n += 2)); do
        printf '%s  %s\n' "$(sha256sum <"${finished[n]}" | cut -d' ' -f1)" "$(basename "${finished[n + 1]}")"
    done >"$sums"
    finished+=("$sums" "$output.sha256")
fi

# mktemp made the files private; the finished ones get the usual permissions.
for ((n = 0; n < ${#finished[@]}; n += 2)); do
    chmod "$(printf '%o' $((0666 & ~0$(umask))))" "${finished[n]}"
done
for ((n = 0; n < ${#finished[@]}; n += 2)); do
    mv -f "${finished[n]}" "${finished[n + 1]}"
done
partial=""
say "wrote $output and beside it $(for ((n = 3; n < ${#finished[@]}; n += 2)); do basename "${finished[n]}"; done | paste -sd' ')"
