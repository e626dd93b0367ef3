// Where the glyph adornments draw: one point per placed character and one
// matrix per run, in horizontal and vertical stories.

#include "AdornmentTestSupport.h"

#include "adornments/GlyphPlacement.h"
#include "host/compose/TextAdornmentIDs.h"
#include "support/TextFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks GetRunGlyphPlacement against points and matrices worked out by hand. Each table row is
// turned into a story at 12 points, a run made by hand and evenly spaced glyphs, and the call's
// two results are compared with the row. Points carry the position and the offsets; the matrix
// carries size, skew and rotation and has no translation. The single tests after the table cover
// the matrix as plain numbers, the run's own attributes, a leading space, and a run without a line
// or no run at all.
struct PlacementCase {
    const char* what;
    const char* text;
    bool vertical;
    // Counts UTF-16 units, not characters: a character beyond the basic plane takes two, so with
    // one more character the count is 3 and the second point stands at 100 + 2 * 12 = 124.
    int32 count; // units of the run
    // When true, fontsize replaces the text's size: 20 with a y scale of 0.5 gives 20 by 10. When
    // false the text's 12 points count and the rows pass 0 as fontsize.
    bool samesize;
    // Scales are fractions here, not percentages. In horizontal text a rotation of 30 gives a
    // matrix rotation of -30. Vertical text starts from -90, so 30 gives -60, and a skew of 10
    // takes off another 10 to give -70. The matrix skew is the negated skew in both directions.
    PMReal fontsize, xScale, yScale, xOffset, yOffset, rotation, skew;
    // Horizontal offsets 2 and 3 turn (100, 200) into (102, 197). A vertical glyph starts at (100
    // - 6, 200 + 9.6) = (94, 209.6), and the same offsets give (97, 211.6), as along now runs down
    // and across runs right. Trailing white space gets no entry.
    std::vector<PMPoint> points;
    // The matrix as its parts: scale x, scale y, skew, rotation (degrees).
    PMReal sx, sy, mSkew, mRotation;
};

// The run starts at (100, 200); its glyphs stand 12 points apart (vertical:
// centred on the line, each 12 points below the last, 9.6 to the baseline).
const std::vector<PlacementCase> kCases = {
    {"one character", "甲", false, 1, false, 0, 1, 1, 0, 0, 0, 0, {{100, 200}}, 12, 12, 0, 0},
    {"two characters",
     "甲乙",
     false,
     2,
     false,
     0,
     1,
     1,
     0,
     0,
     0,
     0,
     {{100, 200}, {112, 200}},
     12,
     12,
     0,
     0},
    {"five characters",
     "甲乙丙丁戊",
     false,
     5,
     false,
     0,
     1,
     1,
     0,
     0,
     0,
     0,
     {{100, 200}, {112, 200}, {124, 200}, {136, 200}, {148, 200}},
     12,
     12,
     0,
     0},
    {"trailing spaces get no point",
     "甲乙  ",
     false,
     4,
     false,
     0,
     1,
     1,
     0,
     0,
     0,
     0,
     {{100, 200}, {112, 200}},
     12,
     12,
     0,
     0},
    {"white space only", "  \t", false, 3, false, 0, 1, 1, 0, 0, 0, 0, {}, 1, 1, 0, 0},
    {"a character beyond the basic plane is one point",
     "\xF0\xA0\x80\x80甲",
     false,
     3,
     false,
     0,
     1,
     1,
     0,
     0,
     0,
     0,
     {{100, 200}, {124, 200}},
     12,
     12,
     0,
     0},
    {"scale fractions 1 and 0.5",
     "甲",
     false,
     1,
     false,
     0,
     1,
     0.5,
     0,
     0,
     0,
     0,
     {{100, 200}},
     12,
     6,
     0,
     0},
    {"a size of its own", "甲", false, 1, true, 20, 1, 0.5, 0, 0, 0, 0, {{100, 200}}, 20, 10, 0, 0},
    {"horizontal offsets: along right, across up",
     "甲乙",
     false,
     2,
     false,
     0,
     1,
     1,
     2,
     3,
     0,
     0,
     {{102, 197}, {114, 197}},
     12,
     12,
     0,
     0},
    {"vertical offsets: along down, across right",
     "甲乙",
     true,
     2,
     false,
     0,
     1,
     1,
     2,
     3,
     0,
     0,
     {{97, 211.6}, {97, 223.6}},
     12,
     12,
     0,
     -90},
    {"horizontal rotation",
     "甲",
     false,
     1,
     false,
     0,
     1,
     1,
     0,
     0,
     30,
     0,
     {{100, 200}},
     12,
     12,
     0,
     -30},
    {"horizontal rotation with skew",
     "甲",
     false,
     1,
     false,
     0,
     1,
     1,
     0,
     0,
     30,
     10,
     {{100, 200}},
     12,
     12,
     -10,
     -30},
    {"vertical rotation",
     "甲",
     true,
     1,
     false,
     0,
     1,
     1,
     0,
     0,
     30,
     0,
     {{94, 209.6}},
     12,
     12,
     0,
     -60},
    {"vertical rotation with skew",
     "甲",
     true,
     1,
     false,
     0,
     1,
     1,
     0,
     0,
     30,
     10,
     {{94, 209.6}},
     12,
     12,
     -10,
     -70},
};

