# The programme: every frame until the music has ended and the credits have stood for
# credits_s, or the frames asked for. Frame n shows the intro at n / fps seconds, with the
# music's sample n * per_frame. And its timecodes, at the file's own frame rate.

# decode_music: the music as the intro decodes it in $work/music.wav, per_frame samples a frame.
decode_music() {
    "$music_wav" "$work/music.wav" || die "the music could not be decoded"
    read -r music_rate music_samples < <(ffprobe -v error -select_streams a -show_entries stream=sample_rate,duration_ts \
        -of csv=p=0 "$work/music.wav" | tr ',' ' ')
    [ $((music_rate % fps)) = 0 ] || die "the music's $music_rate samples a second do not divide into $fps frames"
    per_frame=$((music_rate / fps))
}

# plan_programme: frames, duration, out_fps, and the timecodes of the leader and programme.
plan_programme() {
    if [ -z "$frames" ]; then
        frames=$((stream_format[credits_frame] + credits_s * fps))
        local music_frames=$(((music_samples + per_frame - 1) / per_frame))
        [ "$frames" -ge "$music_frames" ] || frames=$music_frames
    fi
    # Fields come in pairs: an odd last frame would have no partner.
    frames=$(((frames + fields - 1) / fields * fields))
    duration=$(seconds "$frames")
    out_fps=$((fps / fields))
    local hh mm ss ff
    IFS=: read -r hh mm ss ff <<<"$programme_tc"
    programme_start=$(((10#$hh * 3600 + 10#$mm * 60 + 10#$ss) * out_fps + 10#$ff))
    leader_s=$((bars_s + slate_s + clock_s + black_s))
    first_tc=$(timecode $((programme_start - leader_s * out_fps)))
    programme_tc_end=$(timecode $((programme_start + frames / fields)))
}

# seconds FRAMES: that many intro frames in seconds, to the hundredth.
seconds() {
    printf '%d.%02d' $(($1 / fps)) $(($1 % fps * 100 / fps))
}

# timecode FRAME: the timecode of that frame of the file.
timecode() {
    local f=$1
    printf '%02d:%02d:%02d:%02d' $((f / out_fps / 3600)) $((f / out_fps / 60 % 60)) $((f / out_fps % 60)) $((f % out_fps))
}

# at SECONDS: the timecode of that moment of the leader.
at() {
    timecode $((programme_start + ($1 - leader_s) * out_fps))
}
