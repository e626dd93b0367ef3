// Where the ideographs of a run stand and the font and matrix their
// stroke-order glyphs are drawn with: a run over a real story (its drawing
// styles and orientation), with glyph offsets the test chooses.

#include "StrokeRunFakes.h"

#include "adornments/strokes/IdeographPlacement.h"
#include "host/compose/FontManager.h"
#include "host/compose/IComposedRun.h"
#include "host/compose/IGlyphList.h"
#include "host/compose/TextAdornmentIDs.h"
#include "host/text/story/StoryInterfaces.h"
#include "support/TextFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using qtest::StoryLine;
using qtest::StoryRun;
using qtest::W;

// Glyph i at (10·i, i); glyph 0's matrix scaled and turned as the test asks.
class Glyphs : public IGlyphList {
public:
    explicit Glyphs(int32 n, PMReal firstScale = 1, PMReal firstTurn = 0)
        : n_(n), firstScale_(firstScale), firstTurn_(firstTurn) {}
    int32 GetGlyphCount() const override { return n_; }
    uint32 GetGlyphID(int32) const override { return 0; }
    PMMatrix GetGlyphMatrix(int32 i) const override {
        const PMReal s = i == 0 ? firstScale_ : 1;
        return PMMatrix::Compose(s, s, 0, i == 0 ? firstTurn_ : 0, {PMReal(10 * i), PMReal(i)});
    }
    const IDrawingStyle* GetDrawingStyle() const override { return nullptr; }

private:
    int32 n_;
    PMReal firstScale_;
    PMReal firstTurn_;
};

class IdeographPlacementTest : public qtest::TextFixture {
protected:
    void SetUp() override {
        qtest::TextFixture::SetUp();
        FontManager::Instance().RegisterFont(W("Test Strokes"), W("Regular"), {},
                                             "teststrokes-Regular");
    }
    void TearDown() override {
        FontManager::Instance().ClearRegisteredFonts();
        qtest::TextFixture::TearDown();
    }
    UIDRef Story(const char* text, int32 orientation = 0) {
        const UIDRef story = t->Story(text, orientation);
        const int32 length = t->Model(story)->TotalLength();
        t->ApplyAttributes(story, 0, length,
                           {{kTextAttrFontFamilyBoss, AttrValue(W("Test Strokes"))},
                            {kTextAttrFontStyleBoss, AttrValue(W("Regular"))}});
        t->PointSize(story, 0, length, 12);
        return story;
    }
    struct Result {
        std::vector<int32> indices;
        std::vector<PMPoint> positions;
        WideString font;
        PMMatrix matrix;
    };
    static Result Place(const UIDRef& story, int32 start, int32 count, const Glyphs& glyphs) {
        const StoryLine line(story);
        const StoryRun run(&line, start, count, {100, 200});
        K2Vector<IdeographPlacement> placements;
        Result r;
        GetRunIdeographPlacement(&run, &glyphs, placements, r.font, r.matrix);
        for (const IdeographPlacement& p : placements) {
            r.indices.push_back(p.index);
            r.positions.push_back(p.position);
        }
        return r;
    }
};

TEST_F(IdeographPlacementTest, EveryIdeographOfTheRunAtTheOriginPlusItsGlyphOffset) {
    const UIDRef story = Story("A永中，b丁山水");
    struct Case {
        int32 start, count;
        std::vector<int32> indices;
    } cases[] = {
        {3, 5, {2, 3, 4}}, // "，b丁山水": the comma and the Latin letter get none
        {1, 2, {0, 1}},    // "永中"
        {0, 4, {1, 2}},    // "A永中，"
        {5, 4, {0, 1, 2}}, // "丁山水" and the paragraph end, which gets none
        {0, 0, {}},        // an empty run
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        const Result r = Place(story, c.start, c.count, Glyphs(c.count));
        EXPECT_EQ(r.indices, c.indices);
        for (size_t k = 0; k < r.indices.size(); ++k)
            EXPECT_EQ(r.positions[k], PMPoint(100 + 10 * r.indices[k], 200 + r.indices[k]));
        EXPECT_EQ(r.font.ToUTF8(), c.indices.empty() ? "" : "teststrokes-Regular");
    }
}

TEST_F(IdeographPlacementTest, ARunWithoutIdeographsLeavesNameAndMatrixAsPassed) {
    const UIDRef story = Story("abc, 123");
    const Result r = Place(story, 0, 8, Glyphs(8));
    EXPECT_TRUE(r.indices.empty());
    EXPECT_TRUE(r.font.IsEmpty());
    EXPECT_EQ(r.matrix, PMMatrix());
    // Nor does a run without a line reach the text.
    const StoryRun lineless(nullptr, 0, 3, {});
    K2Vector<IdeographPlacement> none;
    WideString font;
    PMMatrix m;
    GetRunIdeographPlacement(&lineless, nullptr, none, font, m);
    EXPECT_TRUE(none.empty());
}

TEST_F(IdeographPlacementTest, TheMatrixIsTheStyleAtItsSizeTurnedForVerticalText) {
    // Horizontal: the style's shape (scale 80%, skew 10°) at 12 points.
    const UIDRef flat = Story("永中");
    t->ApplyAttributes(
        flat, 0, 2,
        {{kTextAttrXScaleBoss, AttrValue(PMReal(80))}, {kTextAttrSkewBoss, AttrValue(PMReal(10))}});
    const Result h = Place(flat, 0, 2, Glyphs(2));
    EXPECT_TRUE(h.matrix.IsNear(PMMatrix::Compose(12 * 0.8, 12, -10, 0, {0, 0}), 1e-9))
        << h.matrix.GetXScale() << " " << h.matrix.GetSkewAngle();

    // Vertical, without skew: turned as glyph 0 is (upright, as this host sets
    // vertical glyphs; a quarter turn where glyph 0 is turned so), scaled as it is.
    const UIDRef upright = Story("永中", 1);
    const Result v = Place(upright, 0, 2, Glyphs(2, 0.5));
    EXPECT_TRUE(v.matrix.IsNear(PMMatrix::Compose(6, 6, 0, 0, {0, 0}), 1e-9))
        << v.matrix.GetRotationAngle() << " " << v.matrix.GetXScale();
    const Result turned = Place(upright, 0, 2, Glyphs(2, 0.5, -90));
    EXPECT_TRUE(turned.matrix.IsNear(PMMatrix::Compose(6, 6, 0, -90, {0, 0}), 1e-9))
        << turned.matrix.GetRotationAngle() << " " << turned.matrix.GetXScale();
}

} // namespace
