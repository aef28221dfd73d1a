# What the stream build's frames are, in its own words: width, height, pixel_format,
# frame_rate and credits_frame, in stream_format; the frame rate also in fps.

read_stream_format() {
    declare -gA stream_format
    local key value
    # A build that cannot say it would send frames instead: the first few kilobytes end it.
    while IFS='=' read -r key value; do
        stream_format[$key]=$value
    done < <("$stream" --describe 2>/dev/null | head -c 4096 | tr -d '\0') || true
    for key in width height pixel_format frame_rate credits_frame; do
        [[ "${stream_format[$key]:-}" =~ ^[0-9a-z]+$ ]] || die "$stream did not say its $key (is it the stream build?)"
    done
    fps=${stream_format[frame_rate]}
}
