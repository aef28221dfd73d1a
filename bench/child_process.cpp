#include "bench/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// This process's environment with the two SDL drivers and the extra variables set, built
// before the fork: between fork and exec only async-signal-safe calls are allowed.
std::vector<std::string> headlessEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string variable = *entry;
        if (!variable.starts_with("SDL_VIDEODRIVER=") && !variable.starts_with("SDL_AUDIODRIVER=")) {
            variables.push_back(variable);
        }
    }
    variables.push_back("SDL_VIDEODRIVER=offscreen");
    variables.push_back("SDL_AUDIODRIVER=dummy");
    variables.insert(variables.end(), extra.begin(), extra.end());
    return variables;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

pid_t startHeadless(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& directory, const std::vector<std::string>& environment,
                    int outputFd) {
    // The child changes directory before it starts the program.
    std::vector<std::string> words{std::filesystem::absolute(program).string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = pointersTo(words);
    std::vector<std::string> variables = headlessEnvironment(environment);
    std::vector<char*> envp = pointersTo(variables);
    pid_t child = fork();
    if (child < 0) {
        std::perror("bench: fork");
        std::exit(1);
    }
    if (child == 0) {
        if (outputFd >= 0 && dup2(outputFd, STDOUT_FILENO) < 0) _exit(126);
        if (chdir(directory.c_str()) != 0) _exit(126);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    return child;
}

void stopChild(pid_t child) {
    kill(child, SIGTERM);
    waitChild(child);
}

bool childRunning(pid_t child) {
    int status = 0;
    return waitpid(child, &status, WNOHANG) == 0;
}

int waitChild(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
