// The plug-in's persistent data on the session boss survives a restart
// through the session file; a damaged session file gives a fresh session.

#include "TestObjects.h"

#include "host/object/Boss.h"
#include "host/session/ISession.h"
#include "support/ScratchDir.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace qtest;

class SessionDataTest : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove(path); }
    std::unique_ptr<qhost::Application> Start(bool services = true) {
        auto options = PluginOptions();
        options.sessionFile = path;
        options.runStartupServices = services;
        return std::make_unique<qhost::Application>(options);
    }
    static InterfacePtr<ICounter> SessionCounter(qhost::Application& app) {
        return InterfacePtr<ICounter>(app.GetSession(), IID_ICOUNTER);
    }
    qtest::ScratchDir scratch;
    std::string path = scratch.file("session.json");
};

TEST_F(SessionDataTest, SessionDataSurvivesARestart) {
    for (bool services : {true, false}) {
        SCOPED_TRACE(services ? "with start-up services" : "without start-up services");
        std::filesystem::remove(path);
        {
            auto app = Start(services);
            ASSERT_TRUE(SessionCounter(*app));
            SessionCounter(*app)->Set(17);
            // Session data lives outside every document's undo history.
            EXPECT_EQ(app->Processor().HostWritesOutsideSequence(), 0u);
        }
        ASSERT_TRUE(std::filesystem::exists(path));
        auto app = Start(services);
        EXPECT_EQ(app->SessionLoadError(), "");
        EXPECT_EQ(SessionCounter(*app)->Get(), 17);
    }
}

TEST_F(SessionDataTest, AnUnchangedSessionIsNotRewritten) {
    // Without the start-up services, which write the plug-in's default settings.
    { Start(false); }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(SessionDataTest, ADamagedSessionFileGivesAFreshSession) {
    for (const std::string& text : {std::string("{\"format\": \"quorvane-sess"),
                                    std::string(R"({"format": "quorvane-document", "version": 1,
                                       "root": 1, "objects": []})")}) {
        std::ofstream(path) << text;
        auto app = Start();
        EXPECT_NE(app->SessionLoadError(), "");
        ASSERT_TRUE(SessionCounter(*app));
        EXPECT_EQ(SessionCounter(*app)->Get(), 0);
    }
}

// A session file this session cannot read (damaged, or written by a newer
// version) stays byte for byte as it was; the reason says which, and this
// session's data is written beside it.
TEST_F(SessionDataTest, AnUnreadableSessionFileIsKeptAndTheNewOneWrittenBesideIt) {
    struct Case {
        std::string text, reason;
    };
    for (const Case& test :
         {Case{"{\"format\": \"quorvane-sess", "damaged"},
          Case{R"({"format": "quorvane-session", "version": 3, "root": 1, "objects": []})",
               "newer version"}}) {
        SCOPED_TRACE(test.reason);
        std::filesystem::remove(path + ".new");
        std::ofstream(path) << test.text;
        {
            auto app = Start();
            EXPECT_NE(app->SessionLoadError().find(test.reason), std::string::npos)
                << app->SessionLoadError();
            EXPECT_EQ(app->SessionSavePath(), path + ".new");
            SessionCounter(*app)->Set(9);
        }
        std::ifstream kept(path);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), test.text);
        // The data written beside it is a whole session file holding the change.
        std::filesystem::rename(path + ".new", path);
        auto app = Start(false);
        EXPECT_EQ(app->SessionLoadError(), "");
        EXPECT_EQ(SessionCounter(*app)->Get(), 9);
    }
    std::filesystem::remove(path + ".new");
}

TEST_F(SessionDataTest, ASessionFileWhoseRootIsNotTheSessionIsRefused) {
    {
        auto app = Start(false);
        IDocument* doc = app->NewDocument("not a session");
        ASSERT_EQ(qhost::SaveDataBaseFile(*doc->GetDocDataBase(), path, "session"), kSuccess);
    }
    auto app = Start();
    EXPECT_NE(app->SessionLoadError().find("not the session"), std::string::npos);
    EXPECT_TRUE(SessionCounter(*app));
}

} // namespace
