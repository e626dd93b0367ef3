#pragma once
// Session scripts run by the shell (`quorvane run`) in a child process, as a
// user runs them, with the processor time and peak resident size the
// operating system counts for the child: on a shared machine processor time
// varies far less than the wall clock. Other programs run alike, for a
// yardstick's whole process. Header-only: the shell's path comes
// from the including benchmark's QUORVANE_SHELL_PATH, or QUORVANE_SHELL.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qbench {

inline const char* ShellPath() {
    const char* env = std::getenv("QUORVANE_SHELL");
    return env && *env ? env : QUORVANE_SHELL_PATH;
}

struct ShellRun {
    double seconds = 0; // processor time, user and system
    double peakMiB = 0;
    bool ok = false;
    double wallSeconds = 0; // the wall clock's
};

// A program with its arguments in a child process, in `folder` when one is
// given; its output and errors go to `log`.
inline ShellRun RunProgram(const std::vector<std::string>& argv, const std::string& log,
                           const std::filesystem::path& folder = {}) {
    std::fflush(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (FILE* f = std::freopen(log.c_str(), "w", stdout)) (void)f;
        dup2(fileno(stdout), STDERR_FILENO);
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    ShellRun r;
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return r;
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto cpu = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    r.seconds = cpu(usage.ru_utime) + cpu(usage.ru_stime);
    r.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

// One script, run in its own folder; its output and errors go to a log
// beside it.
inline ShellRun RunShellScript(const std::filesystem::path& script) {
    return RunProgram({ShellPath(), "run", script.string()}, script.string() + ".log",
                      script.parent_path());
}

} // namespace qbench
