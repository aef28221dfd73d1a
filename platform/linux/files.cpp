#include "platform/files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

void MakeDirectory(const std::string& path) { mkdir(path.c_str(), 0777); }

// rename replaces the target in one step: a reader sees the old file or the new, never neither.
bool MoveFileOver(const std::string& from, const std::string& to, std::string& error) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    error = std::strerror(errno);
    return false;
}
