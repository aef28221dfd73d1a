#!/usr/bin/env bash
# Makes a minimal Debian system in DIR (debootstrap's minbase) with the packages named, once:
#   bash tools/release/debian_root.sh SUITE DIR [PACKAGE...]
# A root whose stamp lists the same suite and packages is kept as it is. Needs root, as
# debootstrap does.
set -euo pipefail
suite=${1:?usage: debian_root.sh SUITE DIR [PACKAGE...]}
root=$(realpath -m -- "${2:?usage: debian_root.sh SUITE DIR [PACKAGE...]}")
shift 2
packages=("$@")
stamp="$root/.tivrel-root"
wanted="$suite ${packages[*]}"

[ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ] && exit 0
# Never into a file system left mounted inside by an interrupted debootstrap.
rm -rf --one-file-system "$root"
echo "Making a minimal Debian $suite in $root"
debootstrap --variant=minbase "$suite" "$root" http://deb.debian.org/debian >"$root.log" 2>&1 ||
    { tail -n 20 "$root.log" >&2; exit 1; }
if [ ${#packages[@]} -gt 0 ]; then
    chroot "$root" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive chroot "$root" apt-get install -y -qq --no-install-recommends "${packages[@]}" \
        >>"$root.log" 2>&1 || { tail -n 20 "$root.log" >&2; exit 1; }
    chroot "$root" apt-get clean
fi
echo "$wanted" >"$stamp"
