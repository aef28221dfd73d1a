#!/usr/bin/env bash
# The long run: the fixed-clock intro (20 ms of timeline a frame, no music), headless, through
# its whole timeline, then SETTLE minutes on its final frame (default 12) and MINUTES more
# (default 10). Every 10 s it prints the frames presented so far and the resident memory; it
# fails when a 10 s stretch presents no frame or when the resident memory ends more than 2 MB
# above where it stood after SETTLE. The settling is malloc's: the driver's allocations for
# the final frame's mix of draws grow its arena by a few megabytes over the first 40,000 or so
# frames there, and then not at all. Takes about 3 minutes plus SETTLE plus MINUTES.
#   bash tests/long_run.sh [MINUTES [SETTLE]]
set -euo pipefail
minutes="${1:-10}"
settle="${2:-12}"
cd "$(dirname "$0")/.."
build="$PWD/build-long-run"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DINTRO_REAL_TIME_CLOCK=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target tivrel-intro-custom
cc -O2 -shared -fPIC tests/long_run_frame_counter.c -o "$build/long_run_frame_counter.so" -ldl

work=$(mktemp -d)
pid=""
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
count_file="$work/frames"
echo 0 >"$count_file"
(cd "$work" && exec env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy FRAME_COUNT_FILE="$count_file" \
    LD_PRELOAD="$build/long_run_frame_counter.so" "$build/tivrel-intro-custom") 2>"$work/stderr" &
pid=$!

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# The intro empties the file when it opens it and writes its first count at frame 30.
frames() {
    local count
    count=$(tr -d ' \n' <"$count_file")
    echo $((10#${count:-0}))
}
resident_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true; }

# The timeline ends in frame 11498 and the logo comes to rest in frame 11500.
ended_frame=11520
start=$SECONDS
while [ "$(frames)" -lt "$ended_frame" ]; do
    kill -0 "$pid" 2>/dev/null || fail "the intro ended during its timeline: $(cat "$work/stderr")"
    [ $((SECONDS - start)) -lt 900 ] || fail "frame $ended_frame not reached in 15 minutes"
    sleep 1
done
echo "timeline over after $((SECONDS - start)) s"

printf '%8s %10s %8s %10s\n' "seconds" "frames" "fps" "VmRSS kB"
first_kb=$(resident_kb)
last_frames=$(frames)
printf '%8d %10d %8s %10d\n' 0 "$last_frames" "" "$first_kb"
peak_kb=$first_kb
for ((tick = 1; tick <= (settle + minutes) * 6; tick++)); do
    sleep 10
    kill -0 "$pid" 2>/dev/null || fail "the intro ended on its final frame: $(cat "$work/stderr")"
    now_frames=$(frames)
    now_kb=$(resident_kb)
    printf '%8d %10d %8.1f %10d\n' $((tick * 10)) "$now_frames" "$(awk -v now="$now_frames" -v last="$last_frames" 'BEGIN { print (now - last) / 10 }')" "$now_kb"
    [ "$now_frames" -gt "$last_frames" ] || fail "no frame presented in the last 10 s"
    [ "$now_kb" -le "$peak_kb" ] || peak_kb=$now_kb
    last_frames=$now_frames
    if [ "$tick" -eq $((settle * 6)) ]; then
        settled_kb=$now_kb
        echo "settled after $settle min: measuring from $settled_kb kB"
    fi
done
[ ! -s "$work/stderr" ] || fail "the intro reported: $(cat "$work/stderr")"
settled_kb=${settled_kb:-$first_kb}
growth=$((now_kb - settled_kb))
echo "resident memory on the final frame: $first_kb kB at the start, $settled_kb kB after $settle min, $now_kb kB $minutes min later (peak $peak_kb kB, growth $growth kB)"
[ "$growth" -le 2048 ] || fail "resident memory grew by $growth kB"
echo "long run passed"
