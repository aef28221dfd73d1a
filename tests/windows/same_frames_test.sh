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
# Each stream build runs until Escape: the streams are cut after the last frame compared, by a
# head that alone holds the pipe to cmp, so that cmp sees their ends. The Linux build then ends
# on its closed pipe; in Wine the Windows one only stops writing, and is stopped here.
same=0
cmp <(exec head -c "$stream_bytes" \
          < <(cd "$work" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy exec "$linux_build/tivrel-intro-stream" 2>/dev/null)) \
    <(exec head -c "$stream_bytes" < <(cd "$work" && exec wine "$windows_build/tivrel-intro-stream.exe" 2>/dev/null)) \
    >"$work/cmp.txt" 2>&1 || same=$?
wineserver -k 2>/dev/null || true
if [ "$same" != 0 ]; then
    byte=$(grep -o 'byte [0-9]*' "$work/cmp.txt" | cut -d' ' -f2)
    [ -n "$byte" ] || fail "the two streams did not both run to frame $frames: $(cat "$work/cmp.txt")"
    fail "frame $(((byte - 1) / frame_bytes)) differs between Linux and Windows: $(cat "$work/cmp.txt")"
fi

for system in linux windows; do
    mkdir -p "$work/$system/record"
done
# A frame file left from an earlier recording is replaced, which the C library's rename cannot
# do on Windows.
echo "an older recording" >"$work/windows/record/image00005.png"
(cd "$work/linux" && exec env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$linux_build/tivrel-intro-record") \
    2>/dev/null &
pids+=($!)
(cd "$work/windows" && exec wine "$windows_build/tivrel-intro-record.exe") 2>/dev/null &
pids+=($!)
for system in linux windows; do
    wait_for_file "$work/$system/record/image00200.png" 120 "the $system record build wrote no 201 frames within 120 s"
done
for p in "${pids[@]}"; do { kill -KILL "$p" && wait "$p"; } 2>/dev/null || true; done
wineserver -k 2>/dev/null || true

compare_recorded_frames "$work/linux/record" "$work/windows/record"
[ "$compared" -ge 200 ] || fail "only $compared recorded frames could be compared"
echo "same frames test passed: the whole stream of $frames frames and $compared PNG files identical"
