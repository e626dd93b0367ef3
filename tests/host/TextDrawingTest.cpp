// Composed text as the renderer draws it: a character style that only
// changes the colour paints exactly its characters, and vertical lines set
// punctuation in its vertical forms and places, turn Latin letters and
// digits a quarter clockwise each in its own advance, and stand a table
// inside the frame with its cells' text.

#include "render/RenderTestSupport.h"

#include "host/model/GeometryUtils.h"
#include "host/render/DocumentPages.h"
#include "host/render/FontLibrary.h"
#include "host/render/ModelDrawers.h"
#include "host/render/Renderer.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/table/ITableCommands.h"
#include "support/TextFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace qhost;
using qtest::W;

constexpr const char* kFamily = "WenQuanYi Micro Hei";

PMPoint Apply(const PortMatrix& m, PMReal x, PMReal y) {
    return {m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty};
}

PortMatrix Times(const PortMatrix& m, const PortMatrix& n) { // m first, then n
    return {m.a * n.a + m.b * n.c, m.a * n.b + m.b * n.d,          m.c * n.a + m.d * n.c,
            m.c * n.b + m.d * n.d, m.tx * n.a + m.ty * n.c + n.tx, m.tx * n.b + m.ty * n.d + n.ty};
}

// One glyph as drawn: its ID, the font matrix it was drawn with and the box
// its ink covers on the page.
struct DrawnGlyph {
    uint32 glyph = 0;
    PortMatrix font;
    PMRect ink;
};

// Every glyph of the list with its ink box, following the list's own
// transforms and the font's outlines.
std::vector<DrawnGlyph> DrawnGlyphs(const DisplayList& list, FT_Face face) {
    std::vector<DrawnGlyph> out;
    std::vector<PortMatrix> stack{PortMatrix{}};
    PortMatrix font = PortMatrix::Scale(12, 12);
    for (const DrawOp& o : list.ops) {
        if (std::holds_alternative<op::GSave>(o)) stack.push_back(stack.back());
        if (std::holds_alternative<op::GRestore>(o) && stack.size() > 1) stack.pop_back();
        if (auto* c = std::get_if<op::Concat>(&o)) stack.back() = Times(c->matrix, stack.back());
        if (auto* f = std::get_if<op::SelectFont>(&o)) font = f->matrix;
        auto* g = std::get_if<op::ShowGlyphs>(&o);
        if (!g) continue;
        PMReal penX = g->x;
        for (size_t i = 0; i < g->glyphs.size(); ++i) {
            DrawnGlyph d{g->glyphs[i], font, {}};
            if (FT_Load_Glyph(face, g->glyphs[i], FT_LOAD_NO_SCALE) == 0) {
                const PMReal unit = 1.0 / face->units_per_EM;
                const FT_Glyph_Metrics& m = face->glyph->metrics;
                const PMReal l = m.horiBearingX * unit, r = l + m.width * unit;
                const PMReal t = -m.horiBearingY * unit, b = t + m.height * unit;
                PMReal x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
                for (auto [gx, gy] : {std::pair{l, t}, {r, t}, {l, b}, {r, b}}) {
                    const PMPoint user = Apply(font, gx, gy);
                    const PMPoint page = Apply(stack.back(), penX + user.X(), g->y + user.Y());
                    x0 = std::min(x0, page.X());
                    x1 = std::max(x1, page.X());
                    y0 = std::min(y0, page.Y());
                    y1 = std::max(y1, page.Y());
                }
                d.ink = PMRect(x0, y0, x1, y1);
            }
            out.push_back(d);
            if (i < g->advances.size()) penX += g->advances[i];
        }
    }
    return out;
}

bool Inside(const PMRect& frame, const PMRect& ink) {
    return ink.Left() >= frame.Left() && ink.Right() <= frame.Right() && ink.Top() >= frame.Top() &&
           ink.Bottom() <= frame.Bottom();
}

bool Turned(const PortMatrix& m) {
    return m.a == 0 && m.d == 0 && m.b > 0 && m.c < 0;
}

