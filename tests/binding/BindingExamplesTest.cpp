// The binding examples run through the shell as a user runs them: their
// expect lines hold, and the pictures show the caption and the title where
// the document puts them.

#include "render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

const fs::path kShell = fs::path(QUORVANE_BINARY_DIR) / "apps" / "quorvane";
const fs::path kExamples = fs::path(QUORVANE_SOURCE_DIR) / "examples";

class BindingExamplesTest : public ::testing::Test {
protected:
    // Runs the example on a copy in the scratch folder; its exit status.
    int Run(const char* script) {
        EXPECT_TRUE(fs::exists(kShell)) << kShell << " is not built";
        fs::copy_file(kExamples / script, folder.Path() / script);
        const std::string command = "cd '" + folder.Path().string() + "' && '" + kShell.string() +
                                    "' run " + script + " >out.txt 2>err.txt";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string Err() const { return rtest::ReadFile(folder.File("err.txt")); }
    rtest::ScratchFolder folder;
};

// Ink in a rectangle given in points of a page drawn at 144 pixels per inch.
int Ink(const rtest::PngImage& page, double x0, double y0, double x1, double y1) {
    return page.InkIn(int(x0 * 2), int(y0 * 2), int(x1 * 2), int(y1 * 2));
}

TEST_F(BindingExamplesTest, TheCaptionFollowsThePicture) {
    ASSERT_EQ(Run("binding.qvs"), 0) << Err();
    rtest::PngImage before(folder.File("out/binding-before.png"));
    rtest::PngImage after(folder.File("out/binding-after.png"));
    ASSERT_TRUE(before.Ok() && after.Ok());
    // Before: the caption's glyphs under the picture; nothing where it goes later.
    EXPECT_GT(Ink(before, 100, 278, 340, 300), 500);
    EXPECT_EQ(Ink(before, 420, 420, 560, 470), 0);
    // After: the picture left its place and the caption with it.
    EXPECT_EQ(Ink(after, 100, 100, 240, 160), 0);
    EXPECT_EQ(Ink(after, 100, 278, 240, 300), 0);
    EXPECT_GT(Ink(after, 330, 330, 540, 380), 500);
}

TEST_F(BindingExamplesTest, TheTitleIsGradedInSizeAndColour) {
    ASSERT_EQ(Run("text-transform.qvs"), 0) << Err();
    rtest::PngImage page(folder.File("out/text-transform.png"));
    ASSERT_TRUE(page.Ok());
    // The first character is small and blue, the last large and red.
    int blue = 0, red = 0;
    for (int y = 200; y < 380; ++y)
        for (int x = 144; x < 1080; ++x) {
            const rtest::Pixel p = page.At(x, y);
            if (p.b > 120 && p.r < 80) ++blue;
            if (p.r > 150 && p.g < 80 && p.b < 80) ++red;
        }
    EXPECT_GT(blue, 100);
    EXPECT_GT(red, 100);
}

} // namespace
