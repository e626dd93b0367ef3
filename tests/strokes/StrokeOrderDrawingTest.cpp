// The stroke-order adornments' drawing, recorded on a display list: the
// background draws the ideograph's glyph g under every stage, the foreground
// the stroke glyph g+k over stage k, in the run's stroke-order font at the
// run's matrix, horizontally and vertically; and nothing where the run, the
// values or the font do not fit.

#include "InstalledStrokeFonts.h"
#include "StrokeRunFakes.h"

#include "adornments/AdornmentsIDs.h"
#include "adornments/strokes/StrokeOrderDrawing.h"
#include "adornments/strokes/StrokeTextFunctions.h"
#include "chinese/ChineseServices.h"
#include "host/compose/IGlyphList.h"
#include "host/compose/ITextAdornment.h"
#include "host/graphics/IGraphicsPort.h"
#include "host/render/DisplayListPort.h"
#include "host/render/DocumentPages.h"
#include "host/render/ModelDrawers.h"
#include "host/render/PageItemDrawers.h"
#include "host/render/Renderer.h"
#include "render/RenderTestSupport.h"
#include "support/ScratchDir.h"
#include "support/TextFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace qhost;
using qtest::W;

constexpr PMReal kSize = 40;
const PMPoint kOrigin{60, 100};

// Swatch 7 is red, swatch 8 light grey; any other leaves the colour alone.
void TestSwatchColor(IGraphicsPort* port, const UIDRef& swatch) {
    if (swatch.GetUID() == UID(7)) port->setrgbcolor(1, 0, 0);
    if (swatch.GetUID() == UID(8)) port->setgray(0.75);
}

// The glyphs the host would give the run: each character's glyph in the
// font, one em apart along the line (down the column when vertical).
class FontGlyphs : public IGlyphList {
public:
    FontGlyphs(const Font& font, const WideString& text, bool vertical)
        : font_(font), text_(text), vertical_(vertical) {}
    int32 GetGlyphCount() const override { return text_.Length(); }
    uint32 GetGlyphID(int32 i) const override {
        return i >= 0 && i < text_.Length() ? font_.GlyphID(text_.CharAt(i).GetValue()) : 0;
    }
    PMMatrix GetGlyphMatrix(int32 i) const override {
        const PMReal step = kSize * i;
        return PMMatrix(1, 0, 0, 1, vertical_ ? 0 : step, vertical_ ? step : 0);
    }
    const IDrawingStyle* GetDrawingStyle() const override { return nullptr; }

private:
    const Font& font_;
    WideString text_;
    bool vertical_;
};

struct Shown {
    PMPoint at;
    uint32 glyph;
};

class StrokeOrderDrawingTest : public qtest::TextFixture {
protected:
    void SetUp() override {
        qtest::TextFixture::SetUp();
        REQUIRE_STROKE_FONTS();
        font = qtest::InstalledStrokeFont("kai_strokes_1");
    }
    // The stages of c as the stroke-order tool writes them, at kSize points.
    UIDRef Stages(char32_t c, int32 orientation = 0) {
        const UIDRef story = t->Story("", orientation);
        EXPECT_EQ(qtest::InSequence([&] {
                      return InsertStrokeSequence(t->Model(story), 0, c, W("kai_strokes_1"),
                                                  GetStrokeCount(c));
                  }),
                  kSuccess);
        t->PointSize(story, 0, t->Model(story)->TotalLength(), kSize);
        return story;
    }
    DisplayList Draw(StrokeOrderLayer layer, const UIDRef& story, int32 start, int32 count,
                     const StrokeOrderValues& values, bool vertical = false) {
        const qtest::StoryLine line(story);
        const qtest::StoryRun run(&line, start, count, kOrigin);
        const WideString text = t->Model(story)->CopyText(start, count);
        const FontGlyphs glyphs(*font, text, vertical);
        DisplayListPort port;
        GraphicsData gd(&port);
        StrokeOrderDrawing(layer, TestSwatchColor).Draw(&gd, &run, &glyphs, values);
        return port.TakeDisplayList();
    }
    static std::vector<Shown> ShownGlyphs(const DisplayList& list) {
        std::vector<Shown> shown;
        for (const DrawOp& o : list.ops)
            if (const auto* s = std::get_if<op::ShowGlyphs>(&o))
                for (uint32 g : s->glyphs)
                    shown.push_back({{s->x, s->y}, g});
        return shown;
    }
    const Font* font = nullptr;
};

