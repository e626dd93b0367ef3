// Footnotes and anchored note frames in table cells: numbered where the
// table stands, carried by the table's own operations, saved and opened, and
// every conversion working on them forward and back.

#include "FootnoteFixture.h"
#include "frame/document/FrontDocumentUtils.h"
#include "host/text/story/AnchoredItems.h"
#include "host/text/table/ITableModel.h"
#include "host/text/table/TextTableOps.h"
#include "styles/FootnoteConversions.h"
#include "styles/StoryTextOperations.h"

namespace {

using qtest::W;

// Converts notes among three forms, marked text, footnotes and anchored frames, in a story whose
// table has notes in two cells, and also edits, copies and deletes that table. SetUp builds the
// story and keeps its text in typed, which conversions back to marked text must reproduce. The
// helpers render cells, notes and frames as strings, reading the model afresh because positions
// shift with each conversion. Saved documents are compared to show that undo, refusal and
// cancelling leave nothing behind.
class CellFootnotesTest : public qtest::FootnoteFixture {
protected:
    void SetUp() override {
        FootnoteFixture::SetUp();
        // Marks the template's frames, and is later passed to the conversion from frames back to
        // notes.
        noteStyle = b->Style(StyleKind::kObject, "注框");
        // A note before the table, a 2 x 2 table, a note after it.
        story = t->Story("前文〔一〕\r\r后文〔四〕");
        t->Frame(story, PMRect(72, 72, 472, 472));
        // Index 6 is the empty second paragraph: "前文〔一〕" takes 0-4 and its return is 5.
        table = t->Table(story, 6, 2, 2);
        // Cells on one diagonal carry no note, so a note that ends up in the wrong cell is
        // noticed.
        t->CellText(table, 0, 0, "甲格");
        t->CellText(table, 0, 1, "乙格〔二〕");
        t->CellText(table, 1, 0, "丙格〔三〕");
        t->CellText(table, 1, 1, "丁格");
        // Taken only after the cells are filled, since the text includes them as well as the body.
        typed = t->Text(story);
    }
    // Computed on each call, because turning marked text into notes or frames changes the story's
    // length.
    TextRange Whole() const { return TextRange(0, t->Model(story)->TotalLength()); }
    // Gives 0 when the conversion succeeds; the cancelled run in the last test gives 1.
    int32 ToNotes() {
        return RunInSequence([&] {
            return MarkedTextToFootnotesInStory(story, kInvalidUIDRef, kInvalidUIDRef, W("〔"),
                                                W("〕"), kFalse);
        });
    }
    int32 ToMarked() {
        return RunInSequence([&] {
            const UID none;
            return FootnotesToMarkedTextInRange(t->Model(story), Whole(), &none, W("〔"), W("〕"));
        });
    }
    UIDRef Template() {
        UIDRef frame;
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. The
        // template is made in a sequence of its own and so takes one undo step.
        EXPECT_EQ(RunInSequence([&] { return MakeTemplateFrame(db, noteStyle, &frame); }), 0);
        return frame;
    }
    // A cell's text with each note's text in [brackets] at its reference.
    std::string Cell(int32 row, int32 col) const {
        auto model = t->Model(story);
        // The thread's range is in indexes of the whole story, so the loop can use them directly
        // with the model.
        const TextRange r =
            model->GetThread(model->FindCellThread(table.GetUID(), {row, col})).Range();
        std::string out;
        // Stops one short of the end to leave out the return that closes the cell.
        for (int32 i = r.start; i < r.end - 1; ++i) {
            const char16_t u = model->GetText().UnitAt(i);
            if (u != kTextChar_FootnoteMarker) {
                // Converts one UTF-16 unit at a time, which fits the cell texts here, where each
                // character is a single unit.
                out += WideString(std::u16string(1, u)).ToUTF8();
                continue;
            }
            const int32 thread = qhost::text::FootnoteThreadAt(model, i);
            // A reference without a note behind it ends the text with "[?]", so a lost note fails
            // the comparison instead of being read through a negative thread index.
            if (thread < 0) return out + "[?]";
            const TextRange n = model->GetThread(thread).Range();
            // Appended piece by piece: gcc 12 warns falsely (-Wrestrict) on "[" + string.
            out += '[';
            // The number comes from the model and is not counted here, so "乙格[2:二]" checks
            // numbering and text together.
            out += std::to_string(qhost::text::FootnoteNumber(model, i));
            out += ':';
            // The note's own closing return is left out.
            out += model->CopyText(n.start, n.Length() - 1).ToUTF8();
            out += ']';
        }
        return out;
    }
    std::string Cells() const {
        return Cell(0, 0) + "|" + Cell(0, 1) + "|" + Cell(1, 0) + "|" + Cell(1, 1);
    }
    // The notes' texts in the order of their numbers.
    std::vector<std::string> NumberedNotes() const {
        auto model = t->Model(story);
        // The number comes first in the pair, so sorting orders the notes by number, whatever
        // order they were listed in.
        std::vector<std::pair<int32, std::string>> notes;
        for (const auto& n : qhost::text::ListFootnotes(model, Whole())) {
            const TextRange r = model->GetThread(n.thread).Range();
            notes.emplace_back(qhost::text::FootnoteNumber(model, n.anchor),
                               model->CopyText(r.start, r.Length() - 1).ToUTF8());
        }
        std::sort(notes.begin(), notes.end());
        std::vector<std::string> out;
        for (size_t i = 0; i < notes.size(); ++i) {
            // The numbers must run 1, 2, 3 without gaps or repeats; a doubled number would fail
            // here even if the texts were right.
            EXPECT_EQ(notes[i].first, static_cast<int32>(i) + 1);
            out.push_back(notes[i].second);
        }
        return out;
    }
    std::vector<std::string> FrameTexts() {
        std::vector<std::string> texts;
        auto model = t->Model(story);
        // Items come in index order, so those anchored in the body precede those in cells, even
        // where the table stands between them. The texts keep their closing return.
        for (const auto& r : qhost::text::ListAnchoredItems(model, Whole()))
            texts.push_back(t->Text(
                GetFrameStory(qhost::text::AnchoredItemOf(db, r.inlineItem), nullptr, nullptr)));
        return texts;
    }
    UID noteStyle;
    UIDRef story, table;
    std::string typed;
};

// The cell notes count where the table stands, between "一" and "四", although their cells are
// stored behind the whole body.
const std::vector<std::string> kInReadingOrder{"一", "二", "三", "四"};

TEST_F(CellFootnotesTest, MarkedTextInCellsBecomesNotesNumberedWhereTheTableStands) {
    ASSERT_EQ(ToNotes(), 0);
    // Shows the body alone, with \x16 as the table's anchor; the cells are checked separately.
    EXPECT_EQ(Notes(story), "前文[一]\r\x16\r后文[四]");
    EXPECT_EQ(Cells(), "甲格|乙格[2:二]|丙格[3:三]|丁格");
    EXPECT_EQ(NumberedNotes(), kInReadingOrder);
    // Saved and opened again, the notes keep their threads and numbers.
    EXPECT_TRUE(RoundTrip() == Saved());
    ASSERT_EQ(ToMarked(), 0);
    EXPECT_EQ(t->Text(story), typed);
}

TEST_F(CellFootnotesTest, UndoOfAConversionGivesTheSavedDocumentBack) {
    const std::string before = Saved();
    ASSERT_EQ(ToNotes(), 0);
    // Kept to check both the redo and the later undo of the way back.
    const std::string notes = Saved();
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_TRUE(Saved() == before);
    ASSERT_EQ(app->Processor().Redo(db), kSuccess);
    EXPECT_TRUE(Saved() == notes);
    // Converting back after a redo shows that the restored notes are still usable and not merely
    // saved alike.
    ASSERT_EQ(ToMarked(), 0);
    // A single undo has to take back the whole conversion, all four notes at once.
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_TRUE(Saved() == notes);
}

TEST_F(CellFootnotesTest, NotesInCellsGoIntoFramesAndBack) {
    const UIDRef tpl = Template();
    ASSERT_EQ(RunInSequence([&] {
                  return MarkedTextToInlineFramesInStory(tpl, story, kInvalidUIDRef, kInvalidUIDRef,
                                                         W("〔"), W("〕"), kFalse, kTrue);
              }),
              0);
    // Index order, not reading order: the body's "一" and "四" come before the cells' "二" and "三".
    EXPECT_EQ(FrameTexts(), (std::vector<std::string>{"一\r", "四\r", "二\r", "三\r"}));
    // The three bytes are U+FFFC in UTF-8, the character that anchors a frame; Cell passes it
    // through like ordinary text.
    EXPECT_EQ(Cells(), "甲格|乙格\xEF\xBF\xBC|丙格\xEF\xBF\xBC|丁格");
    // Frames to notes, notes to frames and back: every note keeps its text and place.
    ASSERT_EQ(
        RunInSequence([&] { return InlineFramesToFootnotesInRange(story, Whole(), &noteStyle); }),
        0);
    EXPECT_TRUE(FrameTexts().empty());
    EXPECT_EQ(Cells(), "甲格|乙格[2:二]|丙格[3:三]|丁格");
    EXPECT_EQ(NumberedNotes(), kInReadingOrder);
    ASSERT_EQ(RunInSequence([&] { return FootnotesToInlineFramesInRange(story, tpl, Whole()); }),
              0);
    EXPECT_EQ(FrameTexts(), (std::vector<std::string>{"一\r", "四\r", "二\r", "三\r"}));
    EXPECT_TRUE(qhost::text::ListFootnotes(t->Model(story), Whole()).empty());
    ASSERT_EQ(
        RunInSequence([&] { return InlineFramesToFootnotesInRange(story, Whole(), &noteStyle); }),
        0);
    // After the full circle through frames and notes, the story must read exactly as typed,
    // brackets included.
    ASSERT_EQ(ToMarked(), 0);
    EXPECT_EQ(t->Text(story), typed);
}

TEST_F(CellFootnotesTest, ACopiedTableTakesCopiesOfTheFramesInItsCells) {
    const UIDRef tpl = Template();
    ASSERT_EQ(RunInSequence([&] {
                  return MarkedTextToInlineFramesInStory(tpl, story, kInvalidUIDRef, kInvalidUIDRef,
                                                         W("〔"), W("〕"), kFalse, kTrue);
              }),
              0);
    auto model = t->Model(story);
    // With each marked note now one anchor character, the body begins "前文", frame, return, table,
    // so this finds index 4.
    const auto anchor =
        static_cast<int32>(model->GetText().Units().find(char16_t(kTextChar_Table)));
    // Recorded before the move, since these items can no longer be listed from the story once the
    // table has gone.
    const auto before = qhost::text::ListAnchoredItems(model, Whole());
    // Moved into another story: the copy's cells anchor new frames, the old ones go.
    const UIDRef other = t->Story("彼");
    ASSERT_EQ(RunInSequence([&] {
                  // The range covers only the table's anchor character; cells and their frames
                  // must follow from it. Index 1 is the end of "彼".
                  return TransferStoryText(story, other, TextRange(anchor, anchor + 1),
                                           TextRange(1, 1), kFalse);
              }),
              0);
    auto copy = t->Model(other);
    const auto moved = qhost::text::ListAnchoredItems(copy, TextRange(0, copy->TotalLength()));
    ASSERT_EQ(moved.size(), 2u);
    for (const auto& r : moved) {
        EXPECT_GT(r.index, copy->GetPrimaryStoryThreadSpan()); // in a cell
        const UIDRef frame = qhost::text::AnchoredItemOf(db, r.inlineItem);
        ASSERT_TRUE(frame.IsValid());
        // Checked against every old frame, because two anchors must not share one.
        for (const auto& old : before)
            EXPECT_NE(old.inlineItem, r.inlineItem);
    }
    EXPECT_EQ(t->Text(GetFrameStory(qhost::text::AnchoredItemOf(db, moved[0].inlineItem), nullptr,
                                    nullptr)),
              "二\r");
    EXPECT_EQ(FrameTexts(), (std::vector<std::string>{"一\r", "四\r"}));
    for (const auto& old : before) {
        // Picks the items that were in cells. The old anchors were at 2 and 8 in the body and at
        // 15 and 19 in cells, so the body's span, now one shorter, still separates them.
        if (old.index > model->GetPrimaryStoryThreadSpan()) {
            EXPECT_FALSE(db->IsValidUID(old.inlineItem));
        }
    }
}

TEST_F(CellFootnotesTest, TableOperationsCarryTheirNotes) {
    ASSERT_EQ(ToNotes(), 0);
    // Merging the right column puts the note of row 1 after row 0's text.
    const std::string beforeMerge = Saved();
    // The area starts at row 0, column 0 and spans two rows and one column, so "甲格" and "丙格"
    // become one cell.
    ASSERT_EQ(RunInSequence([&] { return qhost::text::MergeCells(table, {0, 0, 2, 1}); }), 0);
    EXPECT_EQ(Cell(0, 0), "甲格\r丙格[2:三]");
    // "三" now stands in the first cell and is read before "二", so the two swap numbers.
    EXPECT_EQ(Cell(0, 1), "乙格[3:二]");
    EXPECT_EQ(NumberedNotes(), (std::vector<std::string>{"一", "三", "二", "四"}));
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    // The same saved state serves the later steps too, so each edit has to be undone completely
    // before the next begins.
    EXPECT_TRUE(Saved() == beforeMerge);
    // Deleting a row deletes the note referenced in it, undoably.
    ASSERT_EQ(RunInSequence([&] { return qhost::text::DeleteRows(table, 0, 1); }), 0);
    // The old second row moves up to row 0, and with "二" gone its note drops from number 3 to 2.
    EXPECT_EQ(Cell(0, 0), "丙格[2:三]");
    EXPECT_EQ(NumberedNotes(), (std::vector<std::string>{"一", "三", "四"}));
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_TRUE(Saved() == beforeMerge);
    // Inserting a column keeps every note with its cell.
    ASSERT_EQ(RunInSequence([&] { return qhost::text::InsertColumns(table, 0, 1); }), 0);
    // The new column pushes "乙格" from column 1 to column 2.
    EXPECT_EQ(Cell(0, 2), "乙格[2:二]");
    EXPECT_EQ(NumberedNotes(), kInReadingOrder);
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    // A copy of the table takes copies of its notes; deleting the table deletes them.
    const UIDRef other = t->Story("彼");
    // Looked up with notes in place of the brackets, as the anchor's index differs from the one in
    // the typed story.
    const auto anchor =
        static_cast<int32>(t->Model(story)->GetText().Units().find(char16_t(kTextChar_Table)));
    ASSERT_EQ(RunInSequence([&] {
                  return CopyStoryRange(story, other, TextRange(anchor, anchor + 1),
                                        TextRange(1, 1), kFalse);
              }),
              0);
    auto copy = t->Model(other);
    EXPECT_EQ(qhost::text::ListFootnotes(copy, TextRange(0, copy->TotalLength())).size(), 2u);
    // Storage order in full: the body, the four cells with \x04 at each note reference, then the
    // texts of the copied notes.
    EXPECT_EQ(t->Text(other), "彼\x16\r甲格\r乙格\x04\r丙格\x04\r丁格\r二\r三\r");
    // Copying must leave the original's notes and their numbers alone.
    EXPECT_EQ(NumberedNotes(), kInReadingOrder);
    const std::string beforeDelete = Saved();
    // Deleting the single anchor character takes the table, its cells and both of their notes.
    ASSERT_EQ(RunInSequence([&] { return t->Model(story)->Delete(anchor, 1); }), 0);
    EXPECT_EQ(NumberedNotes(), (std::vector<std::string>{"一", "四"}));
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_TRUE(Saved() == beforeDelete);
}

TEST_F(CellFootnotesTest, MarkedTextInsideANoteIsRefusedAndNothingChanges) {
    ASSERT_EQ(ToNotes(), 0);
    // Placed at index 0, ahead of the converted notes, so that its own text holds brackets that
    // could be converted.
    ASSERT_EQ(RunInSequence(
                  [&] { return InsertFootnoteWithText(W("注中〔再注〕"), 0, t->Model(story)); }),
              0);
    auto model = t->Model(story);
    // The new note's reference is the first in the story, and its text is read from thread 1.
    const TextRange note = model->GetThread(1).Range();
    const std::string before = Saved();
    // Marked text selected inside a note stays as it is, and the alert says why.
    EXPECT_EQ(RunInSequence([&] {
                  return MarkedTextToFootnotesInRange(story, note, kInvalidUIDRef, kInvalidUIDRef,
                                                      W("〔"), W("〕"), kFalse);
              }),
              1);
    // The return value alone does not tell why a call was refused, so the alert is checked too.
    EXPECT_TRUE(AlertShown("inside a footnote's text"));
    EXPECT_TRUE(Saved() == before);
    // Into frames: a note cannot hold a frame either.
    const UIDRef tpl = Template();
    // The template itself changes the document, so the earlier saved state no longer serves for
    // comparison.
    const std::string withTemplate = Saved();
    // Clears the first alert, which would otherwise satisfy the next check for the same words.
    services->ClearRecord();
    EXPECT_EQ(RunInSequence([&] {
                  return MarkedTextToInlineFramesInRange(tpl, story, note, kInvalidUIDRef,
                                                         kInvalidUIDRef, W("〔"), W("〕"), kFalse,
                                                         kTrue);
              }),
              1);
    EXPECT_TRUE(AlertShown("inside a footnote's text"));
    EXPECT_TRUE(Saved() == withTemplate);
    // A note referenced in a note cannot be made.
    EXPECT_FALSE(CanInsertFootnoteAt(model, note.start));
    EXPECT_EQ(RunInSequence(
                  [&] { return InsertFootnoteWithText(W("套"), note.start + 1, t->Model(story)); }),
              1);
    EXPECT_TRUE(Saved() == withTemplate);
    // A cancel after the first note in a cell rolls everything back.
    ASSERT_EQ(app->Processor().Undo(db), kSuccess); // the template
    ASSERT_EQ(app->Processor().Undo(db), kSuccess); // the note in a note's place
    ASSERT_EQ(app->Processor().Undo(db), kSuccess); // the notes
    EXPECT_TRUE(Saved() != before);
    const std::string marked = Saved();
    services->PushProgressCancel(1);
    // The conversion reports 1, and the note already made has to go as well, so the whole run
    // counts as one unit.
    EXPECT_EQ(ToNotes(), 1);
    EXPECT_TRUE(Saved() == marked);
}

} // namespace
