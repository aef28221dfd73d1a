# Loudness by EBU R128 with ffmpeg's meter: measuring a sound, the one gain that levels it, and
# the check of the finished file's programme against its preset's norm.

# loudness FILE SOUND: "integrated-loudness loudness-range true-peak" of the sound that the
# filter graph SOUND (ending in a comma) makes of the file.
loudness() {
    # A filter graph is set up twice, so the meter's last summary is the one that counts.
    # Without -vn ffmpeg would decode the file's whole picture too, for nothing.
    ffmpeg -hide_banner -nostdin -nostats -i "$1" -filter_complex "${2}ebur128=peak=true" -vn -f null - 2>&1 |
        awk '/Summary:/ {summary = 1; i = ""} !summary {next} /^ +I:/ {i = $2} /^ +LRA:/ {r = $2} /^ +Peak:/ {p = $2}
             END {if (i == "") exit 1; print i, r, p}' ||
        die "ffmpeg could not measure the loudness of $1"
}

# level FILE: the file's true peak in peak, and in gain the one gain in dB that brings its
# loudness to target_lufs.
level() {
    local measured
    read -r measured _ peak < <(loudness "$1" "[0:a]anull,")
    gain=$(awk -v i="$measured" -v t="$target_lufs" 'BEGIN {if (i !~ /^-?[0-9.]+$/) exit 1; printf "%.2f", t - i}') ||
        die "the sound is silent: there is no loudness to bring to $target_lufs LUFS"
}

# check_finished_loudness: integrated, range and peak of the programme's sound read back from
# the finished file, which must meet its preset's norm: air and broadcast at -23 LUFS; web at
# most -14 LUFS, less where the true peak held it back.
check_finished_loudness() {
    local programme_sound within
    if [ "$preset" = air ] && [ "$sound_only" = 0 ]; then
        programme_sound="[0:a:0][0:a:1]amerge=inputs=2,"
    elif [ "$preset" = air ]; then
        programme_sound="[0:a:0]pan=stereo|c0=c0|c1=c1,"
    else
        programme_sound="[0:a:0]"
    fi
    [ "$leader" = 0 ] || programme_sound="${programme_sound}atrim=start=$leader_s:duration=$duration,"
    [[ "$programme_sound" = *, ]] || programme_sound="${programme_sound}anull,"
    read -r integrated range peak < <(loudness "$partial" "$programme_sound")
    case "$preset" in
        air|broadcast) within="i >= -23.5 && i <= -22.5 && p <= -1.0" ;;
        web) within="i <= -13.5 && p <= -1.0" ;;
        master) within=1 ;;
    esac
    awk -v i="$integrated" -v p="$peak" "BEGIN {exit !($within)}" ||
        die "the sound came out at $integrated LUFS with a true peak of $peak dBTP"
}
