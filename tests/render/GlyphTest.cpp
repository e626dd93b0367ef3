// Glyphs: outlines from installed fonts through FreeType, and the box drawn
// when no font is found. Tests that need a real font skip on machines
// without fonts-dejavu-core; the fallback tests run everywhere.

#include "RenderTestSupport.h"

#include "host/render/DisplayListPort.h"
#include "host/render/FontLibrary.h"
#include "host/render/Renderer.h"

#include <gtest/gtest.h>

namespace {

using namespace qhost;

constexpr const char* kFamily = "DejaVu Sans";
constexpr const char* kStyle = "Book";

class GlyphTest : public ::testing::Test {
protected:
    RenderOptions Options() const {
        RenderOptions options;
        options.width = 300;
        options.height = 150;
        return options;
    }
    rtest::PngImage Paint(const DisplayList& list, const std::string& name = "glyphs.png",
                          RenderOptions options = {}) {
        if (options.width == 612) {
            FontFileFinder finder = options.findFont;
            options = Options();
            options.findFont = finder;
        }
        EXPECT_EQ(RenderDisplayList(list, options, folder.File(name)), kSuccess);
        return rtest::PngImage(folder.File(name));
    }
    static bool HaveFont() { return !FindInstalledFont(kFamily, kStyle).path.empty(); }
    rtest::ScratchFolder folder;
};

TEST_F(GlyphTest, InstalledFontDrawsTextWithInkAroundItsBaseline) {
    ASSERT_TRUE(HaveFont()) << kFamily << " is not installed (fonts-dejavu-core, scripts/setup)";
    DisplayListPort port;
    port.selectfont(kFamily, kStyle, 100);
    port.showtext(20, 120, WideString::FromUTF8("HI"));
    rtest::PngImage png = Paint(port.GetDisplayList());
    // The H's left stem stands just right of x = 20, from the baseline up to the cap height.
    EXPECT_GT(png.InkIn(20, 50, 40, 118), 500);
    EXPECT_EQ(png.InkIn(0, 0, 300, 40), 0) << "nothing above the capitals";
    EXPECT_EQ(png.InkIn(0, 122, 300, 150), 0) << "nothing below the baseline";
    EXPECT_EQ(png.InkIn(0, 0, 18, 150), 0);
    EXPECT_GT(png.InkIn(100, 50, 120, 118), 400) << "the I follows at the H's advance";
}

TEST_F(GlyphTest, GlyphIDsDrawWhatTheirCharactersDraw) {
    ASSERT_TRUE(HaveFont()) << kFamily << " is not installed (fonts-dejavu-core, scripts/setup)";
    FontLibrary fonts;
    FT_Face face = fonts.Face(kFamily, kStyle);
    ASSERT_NE(face, nullptr);
    const uint32 glyphs[] = {FT_Get_Char_Index(face, U'中'), FT_Get_Char_Index(face, U'A')};
    ASSERT_NE(glyphs[1], 0u);

    DisplayListPort byText, byGlyph;
    byText.selectfont(kFamily, kStyle, 60);
    byText.showtext(10, 100, WideString::FromUTF8("A"));
    byGlyph.selectfont(kFamily, kStyle, 60);
    byGlyph.show(10, 100, 1, &glyphs[1]);
    Paint(byText.GetDisplayList(), "text.png");
    Paint(byGlyph.GetDisplayList(), "glyph.png");
    EXPECT_EQ(rtest::ReadFile(folder.File("text.png")), rtest::ReadFile(folder.File("glyph.png")));
}

TEST_F(GlyphTest, MissingFontDrawsHollowBoxesAndSkipsSpaces) {
    DisplayListPort port;
    port.selectfont("No Such Family Anywhere", "Regular", 100);
    port.showtext(0, 100, WideString::FromUTF8("A B"));
    rtest::PngImage png = Paint(port.GetDisplayList());
    // First box: x 5..55, y 30..100, walls 5 points thick.
    EXPECT_EQ(png.InkIn(6, 31, 9, 99), 3 * 68) << "left wall";
    EXPECT_EQ(png.InkIn(6, 96, 54, 99), 48 * 3) << "bottom wall";
    EXPECT_EQ(png.InkIn(12, 37, 48, 93), 0) << "hollow inside";
    // The space takes its advance (60) but draws nothing; the B's box starts at 125.
    EXPECT_EQ(png.InkIn(57, 0, 124, 150), 0);
    EXPECT_GT(png.InkIn(126, 31, 129, 99), 0);
    EXPECT_EQ(png.InkIn(0, 0, 300, 28), 0);
}

// Every glyph drawn as a missing-glyph box is counted, so that a caller can
// tell a page that shows boxes; spaces and drawn glyphs are not.
TEST_F(GlyphTest, MissingGlyphsAreCounted) {
    const auto missing = [&](const std::string& family, const char* text) {
        DisplayListPort port;
        port.selectfont(family, kStyle, 20);
        port.showtext(0, 50, WideString::FromUTF8(text));
        int32 count = 0;
        RenderOptions options = Options();
        options.missingGlyphs = &count;
        Paint(port.GetDisplayList(), "count.png", options);
        return count;
    };
    EXPECT_EQ(missing("No Such Family Anywhere", "A B"), 2);
    ASSERT_TRUE(HaveFont()) << kFamily << " is not installed (fonts-dejavu-core, scripts/setup)";
    EXPECT_EQ(missing(kFamily, "A B"), 0);
    EXPECT_EQ(missing(kFamily, "A汉字"), 2) << "no CJK glyphs in a Latin font";
}

TEST_F(GlyphTest, ExplicitAdvancesPlaceEachGlyph) {
    DisplayListPort port;
    port.selectfont("No Such Family Anywhere", "Regular", 20); // boxes 10 by 14 points
    const uint32 glyphs[] = {1, 2, 3};
    const PMReal advances[] = {100, 50, 0};
    port.show(0, 50, 3, glyphs, advances);
    rtest::PngImage png = Paint(port.GetDisplayList());
    EXPECT_GT(png.InkIn(0, 36, 12, 50), 0);
    EXPECT_EQ(png.InkIn(13, 0, 99, 150), 0);
    EXPECT_GT(png.InkIn(100, 36, 112, 50), 0);
    EXPECT_GT(png.InkIn(150, 36, 162, 50), 0);
    EXPECT_EQ(png.InkIn(163, 0, 300, 150), 0);
}

TEST_F(GlyphTest, ShowingGlyphsKeepsTheCurrentPath) {
    DisplayListPort port;
    port.rectpath(200, 100, 20, 20);
    port.showtext(0, 50, WideString::FromUTF8("x"));
    port.fill();
    rtest::PngImage png = Paint(port.GetDisplayList());
    EXPECT_EQ(png.InkIn(201, 101, 219, 119), 18 * 18);
    EXPECT_GT(png.InkIn(0, 30, 20, 50), 0) << "with no font selected, a 12-point box";
}

TEST_F(GlyphTest, FinderChoosesTheFontFile) {
    DisplayListPort port;
    port.selectfont("Song Test", "Regular", 60);
    port.showtext(10, 100, WideString::FromUTF8("A"));
    const DisplayList list = port.GetDisplayList();

    // A finder that knows nothing, or names a file that is no font, gives boxes.
    RenderOptions options = Options();
    options.findFont = [](const std::string&, const std::string&) { return FontFile{}; };
    Paint(list, "none.png", options);
    const std::string notAFont = folder.File("not-a-font.ttf");
    std::ofstream(notAFont) << "plain text, not a font";
    options.findFont = [&](const std::string&, const std::string&) { return FontFile{notAFont}; };
    Paint(list, "garbage.png", options);
    EXPECT_EQ(rtest::ReadFile(folder.File("none.png")),
              rtest::ReadFile(folder.File("garbage.png")));

    ASSERT_TRUE(HaveFont()) << kFamily << " is not installed (fonts-dejavu-core, scripts/setup)";
    std::vector<std::string> asked;
    options.findFont = [&](const std::string& family, const std::string& style) {
        asked.push_back(family + "/" + style);
        return FindInstalledFont(kFamily, kStyle);
    };
    Paint(list, "found.png", options);
    EXPECT_EQ(asked, std::vector<std::string>{"Song Test/Regular"});
    EXPECT_NE(rtest::ReadFile(folder.File("found.png")), rtest::ReadFile(folder.File("none.png")));
}

TEST_F(GlyphTest, FontconfigDoesNotSubstituteAnotherFamily) {
    EXPECT_TRUE(FindInstalledFont("No Such Family Anywhere", "Regular").path.empty());
    EXPECT_TRUE(FindInstalledFont("", "Regular").path.empty());
    ASSERT_TRUE(HaveFont()) << kFamily << " is not installed (fonts-dejavu-core, scripts/setup)";
    EXPECT_FALSE(FindInstalledFont("dejavu sans", "Bold").path.empty()) << "family without case";
}

TEST_F(GlyphTest, GlyphsReachEveryFormat) {
    DisplayListPort port;
    port.selectfont(kFamily, kStyle, 40);
    port.showtext(10, 100, WideString::FromUTF8("Quorvane"));
    for (const char* name : {"t.png", "t.jpg", "t.svg", "t.pdf", "t.eps"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(RenderDisplayList(port.GetDisplayList(), Options(), folder.File(name)), kSuccess);
    }
    // Glyphs are drawn as outlines: the vector files carry paths, not text.
    const std::string svg = rtest::ReadFile(folder.File("t.svg"));
    EXPECT_NE(svg.find("<path"), std::string::npos);
}

} // namespace
