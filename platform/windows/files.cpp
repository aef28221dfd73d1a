#include "platform/files.h"

#include <windows.h>

void MakeDirectory(const std::string& path) { CreateDirectoryA(path.c_str(), nullptr); }

// The C library's rename refuses to replace a file on Windows; MoveFileEx does, in one step.
bool MoveFileOver(const std::string& from, const std::string& to, std::string& error) {
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    char message[256] = "unknown error";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, GetLastError(), 0, message,
                   sizeof message, nullptr);
    error = message;
    // The system's text ends its sentence with a line break.
    while (!error.empty() && (error.back() == '\n' || error.back() == '\r')) error.pop_back();
    return false;
}
