# The sound of the air and broadcast files: 48 kHz on both channels, then one gain for the whole
# programme that brings it to -23 LUFS (no limiter or compressor touches the music), with the
# leader's tone and silences around it. Air has four channels: 1 and 2 the stereo programme,
# 3 and 4 a copy of it.

level_for_broadcast() {
    local end=$((frames * 48000 / fps))
    run_ffmpeg -i "$work/programme.wav" \
        -af "aformat=sample_fmts=dbl,aresample=48000:resampler=soxr:precision=28,pan=stereo|c0=c0|c1=c0,atrim=end_sample=$end,apad=whole_len=$end" \
        -c:a pcm_f32le "$work/unlevelled.wav"
    level "$work/unlevelled.wav"
    # A gain moves loudness and true peak alike, so the peak is known before anything is encoded.
    awk -v p="$peak" -v g="$gain" 'BEGIN {exit !(p + g <= -1.0)}' ||
        die "at $target_lufs LUFS the true peak would be $(awk -v p="$peak" -v g="$gain" 'BEGIN {print p + g}') dBTP, above -1 dBTP; the music is never limited"
    local layout=stereo channels="c0=c0|c1=c1" tone_channels="c0=c0|c1=c0"
    [ "$preset" = broadcast ] || layout=4.0 channels="c0=c0|c1=c1|c2=c0|c3=c1" tone_channels="c0=c0|c1=c0|c2=c0|c3=c0"
    run_ffmpeg -i "$work/unlevelled.wav" -filter_complex \
        "$(leader_sound "$layout" "$tone_channels" "[0:a]volume=${gain}dB:precision=double,pan=$layout|$channels")" \
        -map '[sound]' -c:a pcm_s24le "$sound"
}
