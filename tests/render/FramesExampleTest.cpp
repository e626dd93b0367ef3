// The frame tools' example, run through the shell: its checks hold, and its
// pictures show the page as on screen, so that linked frames show the thread
// between them and unlinked ones do not.

#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

TEST(FramesExampleTest, PicturesShowFrameEdgesAndTheThreadWhileLinked) {
    const fs::path shell = fs::path(QUORVANE_BINARY_DIR) / "apps" / "quorvane";
    ASSERT_TRUE(fs::exists(shell)) << shell << " is not built";
    rtest::ScratchFolder folder;
    fs::copy_file(fs::path(QUORVANE_SOURCE_DIR) / "examples" / "frames.qvs",
                  folder.Path() / "frames.qvs");
    const std::string command = "cd '" + folder.Path().string() + "' && '" + shell.string() +
                                "' run frames.qvs >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << rtest::ReadFile(folder.File("err.txt"));

    // 144 pixels per inch. The first frame's out port is at (312, 110), the
    // second's in port at (72, 260): the thread crosses (192, 185).
    auto thread = [&](const char* name) {
        rtest::PngImage page(folder.File(std::string("out/") + name));
        EXPECT_TRUE(page.Ok()) << name;
        return page.InkIn(2 * 186, 2 * 179, 2 * 198, 2 * 191);
    };
    auto edge = [&](const char* name) {
        rtest::PngImage page(folder.File(std::string("out/") + name));
        return page.InkIn(2 * 200, 2 * 119, 2 * 300, 2 * 121); // the first frame's bottom
    };
    EXPECT_EQ(thread("frames.png"), 0);
    EXPECT_GT(thread("frames-linked.png"), 0);
    EXPECT_EQ(thread("frames-split.png"), 0);
    EXPECT_GT(thread("frames-relinked.png"), 0);
    for (const char* name : {"frames.png", "frames-linked.png", "frames-split.png"})
        EXPECT_GT(edge(name), 0) << name;
}

} // namespace