TEST(StrokeOrderDrawing, PrioritiesAreTheStoredFloats) {
    EXPECT_EQ(std::bit_cast<uint32>(static_cast<float>(
                  StrokeOrderDrawing(StrokeOrderLayer::kBackground, nullptr).GetDrawPriority())),
              0xBFFFFD71u);
    EXPECT_EQ(std::bit_cast<uint32>(static_cast<float>(
                  StrokeOrderDrawing(StrokeOrderLayer::kForeground, nullptr).GetDrawPriority())),
              0x4000028Fu);
}

// 永 (5 strokes): the foreground shows g+1..g+5 over stages 1..5, the
// background g under each, in kai_strokes_1 at the run's matrix, with the
// tint as given, inside one saved state.
TEST_F(StrokeOrderDrawingTest, StrokesOverStagesAndTheWholeCharacterUnderEach) {
    const uint32 g = font->GlyphID(U'永');
    for (bool vertical : {false, true}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        const UIDRef story = Stages(U'永', vertical ? 1 : 0);
        // Upright in vertical text too, as this host sets vertical glyphs.
        const PMMatrix expected = PMMatrix::Compose(kSize, kSize, 0, 0, {0, 0});
        for (StrokeOrderLayer layer :
             {StrokeOrderLayer::kForeground, StrokeOrderLayer::kBackground}) {
            const bool fg = layer == StrokeOrderLayer::kForeground;
            const DisplayList list =
                Draw(layer, story, 0, 5, {UIDRef(db, UID(7)), 0.3, W("永")}, vertical);
            ASSERT_GE(list.size(), 5u) << Describe(list);
            EXPECT_EQ(list.ops.front(), DrawOp(op::GSave{})) << Describe(list);
            EXPECT_EQ(list.ops[1], DrawOp(op::SetColor{PortColor::RGB(1, 0, 0)}));
            EXPECT_EQ(list.ops[2], DrawOp(op::SetTint{0.3, kFalse}));
            const auto* select = std::get_if<op::SelectFont>(&list.ops[3]);
            ASSERT_TRUE(select) << Describe(list);
            EXPECT_EQ(select->family, "kai_strokes_1");
            EXPECT_EQ(select->style, "Regular");
            const PortMatrix& m = select->matrix;
            EXPECT_TRUE(PMMatrix(m.a, m.b, m.c, m.d, m.tx, m.ty).IsNear(expected, 1e-9))
                << Describe(list);
            EXPECT_EQ(list.ops.back(), DrawOp(op::GRestore{}));

            const std::vector<Shown> shown = ShownGlyphs(list);
            ASSERT_EQ(shown.size(), 5u);
            for (int32 k = 1; k <= 5; ++k) {
                const Shown& s = shown[static_cast<size_t>(k - 1)];
                const PMReal step = kSize * (k - 1);
                EXPECT_EQ(s.at, PMPoint(kOrigin.X() + (vertical ? 0 : step),
                                        kOrigin.Y() + (vertical ? step : 0)));
                EXPECT_EQ(s.glyph, fg ? g + uint32(k) : g) << k;
            }
        }
    }
}

// A run holding stages 3 to 5 only (the text split over two lines): the
// stroke count comes from the ideograph, not from the run's length.
TEST_F(StrokeOrderDrawingTest, APartOfTheStagesDrawsItsOwnStrokes) {
    const uint32 g = font->GlyphID(U'中');
    const UIDRef story = Stages(U'中');
    const std::vector<Shown> shown =
        ShownGlyphs(Draw(StrokeOrderLayer::kForeground, story, 2, 2, {UIDRef(), 1, W("中")}));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].glyph, g + 3);
    EXPECT_EQ(shown[1].glyph, g + 4);
    EXPECT_EQ(shown[0].at, kOrigin);
}

