// Feeds any bytes to the document loader of a session with the host's and the
// plug-in's classes, as a user's document would be opened. A refusal must say
// why; a document accepted must save, load again and save to the same text,
// with the same objects.

#include "host/io/DocumentFile.h"
#include "host/session/Application.h"
#include "plugin/QuorvanePlugIn.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

qhost::Application& Session() {
    static qhost::Application* app = [] {
        qhost::ApplicationOptions options;
        options.linkedPlugins.push_back(&QuorvanePlugIn::Instance());
        options.runStartupServices = false;
        return new qhost::Application(options); // lives as long as the fuzzer
    }();
    return *app;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qhost::Application& app = Session();
    const std::string text(reinterpret_cast<const char*>(data), size);
    qhost::LoadResult loaded = qhost::ParseDataBase(text, "document", app.Model(), nullptr);
    if (!loaded.db) {
        if (loaded.error.empty()) __builtin_trap(); // a refusal always says why
        return 0;
    }
    const std::string saved = qhost::SerializeDataBase(*loaded.db, "document");
    qhost::LoadResult again = qhost::ParseDataBase(saved, "document", app.Model(), nullptr);
    if (!again.db || again.db->AllUIDs() != loaded.db->AllUIDs() ||
        qhost::SerializeDataBase(*again.db, "document") != saved)
        __builtin_trap();
    return 0;
}
