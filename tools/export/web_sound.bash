# The web's sound: one gain to -14 LUFS, the streaming norm, or less where the true peak would
# rise above -1 dBTP. AAC's filtering lifts the peaks between samples again, so the true peak is
# measured on the sound as encoded: above -1 dBTP, the gain is lowered by the excess and the
# sound encoded and measured again. The sound that passes is the one the file gets.

level_for_streaming() {
    level "$work/programme.wav"
    gain=$(awk -v g="$gain" -v p="$peak" 'BEGIN {if (p + g > -1.0) g = -1.0 - p; printf "%.2f", g}')
    local attempt
    for attempt in 1 2 3; do
        levelled "${web_sound_coding[@]}" "$work/sound.m4a"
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
}

# levelled ENCODING... FILE: the programme's sound at the gain, encoded so.
levelled() {
    run_ffmpeg -i "$work/programme.wav" -af "aformat=sample_fmts=dbl,volume=${gain}dB:precision=double" "$@"
}
