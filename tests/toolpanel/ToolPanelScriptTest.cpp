// examples/tool-panel.qvs run by the shell: the tool panel opened from the
// menu, two tool buttons clicked, its expect lines checked, the page drawn.

#include "render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Runs the built shell as a process of its own and judges it by exit status, printed lines and
// pictures. The script is copied to a scratch folder and run from there, so what it writes under
// out/ lands in that folder.
TEST(ToolPanelScriptTest, TheExampleClicksLinkAndClearSpaceAndDrawsTheResult) {
    const fs::path shell = fs::path(QUORVANE_BINARY_DIR) / "apps" / "quorvane";
    ASSERT_TRUE(fs::exists(shell)) << shell << " is not built";
    rtest::ScratchFolder folder;
    fs::copy_file(fs::path(QUORVANE_SOURCE_DIR) / "examples" / "tool-panel.qvs",
                  folder.Path() / "tool-panel.qvs");
    const std::string out = folder.File("stdout.txt"), err = folder.File("stderr.txt");
    const std::string command = "cd '" + folder.Path().string() + "' && '" + shell.string() +
                                "' run tool-panel.qvs >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    // The exit status has a meaning only for a process that ended normally, so this has to be
    // asked first.
    ASSERT_TRUE(WIFEXITED(raw));
    ASSERT_EQ(WEXITSTATUS(raw), 0) << rtest::ReadFile(err);
    const std::string printed = rtest::ReadFile(out);
    EXPECT_NE(printed.find("tool \"Link TextFrames\": undo step \"Link TextFrames\""),
              std::string::npos)
        << printed;
    // The script clicks this tool twice: the plain click must report an undo step and the
    // Alt-click none, so both lines have to appear.
    EXPECT_NE(printed.find("tool \"Clear Space\": undo step \"Clear Space\""), std::string::npos);
    EXPECT_NE(printed.find("tool \"Clear Space\": no undo step"), std::string::npos)
        << "the Alt-click";

    // The trimmed text starts at the frames' left edge (72 pt, 144 px).
    rtest::PngImage before(folder.File("out/tool-panel-before.png"));
    rtest::PngImage after(folder.File("out/tool-panel.png"));
    ASSERT_TRUE(before.Ok() && after.Ok());
    // The strip is 6 pixels wide, 3 points from the frame's left edge. Leading spaces leave it
    // blank, and after trimming the first letter reaches into it.
    EXPECT_EQ(before.InkIn(144, 200, 150, 240), 0) << "padding before the text";
    EXPECT_GT(after.InkIn(144, 200, 150, 240), 10) << "the first glyph at the left edge";
    EXPECT_GT(after.InkIn(144, 400, 400, 440), 200) << "the second paragraph in the lower frame";
}

TEST(ToolPanelScriptTest, AToolClickWithoutTheToolPanelOpenFailsTheStep) {
    const fs::path shell = fs::path(QUORVANE_BINARY_DIR) / "apps" / "quorvane";
    rtest::ScratchFolder folder;
    {
        // The inner block closes the stream, so the script is fully written before the shell reads
        // it.
        std::ofstream script(folder.Path() / "s.qvs");
        script << "new doc\ntool \"Clear Space\"\n";
    }
    const std::string err = folder.File("stderr.txt");
    const std::string command = "cd '" + folder.Path().string() + "' && '" + shell.string() +
                                "' run s.qvs >/dev/null 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    // The script makes a document but opens no tool panel, so the tool line must end the run with
    // status 1 and give its reason on the error output.
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_NE(rtest::ReadFile(err).find("the tool panel is not open"), std::string::npos);
}

} // namespace
