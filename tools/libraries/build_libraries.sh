#!/usr/bin/env bash
# Builds the libraries the intro links statically on a system other than this one's, from
# Debian 12's own source packages at the versions pinned below, into PREFIX:
#   bash tools/libraries/build_libraries.sh windows PREFIX   with Debian's mingw-w64 (posix)
#   bash tools/libraries/build_libraries.sh linux PREFIX     with the system's own compiler, for
#                                                            programs that run on older systems
#   bash tools/libraries/build_libraries.sh fetch PREFIX     only unpack the sources, on Debian
#                                                            12, for a build on another system
# Each library is built once; a finished one leaves a stamp naming its version in PREFIX.
set -euo pipefail

usage="usage: build_libraries.sh windows|linux|fetch PREFIX"
target=${1:?$usage}
prefix=$(realpath -m -- "${2:?$usage}")
here=$(dirname "$(realpath -- "$0")")

# Source package and version, in build order (each needs the ones above it). These are the
# revisions whose every file the package mirror serves.
packages=(
  "zlib 1:1.2.13.dfsg-1"
  "libpng1.6 1.6.39-2+deb12u5"
  "libogg 1.3.5-3"
  "libvorbis 1.3.7-1"
  "libsdl2 2.26.5+dfsg-1"
)

case "$target" in
  windows)
    host=x86_64-w64-mingw32
    export CC=$host-gcc-posix CXX=$host-g++-posix AR=$host-ar RANLIB=$host-ranlib
    host_flags=(--host="$host")
    ;;
  linux)
    export CC=gcc CXX=g++
    host_flags=()
    ;;
  fetch)
    ;;
  *)
    echo "build_libraries.sh: unknown system '$target' (windows, linux or fetch)" >&2
    exit 2
    ;;
esac
# Fixed paths and no build dates, so that two builds give the same bytes. A function or datum
# of its own section each lets the program's link leave out what it never calls.
export CFLAGS="-O2 -ffunction-sections -fdata-sections -ffile-prefix-map=$prefix=."
export CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH=""
export SOURCE_DATE_EPOCH=0
jobs=$(nproc)

# apt-get source reads deb-src lines; add Debian 12's once.
ensure_source_lines() {
  local list=/etc/apt/sources.list.d/tivrel-intro-sources.sources
  [ -f "$list" ] && return
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo cp "$here/debian-sources.sources" "$list"
  $sudo apt-get update -qq
}

# Unpacked with Debian's patches applied; apt checks every file against the signed index.
fetch() {
  local package=$1 version=$2
  local upstream=${version#*:}
  upstream=${upstream%-*}
  local dir="$prefix/src/$package-$upstream"
  if [ ! -d "$dir" ]; then
    ensure_source_lines
    mkdir -p "$prefix/src"
    (cd "$prefix/src" && apt-get source -qq "$package=$version" 2>&1 | grep -v -e unsandboxed -e '^dpkg-source: info' >&2 || true)
    [ -d "$dir" ] || { echo "build_libraries.sh: could not unpack $package $version" >&2; exit 1; }
  fi
  echo "$dir"
}

configure_static() {
  ./configure --prefix="$prefix" "${host_flags[@]}" --enable-static --disable-shared "$@" >/dev/null
}

build_zlib() {
  local chost=""
  [ "$target" = windows ] && chost=$host
  CHOST=$chost CFLAGS="$CFLAGS -fPIC" ./configure --prefix="$prefix" --static >/dev/null
  make -s -j"$jobs" install >/dev/null
}

build_libpng1.6() {
  configure_static
  make -s -j"$jobs" install >/dev/null
}

build_libogg() {
  configure_static
  make -s -j"$jobs" install >/dev/null
}

build_libvorbis() {
  configure_static --disable-docs --disable-examples --disable-oggtest
  make -s -j"$jobs" install >/dev/null
}

# Only what the intro uses: a window with an OpenGL context, keys, sound, threads and timers.
# On Linux every system library is loaded when the program starts, so the program needs none
# that a desktop lacks. Linked into one program, SDL has no use for its dynamic API, which
# would keep every SDL function in the program and let an environment variable load another
# SDL library into it.
build_libsdl2() {
  # SDL takes this switch only as an edit of its source.
  grep -q '^#define SDL_DYNAMIC_API 0 /\* linked into one program \*/' src/dynapi/SDL_dynapi.h ||
    sed -i '/^#error Nope/{n;s|^#endif|#endif\n#define SDL_DYNAMIC_API 0 /* linked into one program */|}' src/dynapi/SDL_dynapi.h
  local common=(--disable-joystick --disable-haptic --disable-hidapi --disable-sensor --disable-power
                --disable-filesystem --disable-locale --disable-misc --disable-render --disable-video-vulkan
                --disable-video-opengles --disable-video-opengles1 --disable-video-opengles2)
  if [ "$target" = windows ]; then
    configure_static "${common[@]}"
  else
    configure_static "${common[@]}" --disable-video-kmsdrm \
      --enable-x11-shared --enable-wayland-shared --enable-alsa-shared --enable-pulseaudio-shared \
      --disable-jack --disable-pipewire --disable-sndio --disable-esd --disable-arts --disable-nas \
      --disable-libsamplerate --disable-libudev --disable-dbus --disable-ime --disable-ibus --disable-fcitx
  fi
  make -s -j"$jobs" install >/dev/null
  # The intro keeps its own main and says per program whether it opens a console; SDL's
  # pkg-config file would swap in SDL's main and make every program a windowed one.
  [ "$target" = windows ] && sed -i -e 's/-lmingw32 -lSDL2main //' -e 's/ -mwindows//' -e 's/ -Dmain=SDL_main//' \
    "$prefix/lib/pkgconfig/sdl2.pc"
  return 0
}

# The prefix holds static libraries only, so what a library's users link beside it (its
# private libraries) belongs on every link line.
merge_private_libraries() {
  local pc
  for pc in "$prefix"/lib/pkgconfig/*.pc; do
    awk '/^Libs.private:/ { sub(/^Libs.private:/, ""); private = private $0; next }
         /^Requires.private:/ { sub(/^Requires.private:/, ""); requires = requires $0; next }
         { lines[++n] = $0 }
         END { for (i = 1; i <= n; i++) {
                 line = lines[i]
                 if (line ~ /^Libs:/) line = line private
                 if (line ~ /^Requires:/) { line = line requires; requires = "" }
                 print line }
               if (requires != "") print "Requires:" requires }' "$pc" >"$pc.merged"
    mv "$pc.merged" "$pc"
  done
}

if [ "$target" = fetch ]; then
  for entry in "${packages[@]}"; do
    read -r package version <<<"$entry"
    fetch "$package" "$version" >/dev/null
  done
  exit 0
fi

for entry in "${packages[@]}"; do
  read -r package version <<<"$entry"
  stamp="$prefix/built/$package"
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ] && continue
  echo "Building $package $version for $target"
  dir=$(fetch "$package" "$version")
  (cd "$dir" && "build_$package")
  mkdir -p "$prefix/built"
  echo "$version" >"$stamp"
done
merge_private_libraries
