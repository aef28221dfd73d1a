# The encoding: the stream build's frames (after the leader's, where there is one) piped into
# ffmpeg with the sound, as plan_streams says, with its progress shown as it goes; then the
# check that every frame reached the file, out_frames of them.

encode() {
    out_frames=$(((frames + (leader_s + tail_s) * fps * leader) / fields))
    plan_streams
    say "encoding $frames frames ($duration s) as $preset into $output"
    set +e
    frames_in 2>"$work/intro.log" |
        ffmpeg -hide_banner -nostdin -loglevel error -y \
            -f rawvideo -pixel_format "${stream_format[pixel_format]}" \
            -video_size "${stream_format[width]}x${stream_format[height]}" -framerate "$fps" -i pipe:0 \
            -i "$sound" -filter_complex "$graph" -map '[video]' "${audio_maps[@]}" \
            "${video[@]}" "${audio[@]}" "${extra[@]}" -progress pipe:1 -nostats -f "$container" "$partial" "${side_outputs[@]}" \
            2>"$work/ffmpeg.log" |
        show_progress
    local encoded=${PIPESTATUS[1]}
    set -e
    [ "$encoded" = 0 ] || die "ffmpeg failed: $(tail -n 5 "$work/ffmpeg.log")"
    if [ -n "$checker" ]; then
        finish_picture_checksums
    fi
    local got
    got=$(ffprobe -v error -select_streams v -count_packets -show_entries stream=nb_read_packets -of default=nw=1:nk=1 "$partial")
    [ "$got" = "$out_frames" ] ||
        die "only ${got:-0} of $out_frames frames reached the video$([ ! -s "$work/intro.log" ] || printf '; the stream build said:\n%s' "$(tail -n 5 "$work/intro.log")")"
}

# frames_in: the frames on the pipe. It runs until it is stopped: once ffmpeg has its frames
# and leaves, the next frame the stream build writes ends it (SIGPIPE).
frames_in() {
    cd "$work"
    if [ "$leader" = 1 ]; then
        slate_and_clock || exit
    fi
    exec env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$stream"
}

# show_progress: ffmpeg's progress, which it reports every half second, as frames done.
show_progress() {
    local key value done=0
    while IFS='=' read -r key value; do
        [ "$key" = frame ] && [ "$value" != "$done" ] || continue
        done=$value
        printf '\rexport_video.sh: frame %d of %d (%d%%)' "$done" "$out_frames" $((done * 100 / out_frames)) >&2
    done
    echo >&2
}
