# What the environment breaks, the intro names in one line on stderr. Without a window it stops
# with exit code 1, also when stderr itself is closed; an audio driver that loads but finds no
# device leaves it running silent; the video build started in a directory that has been removed
# keeps running without its frames and counts them when it ends. Where it runs on, Escape still
# ends it with exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
run_under_xvfb
intro=$(realpath "$intro")
intro_record=$(realpath "$intro_record")

work=$(mktemp -d)
pid=""
trap '[ -z "$pid" ] || { kill -KILL "$pid" && wait "$pid"; } 2>/dev/null || true; rm -rf "$work"' EXIT

one_line_naming() {
    local what="$1" pattern="$2" lines
    lines=$(wc -l <"$work/stderr")
    [ "$lines" = "1" ] || fail "$what: expected one line on stderr, got $lines: $(head -c 600 "$work/stderr")"
    grep -q -- "$pattern" "$work/stderr" || fail "$what: the line does not say '$pattern': $(cat "$work/stderr")"
}

dead_display=170
while [ -e "/tmp/.X11-unix/X$dead_display" ] || [ -e "/tmp/.X$dead_display-lock" ]; do
    dead_display=$((dead_display + 1))
done

while IFS='|' read -r what settings pattern; do
    code=0
    # shellcheck disable=SC2086 # the settings are words on purpose
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy $settings \
        timeout 20 "$intro" 2>"$work/stderr" || code=$?
    [ "$code" = "1" ] || fail "$what: exit code $code, expected 1"
    one_line_naming "$what" "$pattern"
done <<EOF
a display that no server answers|DISPLAY=:$dead_display|no display
a video driver SDL does not know|SDL_VIDEODRIVER=no-such-video-driver|no display
a video driver without OpenGL|SDL_VIDEODRIVER=dummy|no window
EOF

code=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout 20 "$intro" 2>&- || code=$?
[ "$code" = "1" ] || fail "with stderr closed and no display: exit code $code, expected 1"

# Runs the intro until it has said what it found broken, which it does once its frames are
# under way, checks that it is still running a second later, then ends it with Escape.
run_and_escape() {
    local what="$1"
    shift
    "$@" 2>"$work/stderr" &
    pid=$!
    local window
    window=$(wait_for_window) || fail "$what: the window never showed: $(cat "$work/stderr")"
    for _ in $(seq 600); do
        [ -s "$work/stderr" ] && break
        sleep 0.1
    done
    sleep 1
    kill -0 "$pid" 2>/dev/null || fail "$what: the intro ended by itself: $(cat "$work/stderr")"
    press_escape "$window"
    wait_exit "$pid" 20
    pid=""
    [ "$exit_code" = "0" ] || fail "$what: exit code $exit_code after Escape"
}

while IFS='|' read -r what settings; do
    # shellcheck disable=SC2086
    run_and_escape "$what" env $settings "$intro"
    one_line_naming "$what" "^Tivrel: no audio output (.*): the intro runs without sound$"
    echo "$what: $(cat "$work/stderr")"
done <<EOF
an OSS device that does not exist|SDL_AUDIODRIVER=dsp AUDIODEV=$work/no-such-device
a sound server that does not answer|SDL_AUDIODRIVER=pulseaudio PULSE_SERVER=unix:$work/no-such-server
ALSA without a sound card|SDL_AUDIODRIVER=alsa ALSA_CARD=NoSuchCard
no sound card, SDL choosing the driver|ALSA_CARD=NoSuchCard PULSE_SERVER=unix:$work/no-such-server
EOF

mkdir "$work/removed"
cd "$work/removed"
rmdir "$work/removed"
what="the video build in a removed directory"
run_and_escape "$what" env SDL_AUDIODRIVER=dummy "$intro_record"
cd "$work"
# The first lost frame says why, and Escape adds the count of frames lost.
[ "$(wc -l <"$work/stderr")" = 2 ] || fail "$what: expected two lines on stderr: $(head -c 600 "$work/stderr")"
head -n 1 "$work/stderr" | grep -q "record/image00000\.png: No such file or directory" ||
    fail "$what: the first line does not name the first frame and the reason: $(cat "$work/stderr")"
tail -n 1 "$work/stderr" | grep -Eq "^Recorder: ([0-9]+) of \1 frames could not be written$" ||
    fail "$what: the last line does not count every frame as lost: $(cat "$work/stderr")"
echo "$what: $(cat "$work/stderr")"
echo "hostile environment test passed"
