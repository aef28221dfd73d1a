# Shared by the video export tests (sourced after lib.bash): where the export and the build's
# executables are, and checks on what the export made.

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
export_video="$repo/tools/export_video.sh"
intro_record=$(realpath "$intro_record")
build=$(dirname "$intro_record")
music_wav="$build/tools/music_wav/music_wav"

# probe FILE STREAM ENTRIES: the entries of the file's first video (v) or sound (a) stream, on
# one line.
probe() {
    ffprobe -v error -select_streams "$2" -count_packets -show_entries "stream=$3" -of default=nw=1:nk=1 "$1" |
        paste -sd' '
}

# run_export OUTPUT ARGUMENT...: the export with the build's executables, its messages in
# $work/log.
run_export() {
    local output="$1"
    shift
    bash "$export_video" --build "$build" --output "$output" "$@" 2>"$work/log" ||
        fail "the export $* failed: $(cat "$work/log")"
}

# expect_stream FILE STREAM ENTRIES EXPECTED: the stream's entries (in ffprobe's order) are
# those expected.
expect_stream() {
    local got
    got=$(probe "$1" "$2" "$3")
    [ "$got" = "$4" ] || fail "$(basename "$1"), stream $2: $got, expected $4"
}

# sound_in_step FILE GAIN_DB FRAMES: the file's sound against the music (levelled by GAIN_DB)
# cut at 0, 20 and 40 ms, over 1.8 s at its start and at its end: frame n shows the music at
# 20 (n + 1) ms, so only the 20 ms cut matches, up to the losses of the sound's codec.
sound_in_step() {
    local file="$1" gain="$2" frames="$3" start
    [ -e "$work/music.wav" ] || "$music_wav" "$work/music.wav"
    for start in 0.1 "$(awk -v f="$frames" 'BEGIN {print f / 50 - 1.9}')"; do
        ffmpeg -v error -i "$file" -vn -af "atrim=start=$start:duration=1.8" -ac 1 -ar 44100 -y "$work/from_file.wav"
        local levels=() offset
        for offset in 0 0.02 0.04; do
            levels+=("$(ffmpeg -hide_banner -nostdin -nostats -i "$work/from_file.wav" -i "$work/music.wav" -filter_complex \
                "[1]atrim=start=$(awk -v s="$start" -v o="$offset" 'BEGIN {print s + o}'):duration=1.8,volume=${gain}dB,aformat=flt:44100:mono[music];[0]aformat=flt:44100:mono[file];[file][music]amerge=inputs=2,pan=mono|c0=c0-c1,astats=measure_perchannel=none" \
                -f null - 2>&1 | awk '/RMS level dB/ {print $NF}')")
        done
        # A quarter of the difference or less: 12 dB below both neighbours.
        awk -v e="${levels[0]}" -v s="${levels[1]}" -v l="${levels[2]}" 'BEGIN {exit !(s + 12 < e && s + 12 < l)}' ||
            fail "$file: sound not 20 ms into the music at $start s: differences ${levels[*]} dB (0, 20, 40 ms)"
    done
}

# report_has FILE: the report beside FILE names each thing it must.
report_has() {
    local key
    [ -s "$1.txt" ] || fail "no report beside $1"
    for key in "format:" "picture:" "frame rate:" "duration:" "frames:" "integrated loudness:" "loudness range:" "true peak:"; do
        grep -q "^$key" "$1.txt" || fail "the report lacks '$key': $(cat "$1.txt")"
    done
}
