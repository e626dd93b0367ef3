// Feeds any bytes, as the one resource file of a session's resource folder, to
// a starting session: it must start, and a file it could not use is reported
// as a start-up error, never a crash.

#include "host/session/Application.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// In the working folder, which the fuzzing run makes and removes.
const std::filesystem::path& ResourceFolder() {
    static const std::filesystem::path folder = [] {
        char name[] = "quorvane-fuzz-resources-XXXXXX";
        if (!::mkdtemp(name)) std::abort();
        return std::filesystem::path(name);
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(ResourceFolder() / "fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    qhost::ApplicationOptions options;
    options.resourceDir = ResourceFolder().string();
    options.runStartupServices = false;
    qhost::Application app(options);
    for (const auto& error : app.StartupErrors())
        if (error.empty()) __builtin_trap(); // a failure always says why
    return 0;
}
