#!/usr/bin/env bash
# Times the whole video export of each preset against the programme's running time, beside
# the stream build alone drawing the programme's frames into /dev/null. Wall time, and
# processor time of everything the export ran.
#
#   bench/export_bench.sh BUILD_DIR [PRESET...]     presets: web air broadcast master (default all)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "$1")
shift
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(web air broadcast master)
work=$(mktemp -d "${TMPDIR:-/tmp}/tivrel-export-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# timed LABEL COMMAND...: one line with wall and processor seconds and the wall time's ratio
# to the intro's running time.
TIMEFORMAT="%R %U %S"
timed() {
    local label="$1" wall user system
    shift
    { time "$@" >/dev/null 2>"$work/log"; } 2>"$work/time" || { cat "$work/log" >&2; exit 1; }
    read -r wall user system <"$work/time"
    awk -v l="$label" -v w="$wall" -v u="$user" -v s="$system" -v r="$running_s" \
        'BEGIN {printf "  %-36s %7.1f s  %5.2f x real time  processor %7.1f s\n", l, w, w / r, u + s}'
}

# The programme's length, from the report of an export of its sound alone.
bash "$root/tools/export_video.sh" --preset master --sound-only --build "$build" --output "$work/sound.wav" 2>/dev/null
running_s=$(sed -n 's/^duration: \([0-9.]*\) s$/\1/p' "$work/sound.wav.txt")
frames=$(awk -v s="$running_s" 'BEGIN {printf "%d", s * 50 + 0.5}')
rm -f "$work/sound.wav" "$work/sound.wav.txt"

stream_alone() {
    (cd "$work" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/tivrel-intro-stream") |
        head -c $((frames * 1024 * 576 * 4)) >/dev/null || true
}

echo "export: the programme's $frames frames, $running_s s"
timed "stream build alone, into /dev/null" stream_alone
for preset in "${presets[@]}"; do
    timed "export --preset $preset" bash "$root/tools/export_video.sh" --preset "$preset" --build "$build" \
        --output "$work/$preset.video"
    echo "    $(sed -n 's/^file: //p' "$work/$preset.video.txt")"
    rm -f "$work/$preset.video"*
done
