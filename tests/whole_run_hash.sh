#!/usr/bin/env bash
# Hashes every frame of a whole fixed-clock run, one line per frame, so that a change that
# must not move a pixel can be checked against the run before it (manual, not in CI):
#   bash tests/whole_run_hash.sh BUILD_DIR > frames.sha256     (then diff two such files)
# The stream build draws headless on the video build's clock; FRAMES (default 11601: the
# picture at the music's start, which the stream build sends first, then the video build's
# whole timeline and 2 s of the credits) is how many frames are hashed.
set -euo pipefail

build=$(realpath -- "${1:?usage: tests/whole_run_hash.sh BUILD_DIR [FRAMES]}")
frames=${2:-11601}
frame_bytes=$((1024 * 576 * 4))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

set +o pipefail
(cd "$work" && exec env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/tivrel-intro-stream") 2>/dev/null |
    head -c $((frames * frame_bytes)) |
    split -a 5 -d -b "$frame_bytes" --filter='sha256sum | cut -c1-64' -
