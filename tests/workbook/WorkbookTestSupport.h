#pragma once
// Fixtures of the workbook tests: the committed workbooks, and the generator
// run through Debian's Python for the ones made at test time.

#include <cstdio>
#include <filesystem>
#include <string>

namespace wbtest {

inline std::filesystem::path Fixture(const std::string& name) {
    return std::filesystem::path(QUORVANE_SOURCE_DIR) / "tests/workbook/fixtures" / name;
}

// Runs the generator with the arguments; its output, and its exit status in `status`.
inline std::string RunGenerator(const std::string& arguments, int& status) {
    const std::string command = "/usr/bin/python3 " QUORVANE_SOURCE_DIR
                                "/tests/workbook/fixtures/make_workbooks.py " +
                                arguments + " 2>&1";
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return "cannot run " + command;
    }
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe))
        out.append(buf, n);
    status = ::pclose(pipe);
    return out;
}

// The generator needs python3-openpyxl and python3-xlsxwriter (scripts/setup).
inline bool HasSpreadsheetModules() {
    int status = 0;
    RunGenerator("", status); // prints its usage: fails only when Python cannot start
    return std::system("/usr/bin/python3 -c 'import openpyxl, xlsxwriter' 2>/dev/null") == 0;
}

} // namespace wbtest
