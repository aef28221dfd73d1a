# The Linux release programs on a minimal Debian that holds only Mesa's OpenGL driver, Xvfb and
# the ALSA library (no SDL, vorbis, PNG or epoxy package):
#   bash tests/release/minimal_system_test.sh SUITE RELEASE_BUILD_DIR LINUX_BUILD_DIR
# The intro asks for no library outside that set and no C library symbol newer than glibc
# 2.31; it starts, shows frames and ends on Escape with exit code 0; and the stream build gives
# the very bytes of this machine's own stream build over the whole run. Needs root.
set -euo pipefail
source "$(dirname "$0")/../e2e/lib.bash"
suite=${1:?usage: minimal_system_test.sh SUITE RELEASE_BUILD_DIR LINUX_BUILD_DIR}
release_build=$(realpath -- "$2")
linux_build=$(realpath -- "$3")
project=$(realpath -- "$(dirname "$0")/../..")
root="$project/build-linux/$suite-minimal"
in_root=(bash "$project/tools/release/in_root.sh" "$root")

# Inside the root the project is at /src.
release_build_inside=/src/${release_build#"$project"/}
[ "$release_build_inside" != "/src/$release_build" ] || fail "the release build must lie inside the project"

for program in tivrel-intro tivrel-intro-stream; do
    needed=$(readelf -d "$release_build/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    for library in $needed; do
        case "$library" in
            libc.so.6 | libm.so.6 | libpthread.so.0 | libdl.so.2 | librt.so.1 | ld-linux-x86-64.so.2 | libasound.so.2) ;;
            *) fail "$program needs $library, which a minimal desktop may not have" ;;
        esac
    done
    newest=$(objdump -T "$release_build/$program" | grep -o 'GLIBC_[0-9.]*' | sort -uV | tail -n 1)
    [ "$(printf '%s\n' "$newest" GLIBC_2.31 | sort -V | tail -n 1)" = GLIBC_2.31 ] ||
        fail "$program asks for $newest, newer than GLIBC_2.31"
done

source "$project/tools/release/desktop_packages.bash"
bash "$project/tools/release/debian_root.sh" "$suite" "$root" "${desktop_packages[@]}"

work=$(mktemp -d)
server=""
pids=()
trap 'for p in "${pids[@]}" $server; do { kill -KILL "$p" && wait "$p"; } 2>/dev/null || true; done; rm -rf "$work"' EXIT
mkfifo "$work/display"
"${in_root[@]}" Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
read -r -t 60 display <"$work/display" || fail "Xvfb did not start in Debian $suite: $(tail -n 3 "$work/xvfb.log")"
# This machine's X tools reach the server through its abstract socket.
export DISPLAY=":$display"

"${in_root[@]}" DISPLAY="$DISPLAY" "$release_build_inside/tivrel-intro" 2>"$work/intro.err" &
pid=$!
pids+=("$pid")
window=$(wait_for_window)
sleep 2
import -window "$window" "$work/shown.png"
spread=$(convert "$work/shown.png" -format '%[fx:standard_deviation]' info:)
awk -v s="$spread" 'BEGIN { exit !(s > 0.01) }' || fail "the window in Debian $suite shows an empty picture"
press_escape "$window"
wait_exit "$pid" 20
[ "$exit_code" = "0" ] || fail "exit code $exit_code after Escape in Debian $suite: $(cat "$work/intro.err")"

# The picture at the music's start, the whole timeline on the video clock and 2 s of credits;
# each stream build runs until Escape, so the streams are cut after the last frame compared.
frames=11601
frame_bytes=$((1024 * 576 * 4))
set +o pipefail
differs=$(cmp \
    <(cd "$work" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$linux_build/tivrel-intro-stream" 2>/dev/null |
        head -c $((frames * frame_bytes))) \
    <("${in_root[@]}" DISPLAY="$DISPLAY" SDL_AUDIODRIVER=dummy "$release_build_inside/tivrel-intro-stream" 2>/dev/null |
        head -c $((frames * frame_bytes))) 2>&1) || {
    byte=$(grep -o 'byte [0-9]*' <<<"$differs" | cut -d' ' -f2)
    [ -n "$byte" ] || fail "the two streams did not both run to frame $frames: $differs"
    fail "frame $(((byte - 1) / frame_bytes)) differs between Debian $suite and this machine: $differs"
}
set -o pipefail
echo "minimal Debian $suite test passed: the intro ran and ended on Escape, $frames streamed frames identical"
