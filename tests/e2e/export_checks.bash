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

# fake_build DIR COMMAND: a build directory whose stream build describes itself as the real one
# does but sends what the shell command COMMAND writes; the music decoder and the leader are
# the real ones.
fake_build() {
    mkdir -p "$1/tools/music_wav" "$1/tools/leader"
    ln -s "$music_wav" "$1/tools/music_wav/music_wav"
    ln -s "$build/tools/leader/leader_frames" "$1/tools/leader/leader_frames"
    printf '#!/bin/sh
[ "$1" != --describe ] || exec %s --describe
%s
' "$build/tivrel-intro-stream" "$2" \
        >"$1/tivrel-intro-stream"
    chmod +x "$1/tivrel-intro-stream"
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

# sound_in_step FILE GAIN_DB FRAMES [LEADER_S]: the file's first sound track, from where its
# programme starts (LEADER_S seconds in, 0 without a leader), against the music (levelled by
# GAIN_DB) shifted by -20, 0 and +20 ms, over 1.8 s at the programme's start and at its end:
# frame n shows the music at 20 n ms, so only the unshifted music matches, up to the losses of
# the sound's codec.
sound_in_step() {
    local file="$1" gain="$2" frames="$3" leader="${4:-0}" start
    [ -e "$work/music.wav" ] || "$music_wav" "$work/music.wav"
    for start in 0.1 "$(awk -v f="$frames" 'BEGIN {print f / 50 - 1.9}')"; do
        ffmpeg -v error -i "$file" -map 0:a:0 -af "atrim=start=$(awk -v s="$start" -v l="$leader" 'BEGIN {print s + l}'):duration=1.8" \
            -ac 1 -ar 44100 -y "$work/from_file.wav"
        local levels=() offset
        for offset in -0.02 0 0.02; do
            levels+=("$(ffmpeg -hide_banner -nostdin -nostats -i "$work/from_file.wav" -i "$work/music.wav" -filter_complex \
                "[1]atrim=start=$(awk -v s="$start" -v o="$offset" 'BEGIN {print s + o}'):duration=1.8,volume=${gain}dB,aformat=flt:44100:mono[music];[0]aformat=flt:44100:mono[file];[file][music]amerge=inputs=2,pan=mono|c0=c0-c1,astats=measure_perchannel=none" \
                -f null - 2>&1 | awk '/RMS level dB/ {print $NF}')")
        done
        # A quarter of the difference or less: 12 dB below both neighbours.
        awk -v e="${levels[0]}" -v s="${levels[1]}" -v l="${levels[2]}" 'BEGIN {exit !(s + 12 < e && s + 12 < l)}' ||
            fail "$file: the sound at $start s into the programme is not the music at $start s: differences ${levels[*]} dB (-20, 0, +20 ms)"
    done
}

# report_value FILE KEY: what the report beside FILE says after "KEY: ", up to the first space.
report_value() {
    sed -n "s/^$2: \([^ ,]*\).*/\1/p" "$1.txt"
}

# true_peak FILE: the true peak in dBTP of the file's first sound track, by EBU R128.
true_peak() {
    ffmpeg -hide_banner -nostdin -nostats -i "$1" -map 0:a:0 -af ebur128=peak=true -f null - 2>&1 |
        awk '/Summary:/ {s = 1} s && /^ +Peak:/ {p = $2} END {print p}'
}

# report_has FILE: the report beside FILE names each thing it must.
report_has() {
    local key
    [ -s "$1.txt" ] || fail "no report beside $1"
    for key in "format:" "picture:" "frame rate:" "duration:" "frames:" "programme:" "integrated loudness:" "loudness range:" "true peak:"; do
        grep -q "^$key" "$1.txt" || fail "the report lacks '$key': $(cat "$1.txt")"
    done
}
