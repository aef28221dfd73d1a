// The little that the desktop systems do differently under SDL. Each system's folder beside
// this one (linux/, windows/) defines these for itself.
#pragma once

#include <cstddef>
#include <string>

// Called before SDL probes the sound devices.
void quietSoundProbe();
// Called before the OpenGL context is made: how the heap treats the driver's working memory.
void keepFreedMemory();
// The video drivers SDL may try, as a list for its hint; empty when the system has no display
// to open a window on.
std::string desktopVideoDrivers();
// Says why the program cannot go on, on standard error and wherever the system shows it to a
// viewer who has no console.
void reportFailure(const std::string& line);
// Asks for a large fresh buffer to be backed by big memory pages, where the system grants them.
void preferHugePages(const void* data, size_t bytes);
