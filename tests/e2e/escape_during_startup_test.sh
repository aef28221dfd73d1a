# An Escape pressed while the assets are still being prepared ends the intro at its first loop
# test: no frame is ever drawn. The video build makes that visible, since it writes a file for
# every frame.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
run_under_xvfb

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# The intro stops itself the moment its window is open (stop_at_window.c), so the Escape goes
# in while the OpenGL context and the images are still to be made, however fast they are.
# In the sanitizer build the preloaded library comes before the sanitizer's runtime.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" LD_PRELOAD="$STOP_AT_WINDOW" \
    SDL_AUDIODRIVER=dummy "$intro_record" &
pid=$!
for _ in $(seq 2000); do
    [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" = T ] && break
    kill -0 "$pid" 2>/dev/null || fail "the intro ended before its window opened"
    sleep 0.01
done
window=$(wait_for_window)
press_escape "$window"
kill -CONT "$pid"
wait_exit "$pid" 20
[ "$exit_code" = "0" ] || fail "exit code $exit_code"
frames=$(find "$work" -name 'image*.png' | wc -l)
[ "$frames" = "0" ] || fail "$frames frames were recorded before the Escape was seen"
echo "escape during start-up test passed"