TEST_F(StrokeOrderDrawingTest, NothingIsDrawnWhereRunValuesOrFontDoNotFit) {
    const UIDRef stages = Stages(U'永');
    const UIDRef plain = t->Story("永中国");
    t->ApplyAttributes(plain, 0, 3,
                       {{kTextAttrFontFamilyBoss, AttrValue(W("WenQuanYi Micro Hei"))}});
    const UIDRef latin = t->Story("abc");
    t->ApplyAttributes(latin, 0, 3, {{kTextAttrFontFamilyBoss, AttrValue(W("kai_strokes_1"))}});
    struct Case {
        const char* what;
        StrokeOrderLayer layer;
        UIDRef story;
        int32 count;
        const char* ws;
    } cases[] = {
        {"a font not among the six", StrokeOrderLayer::kBackground, plain, 3, "永"},
        {"a font not among the six", StrokeOrderLayer::kForeground, plain, 3, "永"},
        {"a run without ideographs", StrokeOrderLayer::kForeground, latin, 3, "永"},
        {"an empty ideograph", StrokeOrderLayer::kBackground, stages, 5, ""},
        {"an empty ideograph", StrokeOrderLayer::kForeground, stages, 5, ""},
        {"no stroke count outside the table", StrokeOrderLayer::kForeground, stages, 5, "A"},
        {"no glyph for the ideograph", StrokeOrderLayer::kBackground, stages, 5, "丂"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DisplayList list = Draw(c.layer, c.story, 0, c.count, {UIDRef(), 1, W(c.ws)});
        EXPECT_TRUE(ShownGlyphs(list).empty()) << Describe(list);
        int32 depth = 0;
        for (const DrawOp& o : list.ops)
            depth += std::holds_alternative<op::GSave>(o) - std::holds_alternative<op::GRestore>(o);
        EXPECT_EQ(depth, 0) << Describe(list);
    }
    // An ideograph the font lacks among the stages shows glyph 0, which the
    // subtraction would put before the font's first glyph: it gets nothing,
    // the stages theirs.
    const UIDRef mixed = Stages(U'中');
    t->Insert(mixed, 4, "丂");
    t->ApplyAttributes(mixed, 0, 5, {{kTextAttrFontFamilyBoss, AttrValue(W("kai_strokes_1"))}});
    const std::vector<Shown> shown =
        ShownGlyphs(Draw(StrokeOrderLayer::kForeground, mixed, 0, 5, {UIDRef(), 1, W("中")}));
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown.back().glyph, font->GlyphID(U'中') + 4);
}

// The page a typesetter sees: the background in light grey, the stages in
// black, the newest stroke of each in red over them. Each stage's red stroke
// is the one that stage added, so its red ink stands inside that cell.
TEST_F(StrokeOrderDrawingTest, DrawnPageShowsEachNewStrokeInRedOverItsStage) {
    const UIDRef story = Stages(U'永');
    DisplayList page =
        Draw(StrokeOrderLayer::kBackground, story, 0, 5, {UIDRef(db, UID(8)), 1, W("永")});
    const WideString text = t->Model(story)->CopyText(0, 5);
    page.ops.push_back(op::SelectFont{"kai_strokes_1", "Regular", PortMatrix::Scale(kSize, kSize)});
    for (int32 i = 0; i < 5; ++i)
        page.ops.push_back(op::ShowGlyphs{
            kOrigin.X() + kSize * i, kOrigin.Y(), {font->GlyphID(text.CharAt(i).GetValue())}, {}});
    page.Append(Draw(StrokeOrderLayer::kForeground, story, 0, 5, {UIDRef(db, UID(7)), 1, W("永")}));

    qtest::ScratchDir folder;
    const std::string png = (folder.path() / "stroke-order-adorned.png").string();
    RenderOptions options;
    options.width = 320;
    options.height = 160;
    options.resolution = 72;
    ASSERT_EQ(RenderDisplayList(page, options, png), kSuccess);
    if (const char* keep = std::getenv("QUORVANE_KEEP_PICTURES"))
        std::filesystem::copy_file(png, std::filesystem::path(keep) / "stroke-order-adorned.png",
                                   std::filesystem::copy_options::overwrite_existing);
    rtest::PngImage image(png);
    ASSERT_TRUE(image.Ok());
    // Per stage cell: red ink (the new stroke), grey ink (strokes still to
    // come) in every stage but the last, and no red outside the cells.
    for (int32 k = 0; k < 5; ++k) {
        int red = 0, grey = 0;
        const int x0 = int(kOrigin.X() + kSize * k), y0 = int(kOrigin.Y() - 0.9 * kSize);
        for (int y = y0; y < y0 + int(kSize); ++y)
            for (int x = x0; x < x0 + int(kSize); ++x) {
                const rtest::Pixel p = image.At(x, y);
                red += p.r > 200 && p.g < 80 && p.b < 80;
                grey +=
                    p.r > 150 && p.r < 230 && std::abs(p.r - p.g) < 10 && std::abs(p.g - p.b) < 10;
            }
        EXPECT_GT(red, 10) << "stage " << k + 1;
        if (k < 4) {
            EXPECT_GT(grey, 10) << "stage " << k + 1;
        }
    }
}

} // namespace

