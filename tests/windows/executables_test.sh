# Each Windows program is one file that needs nothing but Windows itself: its import table
# names system DLLs only (no SDL, codec, PNG, C++ runtime or thread library DLL). The intro is
# a windowed program that opens no console; the video builds are console programs.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

# DLLs that every Windows 10 and 11 has in its system folder.
system_dlls=(advapi32.dll cfgmgr32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll
             setupapi.dll shell32.dll user32.dll version.dll winmm.dll)

for case in "tivrel-intro Windows GUI" "tivrel-intro-record Windows CUI" "tivrel-intro-stream Windows CUI"; do
    read -r program subsystem <<<"$case"
    exe="$windows_build/$program.exe"
    [ -f "$exe" ] || fail "$program.exe was not built"
    headers=$(x86_64-w64-mingw32-objdump -p "$exe")
    grep -q "^Subsystem.*($subsystem)" <<<"$headers" ||
        fail "$program.exe is not a $subsystem program: $(grep '^Subsystem' <<<"$headers")"
    dlls=$(awk '/DLL Name:/ {print tolower($3)}' <<<"$headers")
    [ -n "$dlls" ] || fail "$program.exe names no DLL at all"
    for dll in $dlls; do
        [[ " ${system_dlls[*]} " == *" $dll "* ]] || fail "$program.exe needs $dll, which Windows does not have"
    done
done
echo "executables test passed"
