// The two file operations the video build needs beside writing a PNG file, which Linux and
// Windows do differently: a directory made, and a finished file put in place of another.
#pragma once

#include <string>

// Makes the directory when it is missing. Says nothing when it cannot: the first file written
// into it says why.
void MakeDirectory(const std::string& path);

// Moves the file `from` to `to` in one step, replacing a file already there. On failure,
// `error` says why.
bool MoveFileOver(const std::string& from, const std::string& to, std::string& error);
