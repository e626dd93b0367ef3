// Recording on a DisplayListPort, and the colour conversions lists carry.

#include "RenderTestSupport.h"

#include "host/render/DisplayListPort.h"

#include <gtest/gtest.h>

namespace {

using namespace qhost;

TEST(DisplayListPort, RecordsEveryCallInOrder) {
    DisplayListPort port;
    port.gsave();
    port.concat(PortMatrix::Translate(10, 20));
    port.newpath();
    port.moveto(1, 2);
    port.lineto(3, 4);
    port.curveto(5, 6, 7, 8, 9, 10);
    port.closepath();
    port.rectpath(0, 0, 30, 40);
    port.setrgbcolor(1, 0, 0);
    port.setcmykcolor(0, 1, 1, 0);
    port.setgray(0.5);
    port.settint(0.3, kTrue);
    port.setlinewidth(2);
    port.fill();
    port.eofill();
    port.stroke();
    port.clip();
    port.eoclip();
    port.selectfont("DejaVu Sans", "Book", 12);
    const uint32 glyphs[] = {36, 37};
    const PMReal advances[] = {7, 8};
    port.show(5, 50, 2, glyphs, advances);
    port.show(5, 60, 1, glyphs);
    port.showtext(5, 70, WideString::FromUTF8("A汉𠀀"));
    port.grestore();

    const DisplayList expected{{
        op::GSave{},
        op::Concat{{1, 0, 0, 1, 10, 20}},
        op::NewPath{},
        op::MoveTo{1, 2},
        op::LineTo{3, 4},
        op::CurveTo{5, 6, 7, 8, 9, 10},
        op::ClosePath{},
        op::RectPath{0, 0, 30, 40},
        op::SetColor{PortColor::RGB(1, 0, 0)},
        op::SetColor{PortColor::CMYK(0, 1, 1, 0)},
        op::SetColor{PortColor::Gray(0.5)},
        op::SetTint{0.3, kTrue},
        op::SetLineWidth{2},
        op::Fill{FillRule::kNonZero},
        op::Fill{FillRule::kEvenOdd},
        op::Stroke{},
        op::Clip{FillRule::kNonZero},
        op::Clip{FillRule::kEvenOdd},
        op::SelectFont{"DejaVu Sans", "Book", PortMatrix::Scale(12, 12)},
        op::ShowGlyphs{5, 50, {36, 37}, {7, 8}},
        op::ShowGlyphs{5, 60, {36}, {}},
        // Characters outside the BMP arrive whole, not as surrogate halves.
        op::ShowText{5, 70, U"A汉\U00020000"},
        op::GRestore{},
    }};
    EXPECT_EQ(port.GetDisplayList(), expected);
}

TEST(DisplayListPort, EmptyGlyphRunsAndTextRecordNothing) {
    DisplayListPort port;
    const uint32 glyph = 3;
    port.show(0, 0, 0, &glyph);
    port.show(0, 0, -1, &glyph);
    port.show(0, 0, 1, nullptr);
    port.showtext(0, 0, WideString());
    EXPECT_TRUE(port.GetDisplayList().empty());
}

TEST(DisplayList, IsAValueThatCopiesComparesAndAppends) {
    DisplayListPort port;
    port.rectpath(0, 0, 10, 10);
    port.fill();
    DisplayList first = port.TakeDisplayList();
    EXPECT_TRUE(port.GetDisplayList().empty()) << "taking the list starts a new one";

    DisplayList copy = first;
    EXPECT_EQ(copy, first);
    std::get<op::RectPath>(copy.ops[0]).width = 11;
    EXPECT_NE(copy, first) << "a copy does not share its operations";

    DisplayList both = first;
    both.Append(copy);
    ASSERT_EQ(both.size(), 4u);
    EXPECT_EQ(both.ops[2], copy.ops[0]);
    EXPECT_EQ(Describe(first), "0 0 10 10 rectpath\nfill\n");
}

TEST(PortColor, ConvertsToRGB) {
    struct Case {
        PortColor color;
        RGBColor rgb;
    };
    const Case cases[] = {
        {PortColor::RGB(0.2, 0.4, 0.6), {0.2, 0.4, 0.6}},
        {PortColor::Gray(0.25), {0.25, 0.25, 0.25}},
        {PortColor::CMYK(0, 0, 0, 0), {1, 1, 1}},
        {PortColor::CMYK(0, 1, 1, 0), {1, 0, 0}},
        {PortColor::CMYK(1, 0, 1, 0), {0, 1, 0}},
        {PortColor::CMYK(0, 0, 0, 1), {0, 0, 0}},
        {PortColor::CMYK(0.5, 0, 0, 0.5), {0.25, 0.5, 0.5}},
        // Out-of-range components are clamped, not extrapolated.
        {PortColor::RGB(-1, 2, 0.5), {0, 1, 0.5}},
        {PortColor::CMYK(2, -1, 0, 0), {0, 1, 1}},
    };
    for (const Case& c : cases) {
        const RGBColor got = c.color.ToRGB();
        EXPECT_NEAR(got.r, c.rgb.r, 1e-12);
        EXPECT_NEAR(got.g, c.rgb.g, 1e-12);
        EXPECT_NEAR(got.b, c.rgb.b, 1e-12);
    }
}

} // namespace
