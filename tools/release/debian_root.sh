#!/usr/bin/env bash
# Makes a minimal Debian system in DIR (debootstrap's minbase) with the packages named, once,
# or a copy of such a system made before (BASE) with more packages:
#   bash tools/release/debian_root.sh SUITE DIR [--from BASE] [PACKAGE...]
# A root whose stamp names the same suite, base and packages is kept as it is. Needs root, as
# debootstrap does.
set -euo pipefail
usage="usage: debian_root.sh SUITE DIR [--from BASE] [PACKAGE...]"
suite=${1:?$usage}
root=$(realpath -m -- "${2:?$usage}")
shift 2
base=""
if [ "${1:-}" = --from ]; then
    base=$(realpath -- "${2:?$usage}")
    shift 2
    [ -f "$base/.tivrel-root" ] || { echo "debian_root.sh: $base is no root made here" >&2; exit 1; }
fi
packages=("$@")
stamp="$root/.tivrel-root"
wanted="$suite ${packages[*]}${base:+ from $(cat "$base/.tivrel-root")}"

[ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ] && exit 0
# Never into a file system left mounted inside by an interrupted debootstrap.
rm -rf --one-file-system "$root"
mkdir -p "$(dirname "$root")"
if [ -n "$base" ]; then
    cp -a --one-file-system "$base" "$root"
else
    echo "Making a minimal Debian $suite in $root"
    debootstrap --variant=minbase "$suite" "$root" http://deb.debian.org/debian >"$root.log" 2>&1 ||
        { tail -n 20 "$root.log" >&2; exit 1; }
fi
if [ ${#packages[@]} -gt 0 ]; then
    chroot "$root" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive chroot "$root" apt-get install -y -qq --no-install-recommends "${packages[@]}" \
        >>"$root.log" 2>&1 || { tail -n 20 "$root.log" >&2; exit 1; }
    chroot "$root" apt-get clean
fi
echo "$wanted" >"$stamp"
