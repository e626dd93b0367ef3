// The frame tools as a user reaches them from a session script: the menu
// action, what it leaves in the undo history, and the text it must keep.

#include "render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

const fs::path kShell = fs::path(QUORVANE_BINARY_DIR) / "apps" / "quorvane";

class FrameToolScriptTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fs::exists(kShell)) << kShell << " is not built"; }
    // Runs the script; the exit status, with what was printed appended to `log`.
    int Run(const std::string& script, std::string& log) {
        std::ofstream(folder.Path() / "s.qvs") << script;
        const std::string out = folder.File("out.txt");
        const std::string command = "cd '" + folder.Path().string() + "' && '" + kShell.string() +
                                    "' run s.qvs >'" + out + "' 2>&1";
        const int raw = std::system(command.c_str());
        log = rtest::ReadFile(out);
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    rtest::ScratchFolder folder;
};

// A frame too small to show its first line still holds its story's text:
// the tool finds nothing empty, records no step, and the text stays.
TEST_F(FrameToolScriptTest, RemoveEmptyFramesKeepsAFrameTooSmallForItsText) {
    std::string log;
    const int status = Run("new Doc\n"
                           "frame Small 72 72 120 4 \"the text that must stay\"\n"
                           "frame Empty 72 200 120 40\n"
                           "expect steps 2\n"
                           "select items Small\n"
                           "action \"Remove Empty Frames\"\n"
                           "expect steps 2\n"
                           "expect item Small\n"
                           "expect text Small \"the text that must stay\"\n"
                           "select items Empty Small\n"
                           "action \"Remove Empty Frames\"\n"
                           "expect step \"Remove Empty Frames\"\n"
                           "expect no-item Empty\n"
                           "expect item Small\n"
                           "expect text Small \"the text that must stay\"\n",
                           log);
    EXPECT_EQ(status, 0) << log;
    EXPECT_NE(log.find("action \"Remove Empty Frames\": no undo step"), std::string::npos) << log;
}

// The copy tool on a paragraph with an anchored note frame, from the tool
// panel: the copy is made as one step "copy", and one undo gives back the
// saved document byte for byte.
TEST_F(FrameToolScriptTest, CopyingAParagraphWithAnAnchoredFrameUndoesExactly) {
    std::string log;
    const int status = Run("new Doc\n"
                           "frame Text 72 72 400 300 \"正文【旁注】续\"\n"
                           "select text Text 0 1\n"
                           "dialog open P+31\n"
                           "widget row kSelectionListWidgetID 2\n"
                           "widget click P+317\n"
                           "widget click P+352\n"
                           "widget entry P+354 2\n"
                           "widget click P+901\n"
                           "dialog cancel\n"
                           "expect text Text \"正文\xEF\xBF\xBC续\"\n"
                           "save before.qdoc\n"
                           "action \"Quorvane Tools\"\n"
                           "select text Text 0 4\n"
                           "tool copytext\n"
                           "expect step copy\n"
                           "save copied.qdoc\n"
                           "undo\n"
                           "save after.qdoc\n",
                           log);
    ASSERT_EQ(status, 0) << log;
    const std::string before = rtest::ReadFile(folder.File("before.qdoc"));
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(rtest::ReadFile(folder.File("after.qdoc")), before);
    EXPECT_GT(rtest::ReadFile(folder.File("copied.qdoc")).size(), before.size());
}

} // namespace
