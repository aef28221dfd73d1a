# The sound the file gets, in sound: the programme's sound levelled as its preset wants, and
# the gain applied in gain (none for the master, which keeps the music as it is).

make_sound() {
    # The music from its first sample, cut or padded with silence to exactly per_frame samples
    # a frame, so picture and sound stay in step to the last frame.
    local samples=$((frames * per_frame))
    run_ffmpeg -i "$work/music.wav" -af "atrim=end_sample=$samples,apad=whole_len=$samples" -c:a pcm_s16le "$work/programme.wav"
    sound="$work/sound.wav"
    gain=""
    case "$preset" in
        web) level_for_streaming ;;
        air|broadcast) level_for_broadcast ;;
        master) cp "$work/programme.wav" "$sound" ;;
    esac
    [ -z "$gain" ] || say "sound levelled by $gain dB"
}
