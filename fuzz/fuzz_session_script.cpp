// Feeds any bytes, as a session script, to the shell's script runner in a
// session with the plug-in. A script runs or stops with its reason; it never
// crashes. Scripts that name paths outside their own folder are skipped, so
// that the fuzzer writes nowhere else.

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
#include <string>

namespace {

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
        return std::filesystem::path(name);
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    if (script.find('/') != std::string::npos || script.find("..") != std::string::npos ||
        script.find('~') != std::string::npos)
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
    return 0;
}
