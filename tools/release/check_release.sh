#!/usr/bin/env bash
# Checks the release as the channel hands it out: two runs of `setup.sh release` give the same
# bytes in every file of dist/, and the Linux program runs on a minimal Debian 11 and a minimal
# Debian 13 that hold only Mesa, Xvfb and ALSA, with the frames of this machine's own build.
#   bash tools/release/check_release.sh        (after `bash setup.sh test` has built build/)
set -euo pipefail
cd "$(dirname "$0")/../.."
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

bash setup.sh release >/dev/null
first=$(mktemp -d)
trap 'rm -rf "$first"' EXIT
cp -a dist/. "$first"
# The second release starts from nothing that the first one built.
$sudo rm -rf --one-file-system build-windows build-web build-linux/programs build-linux/libraries
bash setup.sh release >/dev/null
for file in "$first"/* dist/*; do
    name=$(basename "$file")
    cmp "$first/$name" "dist/$name" || { echo "dist/$name differs between two releases" >&2; exit 1; }
done
echo "two releases: the same bytes in all $(ls dist | wc -l) files of dist/"

for suite in bullseye trixie; do
    $sudo bash tests/release/minimal_system_test.sh "$suite" build-linux/programs build
done
