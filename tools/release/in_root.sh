#!/usr/bin/env bash
# Runs a command inside a Debian root made by debian_root.sh, with the project at /src and the
# machine's /proc, /dev and /sys, in a mount namespace of its own so that nothing stays
# mounted when it ends:
#   bash tools/release/in_root.sh DIR COMMAND [ARGS...]
# Standard input, output and error, the exit code and an X server's abstract socket pass
# through. Needs root.
set -euo pipefail
root=$(realpath -- "${1:?usage: in_root.sh DIR COMMAND [ARGS...]}")
shift
project=$(realpath -- "$(dirname "$0")/../..")

exec unshare --mount --propagation private -- /bin/sh -ec '
    root=$1 project=$2
    shift 2
    mkdir -p "$root/src"
    mount --bind "$project" "$root/src"
    for dir in proc dev sys; do mount --rbind "/$dir" "$root/$dir"; done
    exec chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 "$@"
' in_root "$root" "$project" "$@"
