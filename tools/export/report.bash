# The short plain-text report beside the file, read back from the file itself: what it is, how
# its picture and sound are coded, its timecodes and the programme's loudness.

# probe STREAM ENTRIES: the entries of the file's first stream of that kind, on one line.
probe() {
    ffprobe -v error -select_streams "$1" -show_entries "stream=$2" -of default=nw=1:nk=1 "$partial" | sed '/^$/d; /^unknown$/d' | paste -sd' '
}

write_report() {
    local report="$partial.txt"
    {
        echo "$title, $preset preset$([ "$sound_only" = 0 ] || echo ", sound only")"
        echo "file: $(basename "$output"), $(stat -c %s "$partial") bytes"
        echo "format: $(ffprobe -v error -show_entries format=format_long_name -of default=nw=1:nk=1 "$partial")"
        echo "bit rate: $(ffprobe -v error -show_entries format=bit_rate -of default=nw=1:nk=1 "$partial" |
            awk '{printf "%.1f", $1 / 1e6}') Mbit/s"
        if [ "$sound_only" = 0 ]; then
            echo "video: $(probe v codec_name) ($(probe v codec_long_name))$(probe v profile | sed 's/^./, &/')"
            # FFV1 keeps RGB as planes; its decoder hands them out packed, which is not how they are stored.
            local stored scan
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
                "$(at "$bars_s") slate, $slate_s s; $(at $((bars_s + slate_s))) clock, $clock_s s;" \
                "$(at $((bars_s + slate_s + clock_s))) black, $black_s s"
            echo "programme: $programme_tc to $programme_tc_end, $duration s"
            echo "after: $programme_tc_end black and silence, $tail_s s"
        else
            echo "programme: the whole file, $duration s"
        fi
        local tracks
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
    beside "$report" "$output.txt"
}
