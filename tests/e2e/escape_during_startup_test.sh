# An Escape pressed while the assets are still being prepared ends the intro at its first loop
# test: no frame is ever drawn. The video build makes that visible, since it writes a file for
# every frame.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
run_under_xvfb

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
SDL_AUDIODRIVER=dummy "$intro_record" &
pid=$!
window=$(wait_for_window)
# The window shows while the OpenGL context and the images are still being made. The intro is
# held still while the key goes in, so that however fast the rest of its start-up is, the
# Escape is waiting for it before its first frame.
kill -STOP "$pid"
press_escape "$window"
kill -CONT "$pid"
wait_exit "$pid" 20
[ "$exit_code" = "0" ] || fail "exit code $exit_code"
frames=$(find "$work" -name 'image*.png' | wc -l)
[ "$frames" = "0" ] || fail "$frames frames were recorded before the Escape was seen"
echo "escape during start-up test passed"
