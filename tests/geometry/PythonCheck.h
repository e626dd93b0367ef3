#pragma once
// Running the independent Python checks of the geometry tests: the
// interpreter, whether it has the modules a check needs, and a command's output.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace geometrytest {

inline std::string Python() {
    return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

// Whether `import MODULES` works (modules separated by commas).
inline bool HasPythonModules(const std::string& modules) {
    return std::system((Python() + " -c 'import " + modules + "' 2>/dev/null").c_str()) == 0;
}

inline std::string RunCommand(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe))
        out += buffer.data();
    status = pclose(pipe);
    return out;
}

} // namespace geometrytest
