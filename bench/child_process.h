// Starting the intro's executables from a benchmark: headless (SDL's offscreen video driver,
// the dummy audio driver), in a chosen working directory, ended by a signal when measured.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// Starts program with its arguments in directory, with extra "NAME=value" environment
// variables and its standard output going to outputFd when given; exits the benchmark with a
// message when it cannot fork.
pid_t startHeadless(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& directory, const std::vector<std::string>& environment = {},
                    int outputFd = -1);
// Ends the child with SIGTERM and reaps it.
void stopChild(pid_t child);
// False once the child has exited; it is then reaped.
bool childRunning(pid_t child);
// Waits for the child to exit; its exit code, or -1 when a signal ended it.
int waitChild(pid_t child);
