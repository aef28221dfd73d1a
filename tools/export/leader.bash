# The leader of the air and broadcast files and the black after their programme: colour bars
# with a tone on every channel, the slate, the clock and black, in silence but for the tone; its
# timecode counts so that the programme starts at programme_tc.

# slate_and_clock: the slate, the clock and the black as raw frames of the intro's on standard
# output, drawn by the leader tool in the scroller's font.
slate_and_clock() {
    "$leader_frames" "$fps" "$slate_s" "$clock_s" "$black_s" "${title^^}" \
        "CHANNEL   ${channel^^}" "DURATION  $(timecode $((frames / fields)))" "LOUDNESS  $target_lufs LUFS" \
        "DATE      $date" "START     $programme_tc"
}

# around_programme_picture: graph, which ends in the programme's picture, with the bars before
# it and black after it, the fields of two frames in one where the file is interlaced, and the
# file's first timecode in extra.
around_programme_picture() {
    local pixel_format=${picture##*format=}
    graph="$graph,tpad=stop_duration=$tail_s:color=black[programme];
        smptehdbars=size=1920x1080:rate=$fps:duration=$bars_s,format=$pixel_format,${bt709}[bars];
        [bars][programme]concat=n=2:v=1:a=0"
    [ "$fields" = 1 ] || graph="$graph,tinterlace=mode=interleave_top,setfield=tff"
    graph="$graph,$bt709"
    extra+=(-timecode "$first_tc")
}

# leader_sound LAYOUT TONE_CHANNELS PROGRAMME: a filter graph, ending in [sound], of the tone,
# silence under the slate, clock and black, the programme (the filter chain PROGRAMME) and
# silence after it, in the channel layout LAYOUT, the tone panned by TONE_CHANNELS.
leader_sound() {
    local amplitude
    amplitude=$(awk -v d="$tone_dbfs" 'BEGIN {printf "%.9f", 10 ^ (d / 20)}')
    echo "aevalsrc=exprs=$amplitude*sin(2*PI*$tone_hz*t):s=48000:d=$bars_s,pan=$1|$2[tone];
        anullsrc=r=48000:cl=$1,atrim=end_sample=$(((leader_s - bars_s) * 48000))[gap];
        $3[programme];
        anullsrc=r=48000:cl=$1,atrim=end_sample=$((tail_s * 48000))[tail];
        [tone][gap][programme][tail]concat=n=4:v=0:a=1[sound]"
}
