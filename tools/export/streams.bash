# What ffmpeg makes of its two inputs, the frames on the pipe (0) and the sound (1): in graph
# the filter graph to the file's picture, [video]; in audio_maps its sound tracks; in extra the
# stamps on the file; in side_outputs what else ffmpeg writes beside it.

plan_streams() {
    # The pipe holds the slate, clock and black before the programme where there is a leader.
    input_frames=$((frames + (slate_s + clock_s + black_s) * fps * leader))
    graph="[0:v]trim=end_frame=$input_frames,$picture"
    # Stamped with the day alone, and with no random identifiers (which Matroska and MXF
    # otherwise draw for every file), so that two exports of one day are the same byte for byte.
    extra=(-fflags +bitexact -metadata "title=$title" -metadata "creation_time=${date}T00:00:00Z")
    [ "$leader" = 0 ] || around_programme_picture
    audio_maps=(-map 1:a)
    side_outputs=()
    if [ "$preset" = air ]; then
        # Four mono tracks, as playout servers take them.
        graph="${graph}[video];[1:a]channelsplit=channel_layout=4.0[a1][a2][a3][a4]"
        audio_maps=(-map '[a1]' -map '[a2]' -map '[a3]' -map '[a4]')
    elif [ "$preset" = master ]; then
        start_picture_checksums
        graph="$graph,split[video][checked]"
        side_outputs=(-map '[checked]' -c:v rawvideo -f rawvideo "$work/checked")
        # What the archive files it under.
        extra+=(-metadata "channel=$channel" -metadata "date=$date" -metadata "version=$version"
            -metadata "programme_duration=$duration s")
    else
        graph="${graph}[video]"
    fi
}
