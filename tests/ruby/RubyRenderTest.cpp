// Ruby as the composer sets it and the renderer draws it: above horizontal
// text, right of vertical text, centred over its base, with room made for it.

#include "RubyTestSupport.h"
#include "chinese/RubyWorkers.h"
#include "host/render/DocumentPages.h"
#include "host/text/story/IComposedLineStrand.h"
#include "render/RenderTestSupport.h"

#include <gtest/gtest.h>

namespace {

using qtest::W;

// Sets short Chinese stories with ruby in a frame 300 points square and checks the outcome twice:
// as numbers on the composed line and as ink in a PNG of the page. Page builds the story, its
// frame, its font and its ruby, and must run before Lines, which fetches the composed lines of the
// story it returned. Line geometry is measured from the frame, so the ink checks add 72 to reach
// page pixels. The image goes into the scratch folder, and the same line's numbers then tell where
// on it to look for ink.
class RubyRenderTest : public qtest::TextFixture {
protected:
    UIDRef Page(const char* text, int32 form, int32 orientation, bool perChar) {
        const UIDRef story = t->Story(text, orientation);
        t->Frame(story, PMRect(72, 72, 372, 372));
        // The attributes cover the whole story, so the base and the ruby derived from it share one
        // font and one size, and the ink thresholds below can be fixed numbers.
        t->ApplyAttributes(story, 0, t->Model(story)->TotalLength(),
                           {{kTextAttrFontFamilyBoss, W("WenQuanYi Micro Hei")},
                            {kTextAttrPointSizeBoss, PMReal(24)}});
        RubyOverrides none;
        auto m = t->Model(story);
        // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function
        // returning void. On failure the story is still returned and the caller's checks go on.
        EXPECT_EQ(qtest::InSequence([&] {
                      return perChar ? AddCharRubyInStory(m, rubytest::Form(form), none)
                                     : AddRangeRubyInStory(m, rubytest::Form(form), none);
                  }),
                  kSuccess);
        return story;
    }
    InterfacePtr<IComposedLineStrand> Lines(const UIDRef& story) {
        return InterfacePtr<IComposedLineStrand>(static_cast<IComposedLineStrand*>(
            t->Model(story)->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    }
    rtest::ScratchFolder folder;
};

TEST_F(RubyRenderTest, HorizontalRubyStandsOverItsBaseAndTheLineMakesRoom) {
    const UIDRef story = Page("学习中文", kRubyPinyin, 0, true);
    auto lines = Lines(story);
    const ComposedLine* line = lines->GetLine(0);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->ruby.size(), 4u);
    EXPECT_GT(line->rubyDepth, 0);
    // The room for ruby lies between the top of the line and the ascent of the base. With a depth
    // of 12 and an ascent of 20, the baseline stands 32 below the top.
    EXPECT_NEAR(line->baseline - line->bounds.Top(), line->rubyDepth + line->ascent, 1e-6);
    // Each group starts where the one before ends, or later: after a group at offset 0 with width
    // 30, the next needs an offset of 30 or more.
    for (size_t i = 1; i < line->ruby.size(); ++i)
        EXPECT_GE(line->ruby[i].offset, line->ruby[i - 1].offset + line->ruby[i - 1].width)
            << "groups do not overlap";

    const std::string png = folder.File("pinyin.png");
    ASSERT_EQ(qhost::RenderDocument(doc, {}, png), kSuccess);
    rtest::PngImage page(png);
    ASSERT_TRUE(page.Ok());
    // Frame from (72, 72): ruby between the frame's top and the base's top.
    const int rubyBottom = static_cast<int>(72 + line->rubyDepth);
    EXPECT_GT(page.InkIn(72, 72, 200, rubyBottom), 20) << "ink of the readings";
    EXPECT_GT(page.InkIn(72, rubyBottom, 200, rubyBottom + 30), 100) << "ink of the characters";
}

TEST_F(RubyRenderTest, AWideGroupSpreadsItsBase) {
    // With perChar false the range worker puts both characters under one group, hence a single
    // ruby entry on the line.
    const UIDRef story = Page("中文", kRubyPinyin, 0, false);
    const ComposedLine* line = Lines(story)->GetLine(0);
    ASSERT_EQ(line->ruby.size(), 1u);
    EXPECT_GE(line->ruby[0].width, line->ruby[0].extent);
    // The group begins at the line's start, so the spreading must not push it inwards.
    EXPECT_NEAR(line->ruby[0].offset, 0, 1e-6);
}

// Every reading form in both directions: each line's ruby band (above the
// base, or right of it) carries ink, no glyph is drawn missing (zhuyin's
// tone marks included), and groups on a line never overlap.
TEST_F(RubyRenderTest, ReadingsStandInTheirBandWithEveryGlyphDrawn) {
    const struct {
        int32 form, orientation;
        const char* name;
    } cases[] = {{kRubyPinyin, 0, "pinyin-h"},
                 {kRubyZhuyin, 0, "zhuyin-h"},
                 {kRubyPinyin, 1, "pinyin-v"},
                 {kRubyZhuyin, 1, "zhuyin-v"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest sets the fixture up once per test, not per loop pass, so each case rebuilds it by
        // hand. The scratch folder is a member and lives on through this, which is why each image
        // is named after its case.
        TearDown();
        SetUp();
        const UIDRef story = Page("你好中文", c.form, c.orientation, true);
        const ComposedLine* line = Lines(story)->GetLine(0);
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->ruby.size(), 4u);
        for (size_t i = 1; i < line->ruby.size(); ++i)
            EXPECT_GE(line->ruby[i].offset, line->ruby[i - 1].offset + line->ruby[i - 1].width);
        const std::string png = folder.File(std::string(c.name) + ".png");
        qhost::RenderOptions options;
        int32 missing = 0;
        // The renderer reports through this pointer, so the counter has to outlive the call. It is
        // declared inside the loop and starts at 0 for each case.
        options.missingGlyphs = &missing;
        ASSERT_EQ(qhost::RenderDocument(doc, options, png), kSuccess);
        EXPECT_EQ(missing, 0);
        rtest::PngImage page(png);
        ASSERT_TRUE(page.Ok());
        // 72 dpi: a point is a pixel; lines are measured from the frame at (72, 72).
        const PMRect b(line->bounds.Left() + 72, line->bounds.Top() + 72, line->bounds.Right() + 72,
                       line->bounds.Bottom() + 72);
        const int depth = static_cast<int>(line->rubyDepth);
        // The band is as deep as the ruby and lies along one edge of the line. For a line from x
        // 72 to 108 with a depth of 12, horizontal text is read over its full width in the top 12
        // rows, vertical text over its full height in columns 96 to 108.
        const int band =
            c.orientation == 0
                ? page.InkIn(int(b.Left()), int(b.Top()), int(b.Right()), int(b.Top()) + depth)
                : page.InkIn(int(b.Right()) - depth, int(b.Top()), int(b.Right()), int(b.Bottom()));
        EXPECT_GT(band, 40) << "ink of the readings";
    }
}

TEST_F(RubyRenderTest, VerticalRubyStandsRightOfTheLine) {
    const UIDRef story = Page("学习中文", kRubyZhuyin, 1, true);
    const ComposedLine* line = Lines(story)->GetLine(0);
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(line->vertical);
    EXPECT_GT(line->rubyDepth, 0);
    // In a vertical line the baseline is an x position. It has to lie left of the ruby column,
    // which takes up the last rubyDepth points before the right edge.
    EXPECT_LT(line->baseline, line->bounds.Right() - line->rubyDepth);
    const std::string png = folder.File("zhuyin.png");
    ASSERT_EQ(qhost::RenderDocument(doc, {}, png), kSuccess);
    rtest::PngImage page(png);
    const int right = static_cast<int>(line->bounds.Right()) + 72;
    const int column = static_cast<int>(line->rubyDepth);
    // Only the ruby column is read, from the frame's top at 72 down to 200, so ink of the
    // characters to its left cannot satisfy the check.
    EXPECT_GT(page.InkIn(right - column, 72, right, 200), 20) << "ink of the readings";
}

} // namespace