namespace {

// From the attributes to the page: stroke-order text carrying the
// foreground and background attributes draws, through the adornments the
// attribute reports attach, the new stroke over each stage and the whole
// character under each; with the switch off only the text's own glyphs show.
class StrokeAdornmentPageTest : public StrokeOrderDrawingTest {
protected:
    static DisplayList Record(IDocument* d) {
        RenderPage out;
        EXPECT_EQ(RecordPage(DocumentPages(d), 0, ModelDrawers(), out), kSuccess);
        return out.list;
    }
    std::vector<uint32> GlyphsIn(const DisplayList& list) {
        std::vector<uint32> glyphs;
        for (const Shown& s : ShownGlyphs(list))
            glyphs.push_back(s.glyph);
        return glyphs;
    }
};

TEST_F(StrokeAdornmentPageTest, TheAttributesDrawStrokesOverAndTheCharacterUnderEachStage) {
    const uint32 g = font->GlyphID(U'永');
    const UIDRef story = Stages(U'永');
    t->Frame(story, PMRect(72, 72, 400, 140));
    const std::vector<uint32> plain = GlyphsIn(Record(doc));
    ASSERT_EQ(plain.size(), 5u);
    for (uint32 k = 1; k <= 5; ++k)
        EXPECT_EQ(plain[k - 1], g + 5 + k) << "the text shows stage " << k;

    const TextRange all(0, 5, 0);
    for (const auto& classes :
         {std::array<ClassID, 4>{kFtStrokesAttrBoss, kFtStrokesColorAttrBoss,
                                 kFtStrokesTintAttrBoss, kFtStrokesWSAttrBoss},
          std::array<ClassID, 4>{kBGStrokesAttrBoss, kBGStrokesColorAttrBoss,
                                 kBGStrokesTintAttrBoss, kBGStrokesWSAttrBoss}})
        ASSERT_FALSE(qtest::InSequence([&] {
            return ApplyStrokeAttributes(classes[0], classes[1], classes[2], classes[3], story, all,
                                         UIDRef(), 1, W("永"));
        }));
    std::vector<uint32> adorned = GlyphsIn(Record(doc));
    std::sort(adorned.begin(), adorned.end());
    std::vector<uint32> expected = plain;
    for (uint32 k = 1; k <= 5; ++k) {
        expected.push_back(g + k); // the stroke over stage k
        expected.push_back(g);     // the character under it
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(adorned, expected);

    ASSERT_FALSE(
        qtest::InSequence([&] { return SetStrokeAttributeOff(kFtStrokesAttrBoss, story, all); }));
    ASSERT_FALSE(
        qtest::InSequence([&] { return SetStrokeAttributeOff(kBGStrokesAttrBoss, story, all); }));
    EXPECT_EQ(GlyphsIn(Record(doc)), plain);
}

} // namespace
