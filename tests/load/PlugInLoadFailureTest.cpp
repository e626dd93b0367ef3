// A plug-in library the host cannot use is reported with its file and the
// reason, and the host goes on without it.

#include "host/session/Application.h"
#include "host/session/ISession.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(PlugInLoadFailureTest, EachFailureNamesTheFileAndTheReason) {
    const qtest::ScratchDir scratch;
    const fs::path folder = scratch.path();
    const fs::path text = folder / "text.so";
    std::ofstream(text) << "not a library\n";
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {(folder / "missing.so").string(), "No such file or directory"},
        {text.string(), "file too short"},
        // A real library that is no plug-in.
        {"libm.so.6", "libm.so.6 exports no GetPlugIn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        qhost::ApplicationOptions options;
        options.plugins = {c.path};
        // No resources: the plug-in's own name its IDs, which are unknown without it.
        options.resourceDir = folder.string();
        qhost::Application app(options);
        ASSERT_EQ(app.StartupErrors().size(), 1u);
        const std::string& error = app.StartupErrors()[0];
        EXPECT_EQ(error.rfind("the plug-in " + c.path + " did not load: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(app.GetSession()); // the host runs on without it
    }
}

} // namespace
