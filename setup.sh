#!/usr/bin/env bash
# Builds the intro on a Debian or Ubuntu machine, installing what is missing first.
#   bash setup.sh run    build and run the intro (Escape quits)
#   bash setup.sh test   build and run the whole test suite headless, the page in headless
#                        Chromium and the Windows programs in Wine too, the Linux release
#                        programs on a minimal Debian 11, then again under the address and
#                        undefined-behaviour sanitizers, then fuzz the decoders
#   bash setup.sh web    build the intro as a web page into build-web/ and serve it on
#                        http://localhost:8000/ until Ctrl+C
#   bash setup.sh windows  cross-build the Windows programs into build-windows/
#   bash setup.sh release  build the Windows, Linux and web programs and gather them in dist/
set -euo pipefail
cd "$(dirname "$0")"

build_packages=(build-essential cmake pkg-config libsdl2-dev libasound2-dev libgl-dev libpng-dev libvorbis-dev libgtest-dev)
web_packages=(cmake emscripten node-acorn python3)
windows_packages=(cmake pkg-config make g++-mingw-w64-x86-64-posix dpkg-dev)
release_packages=("${windows_packages[@]}" "${web_packages[@]}" debootstrap binutils)
test_packages=(xvfb xdotool x11-utils libx11-dev libgl1-mesa-dri ffmpeg mediainfo git imagemagick clang libclang-rt-14-dev valgrind
               "${release_packages[@]}" nodejs chromium wine wine64)

# Installing packages and making a Debian system to build in need root.
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

install_missing() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build -j"$(nproc)"
}

# The page with Debian's Emscripten, whose JavaScript optimiser finds Debian's acorn through
# NODE_PATH.
build_web() {
  NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-web/cmake -DCMAKE_BUILD_TYPE=Release \
    -DINTRO_PAGE_DIR="$PWD/build-web" >/dev/null
  NODE_PATH=/usr/share/nodejs cmake --build build-web/cmake -j"$(nproc)"
}

# The Windows programs with mingw-w64, against libraries built from Debian's source packages.
build_windows() {
  bash tools/libraries/build_libraries.sh windows build-windows/libraries
  cmake -S . -B build-windows -DCMAKE_BUILD_TYPE=Release -DINTRO_LIBRARIES="$PWD/build-windows/libraries" \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/platform/windows/mingw_toolchain.cmake" >/dev/null
  cmake --build build-windows -j"$(nproc)"
}

# The Windows programs in Wine against the Linux build's frames.
windows_test() {
  build_windows
  bash tests/windows/run.sh build-windows build
}

# Debian 11 builds the Linux release programs, which must then run on a Debian 11 that has
# nothing but Mesa, Xvfb and ALSA.
linux_release_test() {
  $sudo bash tools/release/build_linux.sh
  $sudo bash tests/release/minimal_system_test.sh bullseye build-linux/programs build
}

# The page in headless Chromium against the native video build's frames, on a touch screen and
# embedded in an article, and its pace on displays of the usual refresh rates; its index.html
# with the published address.
web_test() {
  build_web
  TIVREL_PAGE="$PWD/build-web" TIVREL_STREAM="$PWD/build/tivrel-intro-stream" \
    node --test tests/web/browser_test.mjs tests/web/start_words_and_controls_test.mjs tests/web/embed_test.mjs \
      tests/web/cadence_test.mjs tests/web/page_address_test.mjs
}

# The suite again with AddressSanitizer and UndefinedBehaviorSanitizer. The music generator's
# byte-for-byte check is left to the plain build: it reruns the whole generator for one cmp.
# A report counts even where its test passed anyway (a child process, a run stopped by kill).
sanitize_test() {
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DINTRO_SANITIZE=ON >/dev/null
  cmake --build build-sanitize -j"$(nproc)"
  (cd build-sanitize &&
    ASAN_OPTIONS=detect_stack_use_after_return=1:strict_init_order=1 \
    LSAN_OPTIONS=suppressions="$PWD/../tests/lsan_suppressions.txt":print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j"$(nproc)" -E '^music_reproduces_committed_file$')
  if grep -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' build-sanitize/Testing/Temporary/LastTest.log; then
    echo "The sanitizers reported the errors above" >&2
    exit 1
  fi
}

case "${1:-}" in
  run)
    install_missing "${build_packages[@]}"
    build
    ./build/tivrel-intro
    ;;
  test)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    bash tests/check_tool_packages.sh "${build_packages[@]}" "${test_packages[@]}"
    build
    (cd build && ctest --output-on-failure -j"$(nproc)")
    web_test
    windows_test
    linux_release_test
    sanitize_test
    bash tests/fuzz/run.sh 25
    ;;
  windows)
    install_missing "${windows_packages[@]}"
    build_windows
    ;;
  release)
    install_missing "${release_packages[@]}"
    build_windows
    build_web
    $sudo bash tools/release/build_linux.sh
    bash tools/release/make_release.sh
    ;;
  web)
    install_missing "${web_packages[@]}"
    build_web
    echo "The intro is served on http://localhost:8000/ (Ctrl+C stops)"
    python3 -m http.server 8000 --bind 127.0.0.1 --directory build-web >/dev/null
    ;;
  *)
    echo "usage: bash setup.sh run|test|web|windows|release" >&2
    exit 2
    ;;
esac
