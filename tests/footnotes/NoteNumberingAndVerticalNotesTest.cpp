// One numbering of the notes for the composer, the note area and the drawing,
// whatever tables with notes in their cells stand before a reference; and the
// notes of vertical stories, set in columns at the left end of their frame.

#include "FootnoteFixture.h"
#include "host/compose/FontManager.h"
#include "host/compose/FootnoteReference.h"
#include "host/text/footnotes/TextFootnoteOps.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/TextStoryOps.h"
#include "styles/FootnoteConversions.h"

namespace {

using qtest::W;

class NoteNumberingTest : public qtest::FootnoteFixture {
protected:
    InterfacePtr<IComposedLineStrand> Wax(const UIDRef& story) {
        auto wax = InterfacePtr<IComposedLineStrand>(static_cast<IComposedLineStrand*>(
            t->Model(story)->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
        wax->Recompose();
        return wax;
    }
};

TEST_F(NoteNumberingTest, BodyReferencesAfterATableWithCellNotesAreSetAsWideAsTheirNumbers) {
    // Two notes in a table's cells, then eleven in the body: the body's
    // references are numbered 3 to 13, so the eighth and ninth of them are
    // 10 and 11, two digits wide.
    std::string body;
    for (int i = 0; i < 11; ++i)
        body += "正文〔注〕";
    const UIDRef story = t->Story("前文\r\r" + body);
    t->Frame(story, PMRect(72, 72, 540, 700));
    const UIDRef table = t->Table(story, 3, 2, 2);
    t->CellText(table, 0, 1, "乙格〔二〕");
    t->CellText(table, 1, 0, "丙格〔三〕");
    ASSERT_EQ(RunInSequence([&] {
                  return MarkedTextToFootnotesInStory(story, kInvalidUIDRef, kInvalidUIDRef,
                                                      W("〔"), W("〕"), kFalse);
              }),
              0);
    auto model = t->Model(story);
    auto wax = Wax(story);
    std::vector<int32> numbers;
    for (int32 i = 0; i < wax->GetLineCount(); ++i)
        for (const ComposedRun& run : wax->GetLine(i)->runs) {
            if (model->GetText().UnitAt(run.start) != kTextChar_FootnoteMarker) continue;
            const int32 number = qhost::text::FootnoteNumber(model, run.start);
            numbers.push_back(number);
            ASSERT_TRUE(run.font);
            EXPECT_NEAR(run.width, FootnoteReferenceAdvance(*run.font, run.pointSize, number), 0.01)
                << "reference " << number;
        }
    ASSERT_EQ(numbers.size(), 11u);
    EXPECT_EQ(numbers.front(), 3);
    EXPECT_EQ(numbers.back(), 13);
}

// Built-in font at 12 pt: letters 6 pt long along a vertical line, lines
// 14.4 pt apart; a frame 60 tall holds ten letters a line and, 75 wide, five
// lines. A note is set at 9 pt, 11.7 pt a column, beside a rule 3 pt from
// its first column.
TEST_F(NoteNumberingTest, AVerticalFrameKeepsRoomForItsNotesAtItsLeftEnd) {
    const UIDRef story = t->Story(std::string(60, 'a'));
    ASSERT_EQ(qtest::InSequence([&] { return qhost::text::SetStoryOrientation(story, 1); }),
              kSuccess);
    t->Frame(story, PMRect(0, 0, 75, 60));
    t->Frame(story, PMRect(100, 0, 175, 60));
    EXPECT_EQ(Wax(story)->GetFrameTextStart(1), 50);
    ASSERT_EQ(qtest::InSequence([&] { return qhost::text::InsertFootnote(story, 5, W("n")); }),
              kSuccess);
    // The reference stands across its line and takes 6.6 pt of it, so the
    // first line holds nine units; the note's column leaves room for four lines.
    auto wax = Wax(story);
    EXPECT_EQ(wax->GetFrameTextStart(1), 39);
    for (int32 i = 0; i < wax->GetLineCount(); ++i) {
        const ComposedLine* line = wax->GetLine(i);
        ASSERT_TRUE(line->vertical);
        if (line->frameIndex == 0) {
            EXPECT_GE(line->bounds.Left(), 14.7 - 0.01);
        }
    }
}

} // namespace