class TextDrawingTest : public qtest::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        face = fonts.Face(kFamily, "Regular");
        ASSERT_NE(face, nullptr) << "the font " << kFamily << " (scripts/setup installs it)";
    }
    UIDRef Story(const std::string& text, int32 orientation, const PMRect& frame,
                 PMReal size = 20) {
        const UIDRef story = t->Story(text, orientation);
        frameItem = t->Frame(story, frame);
        t->ApplyAttributes(story, 0, t->Model(story)->TotalLength(),
                           {{kTextAttrFontFamilyBoss, W(kFamily)}, {kTextAttrPointSizeBoss, size}});
        return story;
    }
    InterfacePtr<IComposedLineStrand> Lines(const UIDRef& story) {
        return InterfacePtr<IComposedLineStrand>(static_cast<IComposedLineStrand*>(
            t->Model(story)->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    }
    // A character's box on the page.
    PMRect CharacterOnPage(const UIDRef& story, int32 i) {
        return InnerToPasteboardMatrix(frameItem).TransformRect(
            Lines(story)->GetCharacterBounds(i));
    }
    std::vector<DrawnGlyph> Drawn() {
        RenderPage out;
        EXPECT_EQ(RecordPage(DocumentPages(doc), 0, ModelDrawers(), out), kSuccess);
        return DrawnGlyphs(out.list, face);
    }
    uint32 GlyphOf(char32_t c) const { return FT_Get_Char_Index(face, c); }

    FontLibrary fonts;
    FT_Face face = nullptr;
    UIDRef frameItem;
    rtest::ScratchFolder folder;
};

// Stretches styled with a red character style that sets nothing else, at a
// line's start, in its middle and across a line's end: every character is
// painted in its own colour, the styled ones red and the others black.
TEST_F(TextDrawingTest, AColourOnlyCharacterStyleDrawsExactlyItsCharacters) {
    // Ten characters to a line of a 200-pt frame at 20 pt.
    const UIDRef story = Story("春眠不觉晓处处闻啼鸟夜来风雨声花落知多少春眠不觉晓处处闻啼鸟", 0,
                               PMRect(72, 72, 272, 272));
    const UID red = t->CharStyle("Red");
    t->Layout().StyleValue(red, kTextAttrFillColorBoss.Get(),
                           PMReal(t->Layout().RgbSwatch("Red", 1, 0, 0).Get()));
    std::vector<bool> styled(30, false);
    for (auto [from, to] : {std::pair{3, 6}, {10, 12}, {18, 23}}) {
        t->ApplyCharStyle(story, from, to, red);
        std::fill(styled.begin() + from, styled.begin() + to, true);
    }
    ASSERT_EQ(Lines(story)->GetLineCount(), 3);

    const std::string png = folder.File("colour.png");
    RenderOptions options;
    options.resolution = 144;
    ASSERT_EQ(RenderDocument(doc, options, png), kSuccess);
    const rtest::PngImage image(png);
    ASSERT_TRUE(image.Ok());
    for (int32 i = 0; i < 30; ++i) {
        const PMRect box = CharacterOnPage(story, i);
        int redInk = 0, blackInk = 0;
        for (int y = int(box.Top() * 2) + 2; y < int(box.Bottom() * 2) - 2; ++y)
            for (int x = int(box.Left() * 2) + 2; x < int(box.Right() * 2) - 2; ++x) {
                const rtest::Pixel p = image.At(x, y);
                redInk += p.r > 180 && p.g < 90 && p.b < 90;
                blackInk += p.r < 90 && p.g < 90 && p.b < 90;
            }
        if (styled[static_cast<size_t>(i)]) {
            EXPECT_GT(redInk, 20) << "character " << i << " is red";
            EXPECT_EQ(blackInk, 0) << "character " << i << " has black ink";
        } else {
            EXPECT_GT(blackInk, 20) << "character " << i << " is black";
            EXPECT_EQ(redInk, 0) << "character " << i << " has red ink";
        }
    }
}

// Every mark of a line of punctuation, set down a vertical column: brackets,
// quotes, dashes and ellipses in their vertical forms (a glyph of the
// font's own, or the mark turned a quarter clockwise), the full stop, comma
// and enumeration comma in the top right of their squares; all inside their
// squares.
TEST_F(TextDrawingTest, VerticalPunctuationTakesItsVerticalFormsAndPlaces) {
    const std::u32string marks = U"。，、「」『』（）《》“”——……";
    std::string text;
    for (char32_t c : marks) {
        utf::AppendUTF8(text, U'字');
        utf::AppendUTF8(text, c);
    }
    // One column: 34 characters of 20 pt in a 700-pt column.
    const UIDRef story = Story(text, 1, PMRect(72, 40, 132, 740));
    ASSERT_EQ(Lines(story)->GetLineCount(), 1);
    const ComposedLine* line = Lines(story)->GetLine(0);
    const PMMatrix toPage = InnerToPasteboardMatrix(frameItem);
    const PMReal centre = toPage.Transform(PMPoint(line->baseline, 0)).X();

    const std::vector<DrawnGlyph> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2 * marks.size());
    for (size_t k = 0; k < marks.size(); ++k) {
        const char32_t c = marks[k];
        const DrawnGlyph& g = drawn[2 * k + 1];
        const PMRect cell = CharacterOnPage(story, static_cast<int32>(2 * k + 1));
        const std::string what = "mark " + std::to_string(k);
        EXPECT_NE(g.glyph, 0u) << what;
        // Upright glyphs stand on the font's body, a little more than an em
        // deep: a tenth of an em is let past the square's ends.
        EXPECT_GE(g.ink.Top(), cell.Top() - 2) << what << " stays in its square";
        EXPECT_LE(g.ink.Bottom(), cell.Bottom() + 2) << what << " stays in its square";
        EXPECT_GE(g.ink.Left(), cell.Left() - 0.5) << what;
        EXPECT_LE(g.ink.Right(), cell.Right() + 0.5) << what;
        if (c == U'。' || c == U'，' || c == U'、') {
            EXPECT_GT(g.ink.Left(), centre - 1) << what << " right of the column's centre";
            EXPECT_LT(g.ink.Bottom(), (cell.Top() + cell.Bottom()) / 2 + 1)
                << what << " in the upper half of its square";
        } else {
            EXPECT_TRUE(g.glyph != GlyphOf(c) || Turned(g.font))
                << what << " in its horizontal form";
        }
    }
    // The characters between the marks stand upright as in horizontal text.
    EXPECT_EQ(drawn[0].glyph, GlyphOf(U'字'));
    EXPECT_FALSE(Turned(drawn[0].font));
}

