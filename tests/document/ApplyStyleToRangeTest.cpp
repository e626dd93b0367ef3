// Giving a text range a style through the text model's apply-style command.

#include "frame/document/ItemCommands.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/IAttributeStrand.h"
#include "support/TextFixture.h"

namespace {

using qtest::InSequence;

// Checks that ApplyStyleToRange sets a style on the strand it is given, character or paragraph,
// and that a refused call changes nothing. SetUp builds one story and two styles, and the tests
// address the text by index: "alpha beta" with its return is 0 to 10, and "gamma delta" starts at
// 11. StyleAt reads the outcome back from the strand, so the tests judge the model as well as the
// returned code.
class ApplyStyleToRangeTest : public qtest::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        story = t->Story("alpha beta\rgamma delta");
        model = t->Model(story);
        bold = t->CharStyle("Bold", 14);
        head = t->ParaStyle("Head", 20);
    }
    InterfacePtr<IAttributeStrand> Strand(ClassID cls) const {
        return InterfacePtr<IAttributeStrand>(
            static_cast<IAttributeStrand*>(model->QueryStrand(cls, IID_IATTRIBUTESTRAND)));
    }
    UID StyleAt(ClassID cls, int32 index) const { return Strand(cls)->GetStyleUID(index); }

    UIDRef story;
    InterfacePtr<ITextModel> model;
    UID bold, head;
};

TEST_F(ApplyStyleToRangeTest, ACharacterStyleCoversTheRangeAndClearsItsLocalValues) {
    // The local size covers both words, so there is one value inside the later range to clear and
    // one outside it to keep.
    t->PointSize(story, 0, 10, 9);
    const UID before = StyleAt(kCharAttrStrandBoss, 0);
    // Counted after the setup edits, so the difference at the end belongs to the apply alone.
    const size_t steps = t->Layout().UndoCount();
    EXPECT_EQ(InSequence([&] {
                  return ApplyStyleToRange(model, bold, TextRange(6, 10, 0), kCharAttrStrandBoss);
              }),
              kSuccess);
    // The end of a range is exclusive: 6 to 10 styles "beta" at 6 to 9, while the space at 5 and
    // the return at 10 keep their style.
    EXPECT_EQ(StyleAt(kCharAttrStrandBoss, 5), before);
    EXPECT_EQ(StyleAt(kCharAttrStrandBoss, 6), bold);
    EXPECT_EQ(StyleAt(kCharAttrStrandBoss, 9), bold);
    EXPECT_EQ(StyleAt(kCharAttrStrandBoss, 10), before);
    auto strand = Strand(kCharAttrStrandBoss);
    EXPECT_EQ(strand->GetLocalValue(7, kTextAttrPointSizeBoss), nullptr);
    EXPECT_NE(strand->GetLocalValue(2, kTextAttrPointSizeBoss), nullptr); // outside: kept
    EXPECT_EQ(t->Layout().UndoCount(), steps + 1);
}

TEST_F(ApplyStyleToRangeTest, AParagraphStyleCoversWholeParagraphs) {
    // The range holds a single letter of "gamma", yet the style must reach the whole paragraph, 11
    // to 22.
    EXPECT_EQ(ApplyStyleToRange(model, head, TextRange(13, 14, 0), kParaAttrStrandBoss), kSuccess);
    EXPECT_EQ(StyleAt(kParaAttrStrandBoss, 11), head);
    EXPECT_EQ(StyleAt(kParaAttrStrandBoss, 22), head);
    EXPECT_NE(StyleAt(kParaAttrStrandBoss, 10), head);
}

TEST_F(ApplyStyleToRangeTest, BadInputFailsAndLeavesTheDocumentAsItWas) {
    const std::string before = Saved();
    struct Case {
        TextRange range;
        UID style;
        ClassID strand;
    };
    // Each row breaks one argument and keeps the others valid, so a failure can be put down to
    // that argument.
    const Case cases[] = {
        {{4, 2, 0}, bold, kCharAttrStrandBoss},       // end before start
        {{0, 999, 0}, bold, kCharAttrStrandBoss},     // past the story's end
        {{-3, 2, 0}, bold, kCharAttrStrandBoss},      // before its start
        {{0, 4, 0}, UID(99999), kCharAttrStrandBoss}, // no such style
        {{0, 4, 0}, bold, kRubyStrandBoss},           // not a styled strand
    };
    for (const auto& c : cases) {
        const ErrorCode code =
            InSequence([&] { return ApplyStyleToRange(model, c.style, c.range, c.strand); });
        EXPECT_NE(code, kSuccess) << c.range.start << ".." << c.range.end;
    }
    EXPECT_EQ(ApplyStyleToRange(nullptr, bold, TextRange(0, 1, 0), kCharAttrStrandBoss), kFailure);
    EXPECT_EQ(Saved(), before);
}

} // namespace
