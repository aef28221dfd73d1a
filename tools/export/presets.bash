# What the export makes: the programme and what stands around it, the same for every preset,
# then the table of what differs between the presets and how each one codes its picture and
# sound. The one place to change a preset.

# The programme and what stands around it, in whole seconds. The programme starts with the
# music's first sample and ends once the credits have stood for credits_s (every preset). The
# presets with a leader put it before the programme and the black after it.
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

# Per preset: the default file's name and extension, the container, the picture's frame rate
# against the intro's (2: two intro frames become the two fields of one), whether it has the
# leader, its loudness in LUFS (-: the music as it is) and the encoders it needs.
#          file                    extension  container  fields  leader  loudness  encoders
presets="
web        tivrel-intro            mp4        mp4        1       0       -14       libx264,aac
air        tivrel-intro-air        mxf        mxf        2       1       -23       mpeg2video,pcm_s24le
broadcast  tivrel-intro-broadcast  mov        mov        1       1       -23       prores_ks,pcm_s24le
master     tivrel-intro-master     mkv        matroska   1       0       -         ffv1,flac
"

# How each preset codes its picture (an ffmpeg filter after the intro's frames), its video and
# its sound (ffmpeg's options). The frames are sRGB, whose primaries are BT.709's. The web, air
# and broadcast pictures are converted to YUV with the BT.709 matrix at TV range, and every file
# says how its colours are coded, so players show the frames' colours.
bt709="setparams=range=tv:color_primaries=bt709:color_trc=bt709:colorspace=bt709"
# 1920 x 1080 is 1.875 times the intro: each pixel is doubled, then every 16 become 15 by the
# area they cover, so every pixel becomes the same 1.875-pixel square with a blended edge at most.
to_hd="scale=2048:1152:flags=neighbor,scale=1920:1080:flags=area:out_color_matrix=bt709:out_range=tv"
declare -A preset_picture preset_video preset_audio

# veryfast: 40 % less processor than medium on the dense frames for 1 dB of PSNR.
preset_picture[web]="scale=out_color_matrix=bt709:out_range=tv,format=yuv420p,$bt709"
preset_video[web]="-c:v libx264 -preset veryfast -crf 18"
# The sound is encoded once, while it is levelled (web_sound.bash), and goes in as it is.
preset_audio[web]="-c:a copy -movflags +faststart"
web_sound_coding=(-c:a aac -b:a 192k)

# MPEG-2 4:2:2 Profile at High Level, 50 Mbit/s constant, GOPs of 12 with two B pictures,
# interlaced coding of top-field-first frames: what XDCAM HD422 servers play.
preset_picture[air]="$to_hd,format=yuv422p"
preset_video[air]="-c:v mpeg2video -profile:v 0 -level:v 2 -b:v 50M -minrate 50M -maxrate 50M
    -bufsize 17825792 -rc_init_occupancy 17825792 -g 12 -bf 2 -flags +ildct+ilme -top 1
    -intra_vlc 1 -non_linear_quant 1 -dc 10 -qmin 1 -qmax 12"
preset_audio[air]="-c:a pcm_s24le"

# Quantiser 1, the finest, in every slice: the encoder's own search for a quantiser per slice
# takes six times as long and only ever settles on the same or a coarser one.
preset_picture[broadcast]="$to_hd,format=yuv422p10le"
preset_video[broadcast]="-c:v prores_ks -profile:v hq -q:v 1 -vendor apl0"
preset_audio[broadcast]="-c:a pcm_s24le"

# FFV1's default Golomb-Rice coder: its range coder makes the dense frames 8 % smaller for a
# third more encoding time, which would take the export further over its speed aim
# (bench/README.md). FFV1 takes 8-bit RGB packed and codes it as planes; the frames reach it
# packed, so nothing reorders their bytes twice.
preset_picture[master]="format=bgr0,setparams=range=pc:color_primaries=bt709:color_trc=iec61966-2-1:colorspace=gbr"
preset_video[master]="-c:v ffv1 -level 3 -g 1 -slices 4 -slicecrc 1"
preset_audio[master]="-c:a flac"

# choose_preset: the row of the preset named in preset, in name, extension, container, fields,
# leader, target_lufs and encoders, and its coding in picture, video and audio. Asked for the
# sound alone, the file is a WAV and no encoder is needed.
choose_preset() {
    local key loudness encoder_list known=()
    while read -r key name extension container fields leader loudness encoder_list; do
        [ -n "$key" ] || continue
        known+=("$key")
        [ "$key" = "$preset" ] || continue
        target_lufs=""
        [ "$loudness" = - ] || target_lufs=$loudness
        IFS=, read -r -a encoders <<<"$encoder_list"
        picture=${preset_picture[$key]}
        read -r -d '' -a video <<<"${preset_video[$key]}" || true
        read -r -a audio <<<"${preset_audio[$key]}"
        if [ "$sound_only" = 1 ]; then
            encoders=()
            extension=wav
        fi
        return
    done <<<"$presets"
    local choices
    printf -v choices '%s, ' "${known[@]:0:${#known[@]}-1}"
    die "unknown preset '$preset': choose ${choices%, } or ${known[-1]}"
}
