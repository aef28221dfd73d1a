#!/usr/bin/env bash
# Gathers what the channel hands out into dist/: the Windows and Linux programs, the page that
# plays offline, a note on how to start them, their checksums, and all of it in one zip. Each
# program must be built first (setup.sh release does both).
#   bash tools/release/make_release.sh
set -euo pipefail
cd "$(dirname "$0")/../.."

files=(tivrel-intro.exe tivrel-intro tivrel-intro.html README.txt)
max_program_bytes=$((5 * 1024 * 1024))
max_zip_bytes=$((12 * 1024 * 1024))

# The note repeats the credits as the intro shows them: a change there must reach it.
while read -r credit; do
    grep -qxF -- "$credit" tools/release/README.txt ||
        { echo "tools/release/README.txt lacks the intro's credit line \"$credit\"" >&2; exit 1; }
done < <(sed -n 's/^ *{"\([^"]*\)", [0-9]*, [0-9]*},$/\1/p' text/countdown.h)

rm -rf dist
mkdir dist
install -m 0644 build-windows/tivrel-intro.exe dist/tivrel-intro.exe
install -m 0755 build-linux/programs/tivrel-intro dist/tivrel-intro
install -m 0644 build-web/tivrel-intro.html dist/tivrel-intro.html
install -m 0644 tools/release/README.txt dist/README.txt
(cd dist && sha256sum "${files[@]}" >SHA256SUMS)
python3 tools/release/zip_release.py dist/tivrel-intro.zip tivrel-intro "${files[@]/#/dist/}" dist/SHA256SUMS

for program in tivrel-intro.exe tivrel-intro; do
    size=$(stat -c %s "dist/$program")
    [ "$size" -le "$max_program_bytes" ] || { echo "dist/$program is $size bytes, over 5 MB" >&2; exit 1; }
done
size=$(stat -c %s dist/tivrel-intro.zip)
[ "$size" -le "$max_zip_bytes" ] || { echo "dist/tivrel-intro.zip is $size bytes, over 12 MB" >&2; exit 1; }
ls -l dist
