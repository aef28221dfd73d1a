#!/usr/bin/env bash
# Builds the Linux release programs into build-linux/: in a minimal Debian 11, so that they ask
# for nothing newer than its C library (glibc 2.31), with its g++ 10, against SDL and the rest
# built there from Debian 12's source packages and linked in. Needs root (debootstrap, chroot).
#   bash tools/release/build_linux.sh
set -euo pipefail
cd "$(dirname "$0")/../.."

# The compiler and the headers SDL is built against; SDL loads each library when it starts.
build_root_packages=(g++ make cmake pkg-config libgl-dev libegl-dev libasound2-dev libpulse-dev
                     libx11-dev libxext-dev libxrandr-dev libxcursor-dev libxi-dev libxfixes-dev libxss-dev
                     libxkbcommon-dev libwayland-dev wayland-protocols)
# Built on the minimal system the programs are then checked on, which saves making a second.
source tools/release/desktop_packages.bash
bash tools/release/debian_root.sh bullseye build-linux/bullseye-minimal "${desktop_packages[@]}"
bash tools/release/debian_root.sh bullseye build-linux/debian11 --from build-linux/bullseye-minimal "${build_root_packages[@]}"
# The sources come from this system's Debian 12 source packages; Debian 11 only builds them.
bash tools/libraries/build_libraries.sh fetch build-linux/libraries
bash tools/release/in_root.sh build-linux/debian11 /bin/sh -ec '
    cd /src
    bash tools/libraries/build_libraries.sh linux build-linux/libraries
    cmake -S . -B build-linux/programs -DCMAKE_BUILD_TYPE=Release -DINTRO_LIBRARIES=/src/build-linux/libraries \
        -DCMAKE_TOOLCHAIN_FILE=/src/platform/linux/release_toolchain.cmake >/dev/null
    cmake --build build-linux/programs -j"$(nproc)"
'