// Latin letters and digits in a vertical column are turned a quarter
// clockwise, each taking its own advance: no letter's or digit's ink
// reaches into the next character's, however narrow or tall it is.
TEST_F(TextDrawingTest, VerticalLatinAndDigitsTurnAndTakeTheirOwnAdvances) {
    const char* text = "3月GDP增长2023年第1季度";
    const UIDRef story = Story(text, 1, PMRect(72, 40, 132, 740), 24);
    ASSERT_EQ(Lines(story)->GetLineCount(), 1);
    const std::vector<DrawnGlyph> drawn = Drawn();
    const std::u32string chars = W(text).ToUTF32();
    ASSERT_EQ(drawn.size(), chars.size());
    for (size_t k = 0; k < chars.size(); ++k) {
        const bool latin = chars[k] < 0x80;
        EXPECT_EQ(Turned(drawn[k].font), latin) << "character " << k;
        if (k + 1 < chars.size()) {
            EXPECT_LE(drawn[k].ink.Bottom(), drawn[k + 1].ink.Top() + 0.1)
                << "character " << k << " overlaps the next";
        }
        const PMRect cell = CharacterOnPage(story, static_cast<int32>(k));
        EXPECT_GE(drawn[k].ink.Left(), cell.Left() - 0.5) << "character " << k;
        EXPECT_LE(drawn[k].ink.Right(), cell.Right() + 0.5) << "character " << k;
    }
}

// A 3×2 table in a vertical story stands upright in the column, its grid
// and every cell's text inside the frame; a table longer than the column
// goes to overset rather than past the frame's foot.
TEST_F(TextDrawingTest, AVerticalStorysTableDrawsItsCellsInsideTheFrame) {
    const PMRect frame(72, 72, 372, 372);
    const UIDRef story = Story("前文\r", 1, frame);
    const UIDRef table = t->Table(story, 3, 3, 2, 0, 0, 24, 60);
    const char* cells[3][2] = {{"甲", "乙"}, {"丙", "丁"}, {"戊", "己"}};
    for (int32 r = 0; r < 3; ++r)
        for (int32 c = 0; c < 2; ++c)
            t->CellText(table, r, c, cells[r][c]);
    t->Append(story, "\r后文");
    t->ApplyAttributes(story, 0, t->Model(story)->TotalLength(),
                       {{kTextAttrFontFamilyBoss, W(kFamily)}});
    EXPECT_FALSE(Lines(story)->IsOverset());

    const std::vector<DrawnGlyph> drawn = Drawn();
    for (int32 r = 0; r < 3; ++r)
        for (int32 c = 0; c < 2; ++c) {
            const uint32 glyph = GlyphOf(W(cells[r][c]).CharAt(0));
            const auto it = std::find_if(drawn.begin(), drawn.end(),
                                         [&](const DrawnGlyph& d) { return d.glyph == glyph; });
            ASSERT_NE(it, drawn.end()) << cells[r][c] << " is drawn";
            EXPECT_TRUE(Inside(frame, it->ink)) << cells[r][c] << " inside the frame";
        }
    for (const char* after : {"后", "文"}) {
        const uint32 glyph = GlyphOf(W(after).CharAt(0));
        EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(),
                                [&](const DrawnGlyph& d) { return d.glyph == glyph; }),
                  after == std::string("后") ? 1 : 2)
            << "the text after the table is drawn";
    }

    // Rows taller than the column: the table and what follows are overset.
    InterfacePtr<ITableCommands> cmds(table, IID_ITABLECOMMANDS);
    ASSERT_TRUE(cmds);
    EXPECT_EQ(qtest::InSequence([&] { return cmds->ResizeRows(RowRange(0, 3), 150); }), kSuccess);
    EXPECT_TRUE(Lines(story)->IsOverset());
    for (const DrawnGlyph& d : Drawn())
        EXPECT_TRUE(Inside(frame, d.ink)) << "glyph " << d.glyph << " drawn outside the frame";
}

} // namespace
