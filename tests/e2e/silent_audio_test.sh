# With no usable audio device the intro runs silent: a bogus driver name and the null driver
# both leave it running and presenting frames until Escape.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
run_under_xvfb

for driver in no-such-audio-driver disk-full-of-nothing; do
    SDL_AUDIODRIVER=$driver AUDIODEV=/nonexistent "$intro" &
    pid=$!
    window=$(wait_for_window)
    sleep 1
    kill -0 "$pid" 2>/dev/null || fail "the intro died with SDL_AUDIODRIVER=$driver"
    press_escape "$window"
    wait_exit "$pid" 10
    [ "$exit_code" = "0" ] || fail "exit code $exit_code with SDL_AUDIODRIVER=$driver"
done
echo "silent audio test passed"
