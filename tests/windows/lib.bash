# Shared by the Windows programs' tests: each runs under its own Xvfb, in Wine with Mesa's
# software OpenGL, against the Windows build ($1) and the Linux build it must match ($2).
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.bash"
windows_build=$(realpath -- "$1")
linux_build=$(realpath -- "$2")

# One Wine prefix for the whole run (run.sh makes it); Wine's .NET and browser installers are
# never offered, and Wine's own diagnostics stay out of the programs' stderr.
export WINEPREFIX="${TIVREL_WINE_PREFIX:?run the Windows tests through tests/windows/run.sh}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine's own sound drivers, turned off where a test wants no sound or none of their reports.
wine_without_sound="winealsa.drv,winepulse.drv,wineoss.drv=d"

# Wine keeps a desktop process per prefix connected to the display it started on; this
# script's Xvfb goes away with it, so the next script must start a fresh one.
trap_wine_exit() {
    trap 'wineserver -k 2>/dev/null || true; '"${1:-}" EXIT
}
