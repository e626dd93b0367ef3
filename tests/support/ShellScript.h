#pragma once
// Runs a session script through the shell, as a user does, inside a test's
// scratch folder, and reads what the shell printed. Header-only: the shell's path comes from the
// including test's QUORVANE_BINARY_DIR.

#include "support/ScratchDir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace qtest {

inline std::filesystem::path ShellPath() {
    return std::filesystem::path(QUORVANE_BINARY_DIR) / "apps" / "quorvane";
}

// The whole of a file of the folder; empty when it is missing.
inline std::string ReadScratchFile(const ScratchDir& folder, const std::string& name) {
    std::ifstream in(folder / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes `script` to `name` (s.qvs, or a path inside the folder), runs it
// from the folder as `quorvane run NAME` and answers the shell's exit status
// (-1 when it did not exit); `log` gets what it printed.
inline int RunShellScript(const ScratchDir& folder, const std::string& script, std::string& log,
                          const std::string& name = "s.qvs") {
    std::filesystem::create_directories((folder / name).parent_path());
    std::ofstream(folder / name) << script;
    const std::string command = "cd '" + folder.path().string() + "' && '" + ShellPath().string() +
                                "' run '" + name + "' >'" + folder.file("out.txt") + "' 2>&1";
    const int raw = std::system(command.c_str());
    log = ReadScratchFile(folder, "out.txt");
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The progress bars the shell reported that stopped before their end without
// a cancel: a worker that moves its bar before each item and never after the
// last leaves it one short ("progress: \"Level1\" 0..32, reached 31").
inline std::vector<std::string> BarsLeftShort(const std::string& err) {
    std::vector<std::string> shortBars;
    std::istringstream lines(err);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("progress: ", 0) != 0 || line.find(", cancelled") != std::string::npos)
            continue;
        const std::size_t range = line.rfind("\" ");
        long minimum = 0, maximum = 0, reached = 0;
        if (range == std::string::npos ||
            std::sscanf(line.c_str() + range + 2, "%ld..%ld, reached %ld", &minimum, &maximum,
                        &reached) != 3 ||
            reached != maximum)
            shortBars.push_back(line);
    }
    return shortBars;
}

} // namespace qtest
