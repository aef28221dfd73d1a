#!/usr/bin/env bash
# Turns the intro into a finished video in one command. The stream build draws every frame on
# the fixed clock and hands its raw pixels to ffmpeg on a pipe, so no frame touches the disk;
# it says itself what its frames are. The sound is the music exactly as the intro decodes it,
# from its first sample, in step with the picture. A preset says what ffmpeg makes of the two,
# and a short report of what was made goes next to the video.
#
# This file is the recipe, the same for every preset; each step is a piece in tools/export/,
# and tools/export/presets.bash is the table of the presets.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
for piece in messages arguments presets tools output build stream_format programme loudness leader \
    sound web_sound broadcast_sound streams checksums encode report; do
    source "$repo/tools/export/$piece.bash"
done

# What goes in: the preset, the intro's stream build and the music as the intro decodes it.
read_arguments "$@"
choose_preset
require_ffmpeg
open_output
find_executables
read_stream_format
decode_music
plan_programme

# What comes out: the sound levelled for the preset, then the file, stamped with the day and
# the intro's version, its report and, for the archive, its checksums; published together.
make_sound
date=$(date -u +%F)
version=$(git -C "$repo" describe --always --dirty 2>/dev/null || echo unknown)
if [ "$sound_only" = 1 ]; then
    cp "$sound" "$partial"
else
    encode
fi
check_finished_loudness
write_report
if [ "$preset" = master ] && [ "$sound_only" = 0 ]; then
    write_checksum_files
fi
publish
