#pragma once
// Session scripts run by the shell (`quorvane run`) in a child process, as a
// user runs them, with the processor time and peak resident size the
// operating system counts for the child: on a shared machine processor time
// varies far less than the wall clock. Header-only: the shell's path comes
// from the including benchmark's QUORVANE_SHELL_PATH, or QUORVANE_SHELL.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qbench {

inline const char* ShellPath() {
    const char* env = std::getenv("QUORVANE_SHELL");
    return env && *env ? env : QUORVANE_SHELL_PATH;
}

struct ShellRun {
    double seconds = 0;
    double peakMiB = 0;
    bool ok = false;
};

// One script, run in its own folder; its output and errors go to a log
// beside it.
inline ShellRun RunShellScript(const std::filesystem::path& script) {
    const std::string log = script.string() + ".log";
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (FILE* f = std::freopen(log.c_str(), "w", stdout)) (void)f;
        dup2(fileno(stdout), STDERR_FILENO);
        if (chdir(script.parent_path().c_str()) != 0) _exit(126);
        const std::string path = script.string();
        execl(ShellPath(), ShellPath(), "run", path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ShellRun r;
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return r;
    const auto cpu = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    r.seconds = cpu(usage.ru_utime) + cpu(usage.ru_stime);
    r.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

} // namespace qbench
