// Feeds any bytes, as a session script, to the shell's script runner in a
// session with the plug-in. A script runs or stops with its reason; it never
// crashes or hangs. Scripts that name paths outside their own folder are
// skipped, so that the fuzzer writes nowhere else. The folder holds a pipe, a
// folder and a link to /dev/zero that scripts may open, save or render onto
// ("pipe", "folder", "zero"): each must stay what it is.
//
// Pictures are what makes a script slow: a page drawn at 2400 pixels per inch
// fills gigabytes. Scripts asking for more than kMaxResolution, and long
// scripts, are skipped, so that a run tries many inputs in its time.

#include "../apps/quorvane/ScriptCommands.h"

#include "host/session/Application.h"
#include "host/session/IDocument.h"
#include "plugin/QuorvanePlugIn.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxScriptBytes = 4096;
constexpr double kMaxResolution = 72;

bool Is(const fs::path& file, mode_t type) {
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

// A number word on a render or snapshot line above kMaxResolution (page
// numbers included: they are small in any script worth drawing).
bool AsksForALargePicture(const std::string& script) {
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string command, word;
        words >> command;
        if (command != "render" && command != "snapshot") continue;
        while (words >> word) {
            char* end = nullptr;
            const double value = std::strtod(word.c_str(), &end);
            if (end != word.c_str() && !(value <= kMaxResolution)) return true;
        }
    }
    return false;
}

qhost::Application& Session() {
    static qhost::Application* app = [] {
        qhost::ApplicationOptions options;
        options.linkedPlugins.push_back(&QuorvanePlugIn::Instance());
        return new qhost::Application(options); // lives as long as the fuzzer
    }();
    return *app;
}

// In the working folder, which the fuzzing run makes and removes.
const std::filesystem::path& ScriptFolder() {
    static const std::filesystem::path folder = [] {
        char name[] = "quorvane-fuzz-script-XXXXXX";
        if (!::mkdtemp(name)) std::abort();
        const fs::path made = fs::absolute(name);
        if (::mkfifo((made / "pipe").c_str(), 0600) != 0) std::abort();
        fs::create_directory(made / "folder");
        fs::create_symlink("/dev/zero", made / "zero");
        return made;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    if (size > kMaxScriptBytes || script.find('/') != std::string::npos ||
        script.find("..") != std::string::npos || script.find('~') != std::string::npos ||
        AsksForALargePicture(script))
        return 0;
    static const bool quiet = [] {
        std::cout.setstate(std::ios::failbit); // alerts and reports are not the point here
        std::cerr.setstate(std::ios::failbit);
        return true;
    }();
    (void)quiet;
    const std::filesystem::path path = ScriptFolder() / "fuzz.qvs";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << script;
    qhost::Application& app = Session();
    const std::string failure = qshell::RunScript(app, path);
    (void)failure;
    // A document that will not close would hold the loop for ever.
    while (IDocument* doc = app.GetFrontDocument())
        if (app.CloseDocument(doc) != kSuccess) break;
    if (!Is(ScriptFolder() / "pipe", S_IFIFO) || !Is(ScriptFolder() / "folder", S_IFDIR) ||
        !Is(ScriptFolder() / "zero", S_IFLNK))
        __builtin_trap();
    return 0;
}