class GlyphPlacementTest : public qtest::TextFixture {
protected:
    UIDRef StoryOf(const char* text, bool vertical) {
        const UIDRef story = t->Story(text, vertical ? 1 : 0);
        // Sets the size over the whole story, so a scale of 1 must give a matrix scale of 12.
        t->PointSize(story, 0, t->Model(story)->GetPrimaryStoryThreadSpan(), 12);
        return story;
    }
};

TEST_F(GlyphPlacementTest, EachCaseGivesItsPointsAndMatrix) {
    for (const PlacementCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const UIDRef story = StoryOf(c.text, c.vertical);
        atest::HandRun run(t->Model(story).get(), 0, c.count, PMPoint(100, 200), c.vertical);
        const atest::HandGlyphs glyphs = atest::EvenGlyphs(c.count, 12, c.vertical);
        K2Vector<PMPoint> points;
        // Starts as the default matrix, which is also what the run of white space is expected to
        // end with.
        PMMatrix matrix;
        GetRunGlyphPlacement(&run, &glyphs, points, matrix, c.samesize, c.fontsize, c.xScale,
                             c.yScale, c.xOffset, c.yOffset, c.rotation, c.skew);
        // Fatal, because the loop below indexes points by the expected count and would read past
        // the end of a shorter list.
        ASSERT_EQ(points.Length(), static_cast<int32>(c.points.size()));
        for (size_t k = 0; k < c.points.size(); ++k) {
            // Compared with a tolerance, since values such as 209.6 have no exact binary form.
            EXPECT_NEAR(points[static_cast<int32>(k)].X(), c.points[k].X(), 1e-9) << k;
            EXPECT_NEAR(points[static_cast<int32>(k)].Y(), c.points[k].Y(), 1e-9) << k;
        }
        const PMMatrix want =
            c.points.empty() ? PMMatrix()
                             : PMMatrix::Compose(c.sx, c.sy, c.mSkew, c.mRotation, PMPoint(0, 0));
        EXPECT_TRUE(matrix.IsNear(want, 1e-9))
            << matrix.A() << " " << matrix.B() << " " << matrix.C() << " " << matrix.D();
    }
}

