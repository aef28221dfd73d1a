# The Windows video builds in Wine draw the very frames of the Linux ones: the stream build's
# whole run byte for byte, and the record build's PNG files for the first few seconds.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
run_under_xvfb
work=$(mktemp -d)
pids=()
trap_wine_exit 'for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null || true; done; rm -rf "$work"'

# The picture at the music's start, the whole timeline on the video clock and 2 s of credits.
frames=11601
frame_bytes=$((1024 * 576 * 4))
stream_bytes=$((frames * frame_bytes))
# Each stream build runs until Escape: the stream is cut after the last frame compared, and
# both are stopped when the script ends.
set +o pipefail
differs=$(cmp \
    <(cd "$work" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$linux_build/tivrel-intro-stream" 2>/dev/null |
        head -c "$stream_bytes") \
    <(cd "$work" && wine "$windows_build/tivrel-intro-stream.exe" 2>/dev/null | head -c "$stream_bytes") 2>&1) || {
    byte=$(grep -o 'byte [0-9]*' <<<"$differs" | cut -d' ' -f2)
    [ -n "$byte" ] || fail "the two streams did not both run to frame $frames: $differs"
    fail "frame $(((byte - 1) / frame_bytes)) differs between Linux and Windows: $differs"
}
set -o pipefail

for system in linux windows; do
    mkdir "$work/$system"
done
(cd "$work/linux" && exec env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$linux_build/tivrel-intro-record") \
    2>/dev/null &
pids+=($!)
(cd "$work/windows" && exec wine "$windows_build/tivrel-intro-record.exe") 2>/dev/null &
pids+=($!)
for system in linux windows; do
    for _ in $(seq 1200); do
        [ -e "$work/$system/record/image00200.png" ] && break
        sleep 0.1
    done
    [ -e "$work/$system/record/image00200.png" ] || fail "the $system record build wrote no 201 frames within 120 s"
done
for p in "${pids[@]}"; do { kill -KILL "$p" && wait "$p"; } 2>/dev/null || true; done
wineserver -k 2>/dev/null || true

compare_recorded_frames "$work/linux/record" "$work/windows/record"
[ "$compared" -ge 200 ] || fail "only $compared recorded frames could be compared"
echo "same frames test passed: the whole stream of $frames frames and $compared PNG files identical"
