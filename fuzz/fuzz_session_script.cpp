// Feeds any bytes, as a session script, to the shell's script runner in a
// session with the plug-in. A script runs or stops with its reason; it never
// crashes or hangs. Scripts that name paths outside their own folder are
// skipped, so that the fuzzer writes nowhere else. The folder holds a pipe, a
// folder and a link to /dev/zero that scripts may open, save or render onto
// ("pipe", "folder", "zero"): each must stay what it is.
//
// Pictures are what makes a script slow: a page drawn and compressed at 144
// pixels per inch takes longer than the rest of a script, and one at 2400
// fills gigabytes. Every render and snapshot line is drawn at
// kFuzzResolution instead, and long scripts are skipped, so that a run tries
// many inputs in its time.

#include "../apps/quorvane/ScriptCommands.h"
#include "../apps/quorvane/ScriptLexer.h"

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
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxScriptBytes = 4096;
constexpr const char* kFuzzResolution = "9";

bool Is(const fs::path& file, mode_t type) {
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

std::string Quoted(const std::string& word) {
    std::string out = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') out += '\\';
        out += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return out + "\"";
}

// render PATH [PAGE] [RESOLUTION] [screen] and snapshot NAME PATH
// [RESOLUTION], drawn at kFuzzResolution; other lines as they are.
std::string WithSmallPictures(const std::string& script) {
    std::istringstream lines(script);
    std::string out, line;
    while (std::getline(lines, line)) {
        std::string error;
        const auto words = qshell::SplitScriptLine(line, error);
        const bool render = words && !words->empty() && words->front() == "render";
        const bool snapshot = words && !words->empty() && words->front() == "snapshot";
        if (!render && !snapshot) {
            out += line + "\n";
            continue;
        }
        std::vector<std::string> w = *words;
        const bool screen = render && w.size() > 2 && w.back() == "screen";
        if (screen) w.pop_back();
        const std::size_t keep = 3; // render PATH PAGE, or snapshot NAME PATH
        if (w.size() > keep) w.resize(keep);
        if (render && w.size() < 3) w.push_back("1");
        if (w.size() == keep) w.push_back(kFuzzResolution);
        if (screen) w.push_back("screen");
        for (const std::string& word : w)
            out += Quoted(word) + " ";
        out += "\n";
    }
    return out;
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
        script.find("..") != std::string::npos || script.find('~') != std::string::npos)
        return 0;
    static const bool quiet = [] {
        std::cout.setstate(std::ios::failbit); // alerts and reports are not the point here
        std::cerr.setstate(std::ios::failbit);
        return true;
    }();
    (void)quiet;
    const std::filesystem::path path = ScriptFolder() / "fuzz.qvs";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << WithSmallPictures(script);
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
