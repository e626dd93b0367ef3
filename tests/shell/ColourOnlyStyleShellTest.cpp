// A character style that changes only the colour (its size and family are
// the text's own) draws its characters, and only them, in its colour: a
// stretch in the middle of a line and one in the middle of the next,
// styled through the shell and drawn as a user draws the page.

#include "render/RenderTestSupport.h"
#include "support/ShellScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Ink {
    int red = 0, black = 0;
};

// The ink of character cell `k` (20 pt wide, from x = 72 pt) between `top`
// and `bottom` points, at 2 pixels a point.
Ink InkOfCell(const rtest::PngImage& page, int k, int top, int bottom) {
    Ink ink;
    for (int y = top * 2; y < bottom * 2; ++y)
        for (int x = (72 + 20 * k) * 2 + 2; x < (72 + 20 * (k + 1)) * 2 - 2; ++x) {
            const rtest::Pixel p = page.At(x, y);
            ink.red += p.r > 180 && p.g < 90 && p.b < 90;
            ink.black += p.r < 90 && p.g < 90 && p.b < 90;
        }
    return ink;
}

TEST(ColourOnlyStyleShellTest, TheStyledCharactersAndOnlyThemTakeItsColour) {
    const qtest::ScratchDir folder;
    std::string log;
    // Ten characters of 20 pt to a line of the 200-pt frame: two lines.
    const int status = qtest::RunShellScript(
        folder,
        "new d\n"
        "frame T 72 72 200 200 \"春眠不觉晓处处闻啼鸟夜来风雨声花落知多少\"\n"
        "font T \"WenQuanYi Micro Hei\" Regular 20\n"
        "style new char Red 20 \"WenQuanYi Micro Hei\" \"C=15 M=100 Y=100 K=0\"\n"
        "style apply Red T 3 6\n"
        "style apply Red T 13 16\n"
        "render page.png 1 144\n",
        log);
    ASSERT_EQ(status, 0) << log;
    EXPECT_EQ(log.find("no glyph"), std::string::npos) << log;
    const rtest::PngImage page(folder.file("page.png"));
    ASSERT_TRUE(page.Ok());
    // The first line stands in 72..92 pt, the second below it.
    const struct { int top, bottom; } lines[] = {{74, 90}, {98, 140}};
    for (int line = 0; line < 2; ++line)
        for (int k = 0; k < 10; ++k) {
            const Ink ink = InkOfCell(page, k, lines[line].top, lines[line].bottom);
            if (k >= 3 && k < 6) {
                EXPECT_GT(ink.red, 20) << "line " << line << ", character " << k << " is red";
                EXPECT_EQ(ink.black, 0) << "line " << line << ", character " << k;
            } else {
                EXPECT_GT(ink.black, 20) << "line " << line << ", character " << k << " is black";
                EXPECT_EQ(ink.red, 0) << "line " << line << ", character " << k;
            }
        }
}

} // namespace