TEST_F(GlyphPlacementTest, TheMatrixInNumbersForAHalfHeightGlyph) {
    const UIDRef story = StoryOf("甲", false);
    atest::HandRun run(t->Model(story).get(), 0, 1, PMPoint(0, 0));
    const atest::HandGlyphs glyphs = atest::EvenGlyphs(1, 12, false);
    K2Vector<PMPoint> points;
    PMMatrix matrix;
    GetRunGlyphPlacement(&run, &glyphs, points, matrix, false, 0, 1, 0.5, 0, 0, 0, 0);
    // Written as plain numbers, 12 * 1 and 12 * 0.5, instead of through Compose, so that a mistake
    // in Compose cannot hide one in the placement.
    EXPECT_TRUE(matrix.IsNear(PMMatrix(12, 0, 0, 6, 0, 0), 1e-9));
}

TEST_F(GlyphPlacementTest, TheRunsOwnScaleAndSkewDoNotReachTheGlyphs) {
    const UIDRef story = StoryOf("甲乙", false);
    // With these the run's text is half as wide and skewed by 12. If they reached the glyphs, the
    // x scale would be 6 instead of 12, and the skew would not be the -5 that comes from the
    // argument alone.
    t->ApplyAttributes(
        story, 0, 2,
        {{kTextAttrXScaleBoss, AttrValue(PMReal(50))}, {kTextAttrSkewBoss, AttrValue(PMReal(12))}});
    atest::HandRun run(t->Model(story).get(), 0, 2, PMPoint(0, 0));
    const atest::HandGlyphs glyphs = atest::EvenGlyphs(2, 12, false);
    K2Vector<PMPoint> points;
    PMMatrix matrix;
    GetRunGlyphPlacement(&run, &glyphs, points, matrix, false, 0, 1, 1, 0, 0, 0, 5);
    EXPECT_TRUE(matrix.IsNear(PMMatrix::Compose(12, 12, -5, 0, PMPoint(0, 0)), 1e-9));
}

TEST_F(GlyphPlacementTest, ALeadingSpaceLeavesTheMatrixToTheFirstCharacter) {
    const UIDRef story = StoryOf(" 甲", false);
    // The space is made larger than the character after it, so a matrix taken from the first unit
    // would show 30 instead of 12.
    t->PointSize(story, 0, 1, 30);
    atest::HandRun run(t->Model(story).get(), 0, 2, PMPoint(0, 0));
    const atest::HandGlyphs glyphs = atest::EvenGlyphs(2, 12, false);
    K2Vector<PMPoint> points;
    PMMatrix matrix;
    GetRunGlyphPlacement(&run, &glyphs, points, matrix, false, 0, 1, 1, 0, 0, 0, 0);
    ASSERT_EQ(points.Length(), 1);
    // The space gets no point but still takes its 12 points of width, which moves the character to
    // x = 12.
    EXPECT_EQ(points[0], PMPoint(12, 0));
    EXPECT_TRUE(matrix.IsNear(PMMatrix::Compose(12, 12, 0, 0, PMPoint(0, 0)), 1e-9));
}

TEST_F(GlyphPlacementTest, WithoutALineNothingIsPlacedAndTheMatrixStays) {
    const UIDRef story = StoryOf("甲", false);
    atest::HandRun run(t->Model(story).get(), 0, 1, PMPoint(0, 0));
    run.DropLine();
    const atest::HandGlyphs glyphs = atest::EvenGlyphs(1, 12, false);
    K2Vector<PMPoint> points;
    // Starts with a scale of 2, so that a matrix left untouched can be told from one reset to the
    // identity.
    PMMatrix matrix(2, 0, 0, 2, 0, 0);
    GetRunGlyphPlacement(&run, &glyphs, points, matrix, false, 0, 1, 1, 0, 0, 0, 0);
    EXPECT_EQ(points.Length(), 0);
    EXPECT_EQ(matrix, PMMatrix(2, 0, 0, 2, 0, 0));
    // A null run is accepted as well and gives no points.
    GetRunGlyphPlacement(nullptr, &glyphs, points, matrix, false, 0, 1, 1, 0, 0, 0, 0);
    EXPECT_EQ(points.Length(), 0);
}

} // namespace
