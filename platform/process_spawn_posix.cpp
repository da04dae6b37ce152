/*
 * Starts a program with posix_spawn and hands its process id to a detached thread that waits for
 * it. That thread and the caller share one flag, which is set after the wait is over. A failed
 * start returns before any thread or flag is made.
 */
#include "platform/process_spawn.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace zanto::platform {

bool SpawnDetached(const std::string& program, const std::vector<std::string>& arguments, std::string* error,
                   EndedFlag* ended) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    // The list must end in a null pointer. Its entries borrow the caller's strings, which outlive
    // the spawn call.
    argv.push_back(nullptr);

    // The child must not inherit signals the parent blocks for itself.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

    pid_t child = 0;
    // The error number is the return value, not errno, and is what strerror gets below.
    const int result = posix_spawn(&child, program.c_str(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (result != 0) {
        if (error) {
            *error = program + ": " + std::strerror(result);
        }
        return false;
    }
    auto endedFlag = std::make_shared<std::atomic<bool>>(false);
    if (ended) {
        *ended = endedFlag;
    }
    // Captured by value, since the thread outlives this call; its share keeps the flag alive even
    // if the caller drops its own.
    std::thread([child, endedFlag] {
        int status = 0;
        // A signal may interrupt the wait without the child having ended, so EINTR waits again.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        endedFlag->store(true);
    }).detach();
    return true;
}

} // namespace zanto::platform
