#!/usr/bin/env bash
# Builds the intro on a Debian or Ubuntu machine, installing what is missing first.
#   bash setup.sh run    build and run the intro (Escape quits)
#   bash setup.sh test   build and run the whole test suite headless
set -euo pipefail
cd "$(dirname "$0")"

build_packages=(build-essential cmake pkg-config libsdl2-dev libepoxy-dev libpng-dev libvorbis-dev libgtest-dev)
test_packages=(xvfb xauth xdotool x11-utils libx11-dev ffmpeg imagemagick clang libclang-rt-14-dev valgrind)

install_missing() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build -j"$(nproc)"
}

case "${1:-}" in
  run)
    install_missing "${build_packages[@]}"
    build
    ./build/tivrel-intro
    ;;
  test)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    build
    (cd build && ctest --output-on-failure -j"$(nproc)")
    ;;
  *)
    echo "usage: bash setup.sh run|test" >&2
    exit 2
    ;;
esac
