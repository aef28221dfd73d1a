// Windows under SDL: a program started from Explorer has no console, so a failure is shown in
// a message box as well; standard output carries raw frames, so it must not translate bytes.
#include "platform/native/desktop_system.h"
#include "platform/system.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

void quietSoundProbe() {}

void keepFreedMemory() {}

std::string desktopVideoDrivers() { return "windows"; }

// Where standard error leads somewhere (a console, a file, a pipe) the line goes there alone,
// so that nothing waits for a click; a program started by double-click has no such handle.
void reportFailure(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    const HANDLE standardError = GetStdHandle(STD_ERROR_HANDLE);
    if (standardError == nullptr || standardError == INVALID_HANDLE_VALUE) {
        MessageBoxA(nullptr, line.c_str(), "Tivrel", MB_OK | MB_ICONERROR);
    }
}

void preferHugePages(const void*, size_t) {}

void PrepareFrameStream(int fd) { _setmode(fd, _O_BINARY); }
