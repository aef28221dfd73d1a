#!/usr/bin/env bash
# Runs the Windows programs' tests in Wine, one after another in one fresh Wine prefix:
#   bash tests/windows/run.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR
set -uo pipefail
here=$(dirname "$(realpath -- "$0")")
windows_build=${1:?usage: run.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR}
linux_build=${2:?usage: run.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR}

prefix=$(mktemp -d)
trap 'WINEPREFIX=$prefix wineserver -k 2>/dev/null; rm -rf "$prefix"' EXIT
export TIVREL_WINE_PREFIX=$prefix
WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1
WINEPREFIX=$prefix wineserver -w

passed=0
failed=0
for test in "$here"/*_test.sh; do
    name=$(basename "$test" .sh)
    start=$SECONDS
    if bash "$test" "$windows_build" "$linux_build"; then
        passed=$((passed + 1))
        echo "PASS $name ($((SECONDS - start)) s)"
    else
        failed=$((failed + 1))
        echo "FAIL $name ($((SECONDS - start)) s)"
    fi
done
echo "windows: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
