# The video build steps its clock by a fixed 20 ms, so two runs write byte-identical frame
# files. Both runs are stopped from outside after about 60 frames; the newest file of each run
# may be cut short by that, so it is left out of the comparison.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
intro_record=$(realpath "$intro_record")

work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT

for run in a b; do
    mkdir "$work/$run"
    (cd "$work/$run" && exec env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$intro_record") \
        2>"$work/$run.err" &
    pids+=($!)
done
for run in a b; do
    wait_for_file "$work/$run/record/image00060.png" 60 "run $run wrote no 61 frames within 60 s"
done
for p in "${pids[@]}"; do { kill -KILL "$p" && wait "$p"; } 2>/dev/null || true; done

compare_recorded_frames "$work/a/record" "$work/b/record"
[ "$compared" -ge 60 ] || fail "only $compared frames could be compared"
for run in a b; do
    [ ! -s "$work/$run.err" ] || fail "run $run reported: $(cat "$work/$run.err")"
done
echo "record determinism test passed: $compared frames identical"
