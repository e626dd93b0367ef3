// Text-attribute readers: style runs, styled paragraphs and levels.

#include "frame/document/TextAttributeReaders.h"
#include "host/object/Boss.h"
#include "support/TextFixture.h"

namespace {

// Gives the tests one character style and one paragraph style to look for. Ranges are half-open
// text positions, and the expected results leave out the return that ends a paragraph.
class TextAttributeReadersTest : public qtest::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        c = t->CharStyle("C");
        p = t->ParaStyle("P");
    }
    K2Vector<TextRange> Runs(const UIDRef& story) {
        K2Vector<TextRange> out;
        CollectCharStyleRuns(t->Model(story), c, out);
        return out;
    }
    UID c, p;
};

using Ranges = K2Vector<TextRange>;

TEST_F(TextAttributeReadersTest, RunsLeaveParagraphEndsOutAndMergeOnlyWithinAParagraph) {
    const UIDRef whole = t->Story("abc");
    // The range 0 to 4 takes in the return at 3, which the reported run must not contain.
    t->ApplyCharStyle(whole, 0, 4, c);
    EXPECT_EQ(Runs(whole), (Ranges{TextRange(0, 3)}));

    // The returns are at 4 and 7, and the story's own final one is at 9.
    const UIDRef touching = t->Story("abcd\ref\rg");
    t->ApplyCharStyle(touching, 0, 2, c);
    t->ApplyCharStyle(touching, 2, 4, c);
    t->PointSize(touching, 2, 4, 20);      // a run of its own, the same style
    t->ApplyCharStyle(touching, 5, 8, c);  // "ef" and its paragraph end
    t->ApplyCharStyle(touching, 9, 10, c); // only the final paragraph end
    // The runs 0 to 2 and 2 to 4 join in spite of their different point sizes, 5 to 8 loses its
    // return, and 9 to 10 held nothing else, so it disappears.
    EXPECT_EQ(Runs(touching), (Ranges{TextRange(0, 4), TextRange(5, 7)}));

    K2Vector<TextRange> out;
    CollectCharStyleRunsInRange(t->Model(touching), TextRange(1, 6), c, out);
    EXPECT_EQ(out, (Ranges{TextRange(1, 4), TextRange(5, 6)})); // cut at the range's end
}

TEST_F(TextAttributeReadersTest, ParagraphStylesSelectParagraphsAndRunsInThem) {
    const UIDRef story = t->Story("one\rtwo\rthree");
    // One styled character is enough to select the whole paragraph, here 0 to 3 and below 8 to 13.
    t->ApplyParaStyle(story, 0, 1, p);
    t->ApplyParaStyle(story, 8, 9, p);
    // This run crosses the return at 3, so it is read as two pieces: 1 to 3 in a styled paragraph
    // and 4 to 6 in an unstyled one.
    t->ApplyCharStyle(story, 1, 6, c);
    auto model = t->Model(story);
    Ranges out;
    CollectParaStyleParagraphsInStory(model, p, out);
    EXPECT_EQ(out, (Ranges{TextRange(0, 3), TextRange(8, 13)}));
    out.clear();
    CollectParaStyleParagraphs(model, TextRange(1, 10), p, out);
    EXPECT_EQ(out, (Ranges{TextRange(1, 3), TextRange(8, 10)}));
    out.clear();
    CollectCharStyleRunsInParaStyle(model, c, p, out);
    EXPECT_EQ(out, (Ranges{TextRange(1, 3)}));
    out.clear();
    CollectCharStyleRunsInParaStyleRange(model, TextRange(2, 13), c, p, out);
    EXPECT_EQ(out, (Ranges{TextRange(2, 3)}));

    K2Vector<StyledRangeRecord> levels;
    // Each pair names a paragraph style and a character style, with kInvalidUID for the one not
    // asked for. Levels count from 1, and the results are ordered by level before position. Level
    // 2 asks for no paragraph style, so 4 to 6 is found too.
    CollectStyledRangesByLevel(model, {{p, kInvalidUID}, {kInvalidUID, c}}, levels);
    EXPECT_EQ(levels, (K2Vector<StyledRangeRecord>{{1, TextRange(0, 3)},
                                                   {1, TextRange(8, 13)},
                                                   {2, TextRange(1, 3)},
                                                   {2, TextRange(4, 6)}}));
}

TEST_F(TextAttributeReadersTest, MissingStrandsOrUnusedStylesGiveNothing) {
    const UIDRef story = t->Story("abc");
    t->ApplyCharStyle(story, 0, 3, c);
    Ranges out;
    CollectCharStyleRuns(t->Model(story), t->CharStyle("Unused"), out);
    CollectCharStyleRuns(nullptr, c, out);
    EXPECT_TRUE(out.empty());
    // Without its composed-line strand a story gives no results.
    db->GetBoss(t->Model(story)->GetStrandUID(kComposedLineStrandBoss))
        ->RemoveInterface(IID_ICOMPOSEDLINESTRAND);
    // The style is still applied to 0 to 3, so the empty result is due to the removed strand.
    CollectCharStyleRuns(t->Model(story), c, out);
    CollectParaStyleParagraphsInStory(t->Model(story), kInvalidUID, out);
    EXPECT_TRUE(out.empty());
}

} // namespace
