#!/usr/bin/env bash
# valgrind's memcheck over a short run of the intro as shipped, under a private Xvfb with the
# silent audio driver: start-up with the whole music decode, SECONDS of frames (default 60)
# with the mixer running beside them, then Escape. Fails on any memory error and on memory
# definitely lost, apart from the system libraries' own reports in tests/valgrind.supp. Blocks
# possibly lost are listed in the log (Mesa's compiled shaders hold pointers into their
# middle) but do not fail the run; memory still reachable at exit is kept on purpose.
# Takes a few minutes: everything runs about fifty times slower under memcheck.
#   bash tests/memcheck.sh [SECONDS]
set -euo pipefail
seconds="${1:-60}"
cd "$(dirname "$0")/.."
build="$PWD/build-memcheck"

if [ -z "${MEMCHECK_UNDER_XVFB:-}" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j"$(nproc)" --target tivrel-intro
    MEMCHECK_UNDER_XVFB=1 exec bash tests/with_xvfb.sh bash "$PWD/tests/memcheck.sh" "$seconds"
fi

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

log="$build/memcheck.log"
SDL_AUDIODRIVER=dummy valgrind --error-exitcode=99 --errors-for-leak-kinds=definite --leak-check=full \
    --show-leak-kinds=definite,possible --num-callers=30 --suppressions=tests/valgrind.supp \
    --log-file="$log" "$build/tivrel-intro" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window_picture() { import -window "$window" rgb:- 2>/dev/null | md5sum; }
window_is_black() { [ "$(import -window "$window" -format '%[fx:maxima]' info: 2>/dev/null)" = "0" ]; }

window=""
for _ in $(seq 1200); do
    window=$(xdotool search --onlyvisible --name '^Tivrel$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    sleep 0.5
done
[ -n "$window" ] || fail "no window after 10 minutes"
# The window stays black until the first frame is presented; every frame draws the logo.
for _ in $(seq 1200); do
    window_is_black || break
    sleep 0.5
done
! window_is_black || fail "no frame presented after 10 minutes"
first_picture=$(window_picture)
sleep "$seconds"
kill -0 "$pid" 2>/dev/null || fail "the intro ended by itself; see $log"
[ "$(window_picture)" != "$first_picture" ] || fail "the picture did not change in $seconds s"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers Escape
code=0
wait "$pid" || code=$?
grep -E '^==[0-9]+== +(definitely lost|indirectly lost|possibly lost|ERROR SUMMARY):' "$log"
[ "$code" = "0" ] || fail "exit code $code under memcheck; see $log"
echo "memcheck passed"
