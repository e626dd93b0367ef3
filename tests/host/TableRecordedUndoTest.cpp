// Table commands that record their own undo: each one done, undone and
// redone gives the saved bytes before and after it, with the cells' text
// formatting, local formatting, kinds, row options and merges that the rows
// hold, and the table's sizes, row kinds and settings; and the undo step
// keeps no image of the table or its story.

#include "host/command/CommandProcessor.h"
#include "host/text/footnotes/TextFootnoteOps.h"
#include "host/text/table/ApplyTableRowAttributesCmd.h"
#include "host/text/table/TableOverrides.h"
#include "tables/TableFixture.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using qtest::W;

// The tests work on a table of five rows and three columns: row 0 is the header, rows 1 to 3 are
// the body and row 4 is the footer. Areas are given as top, left, bottom, right with the last two
// exclusive, so {1, 0, 3, 2} holds rows 1 and 2 of columns 0 and 1; row and column ranges are a
// start and a count. Loops whose cases change the table undo one case before the next starts,
// since the expected grids count from the state SetUp leaves.
class TableRecordedUndoTest : public qtest::TableFixture {
protected:
    // The base SetUp must run first, because the table, story and database used below come from
    // it.
    void SetUp() override {
        TableFixture::SetUp();
        // State for the rows to carry: formatted text in (1, 1), local
        // formatting on (1, 0) and (3, 0), a graphic cell at (3, 2), a row
        // option on row 1, and cell styles on (1, 2).
        t->PointSize(story, CellStart({1, 1}), CellStart({1, 1}) + 2, 20);
        // The two tints differ, 70 on (1, 0) and 40 on (3, 0), so a row restored with the other
        // row's formatting would show up in the saved bytes.
        SetCellOverrideCmd tint1({1, 0, 2, 1}, kCellAttrFillTint, 70);
        tint1.SetItemList(UIDList(table));
        SetCellOverrideCmd tint3({3, 0, 4, 1}, kCellAttrFillTint, 40);
        tint3.SetItemList(UIDList(table));
        ApplyTableRowAttributesCmd rowOption;
        rowOption.SetItemList(UIDList(table));
        rowOption.SetRange(1, 1);
        rowOption.SetAttributes(std::make_shared<AttributeBossList>(
            AttributeBossList{{kMaxRowHeightAttrBoss, PMReal(44)}}));
        ASSERT_EQ(
            InAbortableSequence([&] {
                // Each command runs only if the one before it succeeded, so the sequence returns
                // the first error and the assertion around it stops the setup there.
                ErrorCode e = CmdUtils::ProcessCommand(&tint1);
                if (e == kSuccess) e = CmdUtils::ProcessCommand(&tint3);
                if (e == kSuccess) e = CmdUtils::ProcessCommand(&rowOption);
                // The text is cleared before the cell turns graphic, which is why (3, 2) reads as
                // empty in the grids below: row 3 is "r3c0|r3c1|" with nothing after the last bar.
                if (e == kSuccess) e = Cmds()->ClearContent({3, 2, 4, 3});
                if (e == kSuccess)
                    e = Cmds()->ConvertCellContent({3, 2, 4, 3}, kGraphicCellContentBoss, kFalse);
                if (e == kSuccess) e = ApplyStyle({1, 2, 2, 3}, CellStyle(), kFalse);
                return e;
            }),
            kSuccess);
    }
    // Looks the position up in the story afresh on each call. Edits before a cell move its text,
    // so a start must not be kept across a command that changes the story.
    int32 CellStart(CellAddress a) const {
        InterfacePtr<ITableTextContainer> text(table, IID_ITABLETEXTCONTAINER);
        // The -1 marks a start that the call did not fill in; a later test checks for it before
        // using the value.
        int32 start = -1;
        text->GetCellTextSpan(a, &start);
        return start;
    }
    // Makes the style on the first call and hands out the same one afterwards. SetUp already calls
    // it, so a case that applies the style creates no second one inside the step it measures.
    UIDRef CellStyle() {
        if (!style_.IsValid()) style_ = b->Style(StyleKind::kCell, "底纹");
        return UIDRef(db, style_);
    }
    // A true clear flag also drops the cells' local formatting; SetUp passes false. An invalid
    // style UID in the reference stands for applying no style, as one of the cases below does.
    ErrorCode ApplyStyle(const GridArea& area, const UIDRef& style, bool16 clear) {
        ApplyCellStyleCmd cmd;
        cmd.SetItemList(UIDList(table));
        cmd.SetArea(area);
        cmd.SetStyle(style);
        cmd.SetClearOverrides(clear);
        return CmdUtils::ProcessCommand(&cmd);
    }
    // Bytes of object images the last undo step keeps.
    std::size_t ImageBytes() const {
        // Adds up the parts of all records in the newest step's "before" state. It needs at least
        // one step on the undo list, and it must be read right after the command under test, while
        // that command's step is still the newest.
        std::size_t bytes = 0;
        for (const auto& record : app->Processor().UndoSteps(db).back().before)
            for (const auto& part : record.second.data)
                bytes += part.bytes.size();
        return bytes;
    }
    // The texts of the story's notes, in story order, joined by "|".
    std::string NoteTexts() const {
        InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
        std::string out;
        for (int32 i = 0; i < model->GetThreadCount(); ++i) {
            const TextThread thread = model->GetThread(i);
            // Cell texts and the main text are threads of the same story, so everything but
            // footnote threads is passed over.
            if (thread.kind != TextThread::kFootnote) continue;
            if (!out.empty()) out += '|';
            const TextRange r = thread.Range();
            // The last character of the thread's range is left out, so a note inserted with the
            // text 注一 reads back as just those two characters.
            out += model->CopyText(r.start, r.Length() - 1).ToUTF8();
        }
        return out;
    }
    // The offset counts from the start of the cell's text: offset 2 in "r1c1" puts the reference
    // between "r1" and "c1", which the grids show as "r1\x04c1". In a merged cell the address is
    // that of its anchor.
    ErrorCode Note(CellAddress cell, int32 offset, const char* text) {
        return qhost::text::InsertFootnote(story, CellStart(cell) + offset, W(text));
    }
    // The case's command gives its grid and notes, keeps no image in its
    // step, saves and reopens as it stands, and undo, redo and undo again
    // give the bytes before and after it.
    template <class Case> void CheckRecorded(const Case& c) {
        SCOPED_TRACE(c.name);
        // The preparation is a step of its own, so the undo that follows the command stops at the
        // prepared table and not at the one SetUp left.
        ASSERT_EQ(InAbortableSequence(c.prepare), kSuccess);
        // Taken after the preparation, as this is the state that undoing the command has to give
        // back.
        const std::string before = Saved();
        const std::string grid = Grid(), notes = NoteTexts();
        ASSERT_EQ(InAbortableSequence(c.run), kSuccess);
        const std::string done = Saved();
        EXPECT_EQ(Grid(), c.grid);
        EXPECT_EQ(NoteTexts(), c.notes);
        if (!c.imaged) {
            // Checked before any undo, while the step of the command under test is the last one on
            // the list.
            EXPECT_EQ(ImageBytes(), 0u);
        }
        EXPECT_EQ(RoundTrip(), done);
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole saved documents.
        EXPECT_TRUE(Saved() == before);
        EXPECT_EQ(Grid(), grid);
        EXPECT_EQ(NoteTexts(), notes);
        ASSERT_EQ(app->Processor().Redo(db), kSuccess);
        EXPECT_TRUE(Saved() == done);
        EXPECT_EQ(Grid(), c.grid);
        // The second undo shows that redo left a step that can itself be undone, and it brings
        // back the prepared state so that the next undo reaches the preparation.
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_TRUE(Saved() == before);
        ASSERT_EQ(app->Processor().Undo(db), kSuccess); // the preparation
    }
    UID style_;
};

// Marks commands that change sizes, kinds, direction or styles but no cell's text. For these the
// grid read before the command is the expected one.
constexpr const char* kNoChange = nullptr; // the grid's text stays

// A command run straight on the table from SetUp, with no preparation step. The command is held as
// a function so that it runs when the loop reaches it, not when the list is built.
struct Case {
    const char* name;
    std::function<ErrorCode()> run;
    // Rows are joined by "/" and cells by "|"; "^" is a place covered by a merged cell, "\r" parts
    // the paragraphs of a cell, and an empty cell leaves nothing between its bars. A new row of
    // three empty cells is therefore "||".
    const char* grid; // after the command
};

TEST_F(TableRecordedUndoTest, EachRecordedCommandUndoesAndRedoesToTheSameBytesWithoutImages) {
    const Case cases[] = {
        {"delete a body row holding formatting",
         [this] {
             // Row 1 carries the most state from SetUp: the larger text in (1, 1), the tint on (1,
             // 0), the style on (1, 2) and the row option. Undo has to bring all of it back along
             // with the text.
             return Cmds()->DeleteRows({1, 1});
         },
         "r0c0|r0c1|r0c2/r2c0|r2c1|r2c2/r3c0|r3c1|/r4c0|r4c1|r4c2"},
        {"delete two rows, the graphic cell's among them",
         [this] {
             return Cmds()->DeleteRows({2, 2});
         },
         "r0c0|r0c1|r0c2/r1c0|r1c1|r1c2/r4c0|r4c1|r4c2"},
        {"delete the header row, then the footer row",
         [this] {
             // The second range is counted after the first deletion: with the header gone, the
             // footer has moved from row 4 to row 3.
             const ErrorCode e = Cmds()->DeleteRows({0, 1});
             return e != kSuccess ? e : Cmds()->DeleteRows({3, 1});
         },
         "r1c0|r1c1|r1c2/r2c0|r2c1|r2c2/r3c0|r3c1|"},
        {"delete every other row from the last, as the toolbox does",
         [this] {
             // Going from the last row up keeps the smaller index valid. Deleting row 3 leaves row
             // 1 where it was, so the rows that remain are 0, 2 and 4.
             ErrorCode e = Cmds()->DeleteRows({3, 1});
             return e != kSuccess ? e : Cmds()->DeleteRows({1, 1});
         },
         "r0c0|r0c1|r0c2/r2c0|r2c1|r2c2/r4c0|r4c1|r4c2"},
        {"insert rows after a body row",
         [this] {
             // The range names the reference row and the number of new rows, not a span of
             // existing ones: {1, 2} with eAfter puts two rows directly after row 1, before the
             // old row 2.
             return Cmds()->InsertRows({1, 2}, Tables::eAfter, 30);
         },
         "r0c0|r0c1|r0c2/r1c0|r1c1|r1c2/||/||/r2c0|r2c1|r2c2/r3c0|r3c1|/r4c0|r4c1|r4c2"},
        {"insert a row into the header, then one into the footer",
         [this] {
             // The row put in before the header makes the table six rows long, so the footer is at
             // row 5 when the second insertion refers to it.
             const ErrorCode e = Cmds()->InsertRows({0, 1}, Tables::eBefore, 20);
             return e != kSuccess ? e : Cmds()->InsertRows({5, 1}, Tables::eAfter, 20);
         },
         "||/r0c0|r0c1|r0c2/r1c0|r1c1|r1c2/r2c0|r2c1|r2c2/r3c0|r3c1|/r4c0|r4c1|r4c2/||"},
        {"insert a row after the last",
         [this] {
             return Cmds()->InsertRows({4, 1}, Tables::eAfter, 20);
         },
         "r0c0|r0c1|r0c2/r1c0|r1c1|r1c2/r2c0|r2c1|r2c2/r3c0|r3c1|/r4c0|r4c1|r4c2/||"},
        {"row heights",
         [this] {
             return Cmds()->ResizeRows({1, 3}, 40);
         },
         kNoChange},
        {"column widths",
         [this] {
             return Cmds()->ResizeCols({0, 2}, 90);
         },
         kNoChange},
        {"header rows, then footer rows",
         [this] {
             // With row 0 already a header and row 4 a footer, turning row 1 into a header row and
             // row 3 into a footer row leaves row 2 as the only body row.
             const ErrorCode e = Cmds()->ConvertToHeaderRows({1, 1});
             return e != kSuccess ? e : Cmds()->ConvertToFooterRows({3, 1});
         },
         kNoChange},
        {"the table's direction",
         [this] { return Cmds()->SetTableDirection(Tables::eRightToLeft); }, kNoChange},
        {"a graphic cell back to text",
         [this] {
             return Cmds()->ConvertCellContent({3, 2, 4, 3}, kTextCellContentBoss, kFalse);
         },
         kNoChange},
        {"apply a cell style to one cell",
         [this] {
             return ApplyStyle({3, 0, 4, 1}, CellStyle(), kFalse);
         },
         kNoChange},
        {"apply no style, clearing the cells' local formatting",
         [this] {
             // The area spans the whole table, so the step has to bring back both tints and the
             // style on (1, 2) at once.
             return ApplyStyle({0, 0, 5, 3}, UIDRef(db, kInvalidUID), kTrue);
         },
         kNoChange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = Saved();
        const std::string grid = Grid();
        // Commands that a case runs inside one sequence form one undo step, so the single undo
        // below has to reverse both halves of a case such as deleting the header and then the
        // footer.
        ASSERT_EQ(InAbortableSequence([&] { return c.run(); }), kSuccess);
        const std::string done = Saved();
        // Guards the cases whose grid stays the same: without it, a command that succeeded but did
        // nothing would pass all the other checks.
        EXPECT_NE(done, before);
        // The pointer is compared before it becomes a string, because building a std::string from
        // a null pointer is undefined.
        EXPECT_EQ(Grid(), c.grid == kNoChange ? grid : c.grid);
        EXPECT_EQ(ImageBytes(), 0u);
        EXPECT_EQ(RoundTrip(), done);
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_EQ(Saved(), before);
        EXPECT_EQ(Grid(), grid);
        ASSERT_EQ(app->Processor().Redo(db), kSuccess);
        EXPECT_EQ(Saved(), done);
        // Undoing once more tests the step after a redo and returns the table to SetUp's state for
        // the next case.
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_EQ(Saved(), before);
    }
}

// Like the case type above, with a preparation for commands that need a merged or emptied cell to
// start from. The expected grid is the one after both have run.
struct AreaCase {
    const char* name;
    std::function<ErrorCode()> prepare; // in a step of its own, undone after
    std::function<ErrorCode()> run;
    const char* grid;
};

// Merging, taking apart, pasting areas, columns and cell text: each records
// the rows it changed, with the text edits made inside it, as one change.
TEST_F(TableRecordedUndoTest, CellAreaColumnAndTextCommandsUndoAndRedoToTheSameBytesWithoutImages) {
    // Stands in where SetUp's table is already the starting point, so every case can go through
    // the same loop.
    const auto none = [] { return kSuccess; };
    // Copies an area to a scrap and pastes it with its top left cell at the given address; a copy
    // that gives no scrap fails the case. Cases that use this helper capture it by reference,
    // which holds because it lives until the test ends.
    const auto paste = [this](GridArea from, CellAddress at) {
        const auto scrap = Model()->Copy(from);
        return scrap ? Model()->Paste(at, *scrap) : kFailure;
    };
    const AreaCase cases[] = {
        {"merge an area of formatted and plain text", none,
         [this] {
             // The anchor takes the texts row by row, from left to right: r1c0, r1c1, r2c0, r2c1,
             // each as its own paragraph. The larger text from (1, 1) thus ends up as the second
             // paragraph.
             return Cmds()->MergeCells({1, 0, 3, 2});
         },
         "r0c0|r0c1|r0c2/r1c0\rr1c1\rr2c0\rr2c1|^|r1c2/^|^|r2c2/r3c0|r3c1|/r4c0|r4c1|r4c2"},
        {"merge beside a merged cell that reaches below the area",
         [this] {
             return Cmds()->MergeCells({1, 0, 4, 1});
         },
         [this] {
             // The earlier merge covers column 0 down to row 3, while this one ends at row 2. Rows
             // 1 and 2 then hold parts of two merged cells, and the neighbour reaches past the
             // rows being changed.
             return Cmds()->MergeCells({1, 1, 3, 3});
         },
         "r0c0|r0c1|r0c2/r1c0\rr2c0\rr3c0|r1c1\rr1c2\rr2c1\rr2c2|^/^|^|^/^|r3c1|/"
         "r4c0|r4c1|r4c2"},
        {"take a merged cell apart",
         [this] {
             return Cmds()->MergeCells({1, 0, 3, 2});
         },
         [this] {
             // Taking a cell apart does not deal its text out again: all four paragraphs stay in
             // (1, 0), and the three places it covered become empty cells.
             return Cmds()->UnmergeCell({1, 0});
         },
         "r0c0|r0c1|r0c2/r1c0\rr1c1\rr2c0\rr2c1||r1c2/||r2c2/r3c0|r3c1|/r4c0|r4c1|r4c2"},
        {"take two merged cells apart at once",
         [this] {
             const ErrorCode e = Cmds()->MergeCells({0, 1, 1, 3});
             return e != kSuccess ? e : Cmds()->MergeCells({3, 0, 5, 1});
         },
         [this] {
             // Merged cells are named by their anchors. One spans two columns in row 0 and the
             // other two rows in column 0, so the step has to cover rows 0, 3 and 4.
             return Cmds()->UnmergeCells({{0, 1}, {3, 0}});
         },
         "r0c0|r0c1\rr0c2|/r1c0|r1c1|r1c2/r2c0|r2c1|r2c2/r3c0\rr4c0|r3c1|/|r4c1|r4c2"},
        {"paste an area over formatted and graphic cells", none,
         [&] {
             // The two by two area lands on rows 3 and 4 of columns 1 and 2, so r0c1 replaces the
             // graphic cell at (3, 2). The source also brings the tint of (1, 0) and the larger
             // text of (1, 1).
             return paste({0, 0, 2, 2}, {3, 1});
         },
         "r0c0|r0c1|r0c2/r1c0|r1c1|r1c2/r2c0|r2c1|r2c2/r3c0|r0c0|r0c1/r4c0|r1c0|r1c1"},
        {"paste a merged cell over single ones",
         [this] {
             return Cmds()->MergeCells({0, 0, 1, 2});
         },
         [&] {
             return paste({0, 0, 1, 2}, {2, 1});
         },
         "r0c0\rr0c1|^|r0c2/r1c0|r1c1|r1c2/r2c0|r0c0\rr0c1|^/r3c0|r3c1|/r4c0|r4c1|r4c2"},
        {"insert a column", none,
         [this] {
             return Cmds()->InsertColumns({0, 1}, Tables::eAfter, 30);
         },
         "r0c0||r0c1|r0c2/r1c0||r1c1|r1c2/r2c0||r2c1|r2c2/r3c0||r3c1|/r4c0||r4c1|r4c2"},
        {"insert a column through a merged cell",
         [this] {
             return Cmds()->MergeCells({1, 0, 2, 2});
         },
         [this] {
             // The new column falls between the two columns of the merged cell, which widens from
             // two to three; in the other rows the column is an ordinary empty cell.
             return Cmds()->InsertColumns({0, 1}, Tables::eAfter, 30);
         },
         "r0c0||r0c1|r0c2/r1c0\rr1c1|^|^|r1c2/r2c0||r2c1|r2c2/r3c0||r3c1|/r4c0||r4c1|r4c2"},
        {"delete the column with the formatted text", none,
         [this] {
             return Cmds()->DeleteColumns({1, 1});
         },
         "r0c0|r0c2/r1c0|r1c2/r2c0|r2c2/r3c0|/r4c0|r4c2"},
        {"delete the first column", none,
         [this] {
             return Cmds()->DeleteColumns({0, 1});
         },
         "r0c1|r0c2/r1c1|r1c2/r2c1|r2c2/r3c1|/r4c1|r4c2"},
        {"a cell's text", none,
         [this] {
             return Cmds()->SetCellText(W("新文"), {1, 1});
         },
         "r0c0|r0c1|r0c2/r1c0|新文|r1c2/r2c0|r2c1|r2c2/r3c0|r3c1|/r4c0|r4c1|r4c2"},
        {"empty an area of cells", none,
         [this] {
             return Cmds()->ClearContent({1, 0, 3, 2});
         },
         "r0c0|r0c1|r0c2/||r1c2/||r2c2/r3c0|r3c1|/r4c0|r4c1|r4c2"},
        {"copy cells with their styles, local formatting and kinds", none,
         [this] {
             // Each pair is a source followed by its target. (3, 2) is the graphic cell, so (4, 1)
             // loses its text and reads as empty, while row 2 takes r1c0 and r1c2 around its own
             // r2c1.
             return Cmds()->CopyCells({{{1, 0}, {2, 0}}, {{1, 2}, {2, 2}}, {{3, 2}, {4, 1}}});
         },
         "r0c0|r0c1|r0c2/r1c0|r1c1|r1c2/r1c0|r2c1|r1c2/r3c0|r3c1|/r4c0||r4c2"},
        {"copy cells of the last rows down from the first", none,
         [this] {
             return Cmds()->CopyCells({{{0, 1}, {4, 1}}, {{1, 1}, {3, 0}}});
         },
         "r0c0|r0c1|r0c2/r1c0|r1c1|r1c2/r2c0|r2c1|r2c2/r1c1|r3c1|/r4c0|r0c1|r4c2"},
        {"paste a merged cell at the table's bottom",
         [this] {
             // The merged cell is two rows high and is pasted at row 3, so its copy ends exactly
             // on the table's last row.
             return Cmds()->MergeCells({0, 0, 2, 1});
         },
         [&] {
             return paste({0, 0, 2, 1}, {3, 0});
         },
         "r0c0\rr1c0|r0c1|r0c2/^|r1c1|r1c2/r2c0|r2c1|r2c2/r0c0\rr1c0|r3c1|/^|r4c1|r4c2"},
        {"texts of emptied cells",
         [this] {
             return Cmds()->ClearContent({2, 0, 3, 3});
         },
         [this] {
             // (2, 1) is skipped on purpose in this list: it has to stay empty between the two
             // cells that get text.
             return Cmds()->SetCellTexts({{{2, 0}, W("甲")}, {{2, 2}, W("丙")}});
         },
         "r0c0|r0c1|r0c2/r1c0|r1c1|r1c2/甲||丙/r3c0|r3c1|/r4c0|r4c1|r4c2"},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        // As above, the preparation gets its own step, and the state to return to is read only
        // after it.
        ASSERT_EQ(InAbortableSequence(c.prepare), kSuccess);
        const std::string before = Saved();
        const std::string grid = Grid();
        ASSERT_EQ(InAbortableSequence(c.run), kSuccess);
        const std::string done = Saved();
        EXPECT_EQ(Grid(), c.grid);
        EXPECT_EQ(ImageBytes(), 0u);
        EXPECT_EQ(RoundTrip(), done);
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_TRUE(Saved() == before);
        EXPECT_EQ(Grid(), grid);
        ASSERT_EQ(app->Processor().Redo(db), kSuccess);
        EXPECT_TRUE(Saved() == done);
        EXPECT_EQ(Grid(), c.grid);
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_TRUE(Saved() == before);
        ASSERT_EQ(app->Processor().Undo(db), kSuccess); // the preparation
    }
}

// An area case that also states the notes expected after the command, in the form CheckRecorded
// reads.
struct RowCase {
    const char* name;
    std::function<ErrorCode()> prepare; // in a step of its own, undone after
    std::function<ErrorCode()> run;
    const char* grid;
    const char* notes;   // the notes' texts in story order
    bool imaged = false; // the step keeps images of the table and its story
};

// Rows inserted across merged cells or into a table whose cells reference
// notes, and rows deleted from under a merged cell's anchor or among note
// cells: the merged cells grow or shrink keeping their text, the notes keep
// story order, and the step records the rows changed, not the table.
TEST_F(TableRecordedUndoTest, RowsThroughMergedCellsAndAmongNotesUndoAndRedoWithoutImages) {
    // Column 0 of rows 1 and 2 becomes one cell, with the paragraphs r1c0 and r2c0.
    const auto mergeColumn0 = [this] { return Cmds()->MergeCells({1, 0, 3, 1}); };
    // The first note is referenced from (1, 1) and the second from (3, 0), which leaves row 2
    // between them without a note.
    const auto notesIn11And30 = [this] {
        const ErrorCode e = Note({1, 1}, 2, "注一");
        return e != kSuccess ? e : Note({3, 0}, 2, "注二");
    };
    const RowCase cases[] = {
        {"insert rows through a merged cell", mergeColumn0,
         [this] {
             // Two rows go in after row 1, between the rows of the merged cell, so it grows from
             // two rows to four and keeps its text; only columns 1 and 2 get new empty cells.
             return Cmds()->InsertRows({1, 2}, Tables::eAfter, 20);
         },
         "r0c0|r0c1|r0c2/r1c0\rr2c0|r1c1|r1c2/^||/^||/^|r2c1|r2c2/r3c0|r3c1|/r4c0|r4c1|r4c2", ""},
        {"insert a row at a merged cell's anchor row, a note in the table",
         [this] {
             const ErrorCode e = Cmds()->MergeCells({1, 0, 3, 1});
             return e != kSuccess ? e : Note({3, 0}, 2, "注二");
         },
         [this] {
             // Inserting before the anchor's row does not touch the merged cell's height: the new
             // row stays outside it and the cell moves down to start at row 2. In the expected
             // text the literal is split after \x04, because a hex escape would otherwise take the
             // following "c0" as more digits.
             return Cmds()->InsertRows({1, 1}, Tables::eBefore, 20);
         },
         "r0c0|r0c1|r0c2/||/r1c0\rr2c0|r1c1|r1c2/^|r2c1|r2c2/r3\x04"
         "c0|r3c1|/r4c0|r4c1|r4c2",
         "注二"},
        {"insert a row below a merged cell, a note in it",
         [this] {
             const ErrorCode e = Cmds()->MergeCells({1, 0, 3, 1});
             return e != kSuccess ? e : Note({1, 0}, 2, "注一");
         },
         [this] {
             // Row 2 is the merged cell's last row, so a row after it lies outside the cell, which
             // stays two rows high.
             return Cmds()->InsertRows({2, 1}, Tables::eAfter, 20);
         },
         "r0c0|r0c1|r0c2/r1\x04"
         "c0\rr2c0|r1c1|r1c2/^|r2c1|r2c2/||/r3c0|r3c1|/r4c0|r4c1|r4c2",
         "注一"},
        {"delete the row of a merged cell's anchor, the cell reaching below",
         [this] {
             return Cmds()->MergeCells({1, 1, 3, 2});
         },
         [this] {
             // The anchor's row goes but the cell also covers row 2, so the cell survives there
             // with its whole text, r1c1 as well as r2c1, in place of a covered place.
             return Cmds()->DeleteRows({1, 1});
         },
         "r0c0|r0c1|r0c2/r2c0|r1c1\rr2c1|r2c2/r3c0|r3c1|/r4c0|r4c1|r4c2", ""},
        {"delete two rows of a merged area reaching below them",
         [this] {
             return Cmds()->MergeCells({1, 0, 4, 2});
         },
         [this] {
             // The cell covers three rows and two columns; losing two rows leaves it one row high
             // and still two columns wide, with all six paragraphs.
             return Cmds()->DeleteRows({1, 2});
         },
         "r0c0|r0c1|r0c2/r1c0\rr1c1\rr2c0\rr2c1\rr3c0\rr3c1|^|/r4c0|r4c1|r4c2", ""},
        {"delete the row of a note's cell", notesIn11And30,
         [this] {
             // The first note's reference stood in the deleted row, so the note goes with it and
             // the second is the only one left.
             return Cmds()->DeleteRows({1, 1});
         },
         "r0c0|r0c1|r0c2/r2c0|r2c1|r2c2/r3\x04"
         "c0|r3c1|/r4c0|r4c1|r4c2",
         "注二"},
        {"delete a row between two notes' cells", notesIn11And30,
         [this] {
             return Cmds()->DeleteRows({2, 1});
         },
         "r0c0|r0c1|r0c2/r1c0|r1\x04"
         "c1|r1c2/r3\x04"
         "c0|r3c1|/r4c0|r4c1|r4c2",
         "注一|注二"},
        {"a merged cell's note goes after the note of a cell it moves beside",
         [this] {
             ErrorCode e = Cmds()->MergeCells({1, 1, 3, 2});
             if (e == kSuccess) e = Note({1, 1}, 2, "注一");
             return e != kSuccess ? e : Note({2, 0}, 2, "注二");
         },
         [this] {
             // Before the deletion the merged cell is anchored in row 1, ahead of (2, 0).
             // Afterwards it is anchored at (2, 1), behind that cell, so the two notes have to
             // change places for their order to match the references.
             return Cmds()->DeleteRows({1, 1});
         },
         "r0c0|r0c1|r0c2/r2\x04"
         "c0|r1\x04"
         "c1\rr2c1|r2c2/r3c0|r3c1|/r4c0|r4c1|r4c2",
         "注二|注一"},
        {"delete row runs under a merged cell's anchor and among notes",
         [this] {
             const ErrorCode e = Cmds()->MergeCells({1, 0, 3, 1});
             return e != kSuccess ? e : Note({2, 2}, 2, "注一");
         },
         [this] {
             // Row 1 holds the merged cell's anchor and row 3 is a separate run; row 2, with the
             // note, is kept between them and becomes the row that holds the merged cell's text.
             return Cmds()->DeleteRowSet({{1, 1}, {3, 1}});
         },
         "r0c0|r0c1|r0c2/r1c0\rr2c0|r2c1|r2\x04"
         "c2/r4c0|r4c1|r4c2",
         "注一"},
    };
    for (const RowCase& c : cases)
        CheckRecorded(c);
}

// Columns put in at the start, the middle and the end, through merged cells
// and beside them, among notes' cells: the cells right of them move over,
// merged cells across grow over them, the notes keep story order, and the
// step records where the columns went, not the table's rows.
TEST_F(TableRecordedUndoTest, ColumnsInsertedAnywhereUndoAndRedoWithoutImages) {
    const auto none = [] { return kSuccess; };
    const auto notesIn11And30 = [this] {
        const ErrorCode e = Note({1, 1}, 2, "注一");
        return e != kSuccess ? e : Note({3, 0}, 2, "注二");
    };
    // Gives a command to be run later. The arguments are captured by value, since they are gone by
    // the time the loop calls it.
    const auto insert = [this](int32 col, int32 count, Tables::ERelativePosition pos) {
        return [=, this] { return Cmds()->InsertColumns({col, count}, pos, 30); };
    };
    const RowCase cases[] = {
        {"two columns at the start", none, insert(0, 2, Tables::eBefore),
         "||r0c0|r0c1|r0c2/||r1c0|r1c1|r1c2/||r2c0|r2c1|r2c2/||r3c0|r3c1|/||r4c0|r4c1|r4c2", ""},
        {"two columns in the middle", none, insert(1, 2, Tables::eBefore),
         "r0c0|||r0c1|r0c2/r1c0|||r1c1|r1c2/r2c0|||r2c1|r2c2/r3c0|||r3c1|/r4c0|||r4c1|r4c2", ""},
        {"a column at the end", none, insert(2, 1, Tables::eAfter),
         "r0c0|r0c1|r0c2|/r1c0|r1c1|r1c2|/r2c0|r2c1|r2c2|/r3c0|r3c1||/r4c0|r4c1|r4c2|", ""},
        {"two columns through a cell merged over rows and columns",
         [this] {
             return Cmds()->MergeCells({1, 0, 3, 2});
         },
         insert(0, 2, Tables::eAfter),
         "r0c0|||r0c1|r0c2/r1c0\rr1c1\rr2c0\rr2c1|^|^|^|r1c2/^|^|^|^|r2c2/r3c0|||r3c1|/"
         "r4c0|||r4c1|r4c2",
         ""},
        {"a column before a merged cell's first column and after its last",
         [this] {
             return Cmds()->MergeCells({1, 1, 3, 3});
         },
         [this] {
             // Neither column goes through the merged cell. The first moves it from columns 1 and
             // 2 to columns 2 and 3, which is why the second insertion refers to column 3; the
             // cell stays two columns wide.
             const ErrorCode e = Cmds()->InsertColumns({1, 1}, Tables::eBefore, 30);
             return e != kSuccess ? e : Cmds()->InsertColumns({3, 1}, Tables::eAfter, 30);
         },
         "r0c0||r0c1|r0c2|/r1c0||r1c1\rr1c2\rr2c1\rr2c2|^|/r2c0||^|^|/r3c0||r3c1||/"
         "r4c0||r4c1|r4c2|",
         ""},
        {"a column between two notes' cells", notesIn11And30, insert(0, 1, Tables::eAfter),
         "r0c0||r0c1|r0c2/r1c0||r1\x04"
         "c1|r1c2/r2c0||r2c1|r2c2/r3\x04"
         "c0||r3c1|/r4c0||r4c1|r4c2",
         "注一|注二"},
        {"a column through a merged cell holding a note",
         [this] {
             // The merge takes in the graphic cell at (3, 2), which has no text and so adds no
             // paragraph: five come out of six cells. The later column widens the merged cell from
             // three to four.
             const ErrorCode e = Cmds()->MergeCells({2, 0, 4, 3});
             return e != kSuccess ? e : Note({2, 0}, 2, "注一");
         },
         insert(1, 1, Tables::eBefore),
         "r0c0||r0c1|r0c2/r1c0||r1c1|r1c2/r2\x04"
         "c0\rr2c1\rr2c2\rr3c0\rr3c1|^|^|^/^|^|^|^/r4c0||r4c1|r4c2",
         "注一"},
    };
    for (const RowCase& c : cases)
        CheckRecorded(c);
}

// Columns taken out at the start and the end, through merged cells and
// under their anchors: the cells anchored in them go with their text, merged
// cells reaching into them from the left shrink and those anchored in them
// that reach right keep their text; the step records the cells that went.
// Among notes' cells the grid is given anew, the notes of the cells that
// went going with them.
TEST_F(TableRecordedUndoTest, ColumnsDeletedAnywhereUndoAndRedoToTheSameBytes) {
    const auto none = [] { return kSuccess; };
    // As with the insertion helper, the position and count are copied into the returned command.
    const auto remove = [this](int32 col, int32 count) {
        return [=, this] { return Cmds()->DeleteColumns({col, count}); };
    };
    const RowCase cases[] = {
        {"two columns at the start", none, remove(0, 2), "r0c2/r1c2/r2c2//r4c2", ""},
        {"the last column", none, remove(2, 1), "r0c0|r0c1/r1c0|r1c1/r2c0|r2c1/r3c0|r3c1/r4c0|r4c1",
         ""},
        {"a column a merged cell reaches into from the left",
         [this] {
             // Deleting column 1 takes only covered places of the merged cell. It shrinks to one
             // column and keeps the paragraphs that came from the deleted column, r1c1 and r2c1.
             return Cmds()->MergeCells({1, 0, 3, 2});
         },
         remove(1, 1), "r0c0|r0c2/r1c0\rr1c1\rr2c0\rr2c1|r1c2/^|r2c2/r3c0|/r4c0|r4c2", ""},
        {"the column of a merged cell's anchor, the cell reaching right",
         [this] {
             // The anchor's column goes, but the cell also covers column 2, so it is anchored
             // there with its text and is one column wide.
             return Cmds()->MergeCells({1, 1, 3, 3});
         },
         remove(1, 1), "r0c0|r0c2/r1c0|r1c1\rr1c2\rr2c1\rr2c2/r2c0|^/r3c0|/r4c0|r4c2", ""},
        {"columns holding a whole merged cell",
         [this] {
             // No part of the merged cell lies outside the deleted columns, so its text goes too,
             // and the result equals that of deleting the same columns unmerged.
             return Cmds()->MergeCells({1, 0, 3, 2});
         },
         remove(0, 2), "r0c2/r1c2/r2c2//r4c2", ""},
        {"the column of a note's cell, another note kept",
         [this] {
             const ErrorCode e = Note({1, 1}, 2, "注一");
             return e != kSuccess ? e : Note({3, 0}, 2, "注二");
         },
         remove(1, 1),
         "r0c0|r0c2/r1c0|r1c2/r2c0|r2c2/r3\x04"
         "c0|/r4c0|r4c2",
         "注二"},
    };
    for (const RowCase& c : cases)
        CheckRecorded(c);
}

// Cells copied or pasted from cells referencing notes or holding ruby: the
// copies reference copies of the notes, which stand in the order of their
// references, and their ruby takes new group numbers; the step records the
// rows changed with their notes and the story's last ruby group, not the
// table. Columns holding ruby go the same way.
TEST_F(TableRecordedUndoTest, CopiesOfCellsWithNotesOrRubyUndoAndRedoWithoutImages) {
    const auto notesIn11And30 = [this] {
        const ErrorCode e = Note({1, 1}, 2, "注一");
        return e != kSuccess ? e : Note({3, 0}, 2, "注二");
    };
    const auto paste = [this](GridArea from, CellAddress at) {
        const auto scrap = Model()->Copy(from);
        return scrap ? Model()->Paste(at, *scrap) : kFailure;
    };
    // Puts ruby over "r1" in (1, 1). The grid texts do not show it, so in these cases it is the
    // comparison of saved bytes that covers the ruby.
    const auto rubyOver11 = [this] {
        t->ApplyAttributes(story, CellStart({1, 1}), CellStart({1, 1}) + 2,
                           {{kTextAttrRubyFlagBoss, true}, {kTextAttrRubyStringBoss, W("ar yi")}});
        return kSuccess;
    };
    const RowCase cases[] = {
        {"copy a note's cell into another row", notesIn11And30,
         [this] {
             // The target is the graphic cell at (3, 2), which takes on the source's text. It
             // comes after (3, 0), so the copied note stands third, behind the second note.
             return Cmds()->CopyCells({{{1, 1}, {3, 2}}});
         },
         "r0c0|r0c1|r0c2/r1c0|r1\x04"
         "c1|r1c2/r2c0|r2c1|r2c2/r3\x04"
         "c0|r3c1|r1\x04"
         "c1/r4c0|r4c1|r4c2",
         "注一|注二|注一"},
        {"paste a note's cell over another note's, beside a merged cell reaching into the row",
         [=, this] {
             const ErrorCode e = notesIn11And30();
             return e != kSuccess ? e : Cmds()->MergeCells({2, 1, 4, 2});
         },
         [&] {
             // The cell pasted over (3, 0) held the second note, so that note goes and a copy of
             // the first takes its place. The merged cell at (2, 1) covers (3, 1) and has to come
             // through unchanged, although row 3 is among the changed rows.
             return paste({1, 1, 2, 2}, {3, 0});
         },
         "r0c0|r0c1|r0c2/r1c0|r1\x04"
         "c1|r1c2/r2c0|r2c1\rr3c1|r2c2/r1\x04"
         "c1|^|/r4c0|r4c1|r4c2",
         "注一|注一"},
        {"copy a cell with ruby into another row", rubyOver11,
         [this] {
             return Cmds()->CopyCells({{{1, 1}, {3, 2}}});
         },
         "r0c0|r0c1|r0c2/r1c0|r1c1|r1c2/r2c0|r2c1|r2c2/r3c0|r3c1|r1c1/r4c0|r4c1|r4c2", ""},
        {"delete the column of a cell with ruby", rubyOver11,
         [this] {
             return Cmds()->DeleteColumns({1, 1});
         },
         "r0c0|r0c2/r1c0|r1c2/r2c0|r2c2/r3c0|/r4c0|r4c2", ""},
    };
    for (const RowCase& c : cases)
        CheckRecorded(c);
}

TEST_F(TableRecordedUndoTest, ColumnsOfATableBeforeAnotherLeaveTheOtherAsItWas) {
    const UIDRef second = t->Table(story, 6, 2, 2, 0, 0);
    t->CellText(second, 1, 1, "乙表");
    const std::string before = Saved(), secondGrid = Grid(second);
    ASSERT_EQ(InAbortableSequence([&] {
                  // Two new columns go in after column 0, giving r0c0, two empty ones, r0c1 and
                  // r0c2. Deleting columns 2 and 3 then removes one new column and the old column
                  // 1, so an empty column remains between the old columns 0 and 2.
                  const ErrorCode e = Cmds()->InsertColumns({0, 2}, Tables::eAfter, 30);
                  return e != kSuccess ? e : Cmds()->DeleteColumns({2, 2});
              }),
              kSuccess);
    EXPECT_EQ(Grid(), "r0c0||r0c2/r1c0||r1c2/r2c0||r2c2/r3c0||/r4c0||r4c2");
    // Both tables share a story, so column edits in the first move the text of the second; its
    // grid must still read the same.
    EXPECT_EQ(Grid(second), secondGrid);
    EXPECT_EQ(Cell(1, 1, second), "乙表");
    EXPECT_EQ(ImageBytes(), 0u);
    const std::string done = Saved();
    EXPECT_EQ(RoundTrip(), done);
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_TRUE(Saved() == before);
    ASSERT_EQ(app->Processor().Redo(db), kSuccess);
    EXPECT_TRUE(Saved() == done);
}

TEST_F(TableRecordedUndoTest, RowsUnderAMergedCellAboveUndoTheMergedCellsHeight) {
    // Column 0 merged over rows 1 and 2: deleting row 2 shrinks it in place.
    ASSERT_EQ(InAbortableSequence([&] { return Cmds()->MergeCells({1, 0, 3, 1}); }), kSuccess);
    const std::string before = Saved();
    ASSERT_EQ(InAbortableSequence([&] { return Cmds()->DeleteRows({2, 1}); }), kSuccess);
    EXPECT_EQ(Grid(), "r0c0|r0c1|r0c2/r1c0\rr2c0|r1c1|r1c2/r3c0|r3c1|/r4c0|r4c1|r4c2");
    // The text of the deleted row, r2c0, stays in the merged cell; what changes is its height,
    // from two rows to one, and undo has to restore that as well.
    EXPECT_EQ(Model()->GetCellSpanCount({1, 0}), 1);
    const std::string done = Saved();
    EXPECT_EQ(RoundTrip(), done);
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(Model()->GetCellSpanCount({1, 0}), 2);
    ASSERT_EQ(app->Processor().Redo(db), kSuccess);
    EXPECT_EQ(Saved(), done);
}

// A set of row runs to delete in one command. The grid is what remains, whatever order the runs
// are given in.
struct RowSetCase {
    const char* name;
    std::function<ErrorCode()> prepare; // in a step of its own, undone after
    K2Vector<RowRange> runs;
    const char* grid;
};

TEST_F(TableRecordedUndoTest, RowSetsDeleteAsTheirRunsOneByOneFromTheLastAndUndoInOneStep) {
    const auto none = [] { return kSuccess; };
    const RowSetCase cases[] = {
        {"every other body row, given out of order",
         none,
         {{3, 1}, {1, 1}},
         "r0c0|r0c1|r0c2/r2c0|r2c1|r2c2/r4c0|r4c1|r4c2"},
        {"the header row and the footer row",
         none,
         {{0, 1}, {4, 1}},
         "r1c0|r1c1|r1c2/r2c0|r2c1|r2c2/r3c0|r3c1|"},
        {"runs that touch join",
         none,
         {{2, 1}, {1, 1}},
         "r0c0|r0c1|r0c2/r3c0|r3c1|/r4c0|r4c1|r4c2"},
        {"a row under a merged cell from above, and the header row",
         [this] {
             return Cmds()->MergeCells({1, 0, 4, 1});
         },
         {{0, 1}, {2, 1}},
         "r1c0\rr2c0\rr3c0|r1c1|r1c2/^|r3c1|/r4c0|r4c1|r4c2"},
        {"a row that a merged cell covers from above, and the footer row",
         [this] {
             return Cmds()->MergeCells({1, 0, 3, 3});
         },
         {{2, 1}, {4, 1}},
         "r0c0|r0c1|r0c2/r1c0\rr1c1\rr1c2\rr2c0\rr2c1\rr2c2|^|^/r3c0|r3c1|"},
        {"two runs under one merged cell from above",
         [this] {
             return Cmds()->MergeCells({0, 0, 4, 1});
         },
         {{3, 1}, {1, 1}},
         "r0c0\rr1c0\rr2c0\rr3c0|r0c1|r0c2/^|r2c1|r2c2/r4c0|r4c1|r4c2"},
        {"runs under a merged cell's anchor and among notes' cells",
         [this] {
             ErrorCode e = Cmds()->MergeCells({1, 1, 3, 2});
             if (e == kSuccess) e = Note({1, 1}, 2, "注一");
             return e != kSuccess ? e : Note({3, 0}, 2, "注二");
         },
         {{3, 1}, {1, 1}},
         "r0c0|r0c1|r0c2/r2c0|r1\x04"
         "c1\rr2c1|r2c2/r4c0|r4c1|r4c2"},
        {"a merged cell from one run across a kept row into the next",
         [this] {
             return Cmds()->MergeCells({1, 0, 4, 1});
         },
         {{1, 1}, {3, 1}},
         "r0c0|r0c1|r0c2/r1c0\rr2c0\rr3c0|r2c1|r2c2/r4c0|r4c1|r4c2"},
        {"a merged cell that reaches below its run",
         [this] {
             return Cmds()->MergeCells({1, 0, 3, 1});
         },
         {{1, 1}, {3, 1}},
         "r0c0|r0c1|r0c2/r1c0\rr2c0|r2c1|r2c2/r4c0|r4c1|r4c2"},
    };
    for (const RowSetCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(InAbortableSequence(c.prepare), kSuccess);
        const std::string before = Saved();
        const std::string grid = Grid();
        // The runs deleted one by one, from the last: what the set must give.
        std::vector<RowRange> sorted(c.runs.begin(), c.runs.end());
        std::sort(sorted.begin(), sorted.end(),
                  [](const RowRange& a, const RowRange& b) { return a.start > b.start; });
        // Runs the plain row command from the last run to the first, so that no deletion shifts
        // the rows of a run still to come. The result serves as the reference for the set command.
        ASSERT_EQ(InAbortableSequence([&] {
                      for (const RowRange& run : sorted)
                          if (ErrorCode e = Cmds()->DeleteRows(run); e != kSuccess) return e;
                      return kSuccess;
                  }),
                  kSuccess);
        const std::string oneByOne = Saved();
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        // The set command has to start from the same bytes as the run-by-run deletion, or
        // comparing the two results would mean nothing.
        ASSERT_EQ(Saved(), before);

        // The runs are passed as the case lists them, not sorted, so the command has to deal with
        // {3, 1} before {1, 1} and with runs that touch.
        ASSERT_EQ(InAbortableSequence([&] { return Cmds()->DeleteRowSet(c.runs); }), kSuccess);
        const std::string done = Saved();
        EXPECT_TRUE(done == oneByOne); // (the saved documents are long to print)
        EXPECT_EQ(Grid(), c.grid);
        EXPECT_EQ(ImageBytes(), 0u);
        EXPECT_EQ(RoundTrip(), done);
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_EQ(Saved(), before);
        EXPECT_EQ(Grid(), grid);
        ASSERT_EQ(app->Processor().Redo(db), kSuccess);
        EXPECT_EQ(Saved(), done);
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_EQ(Saved(), before);
        ASSERT_EQ(app->Processor().Undo(db), kSuccess); // the preparation
    }
}

// The sets that must be refused, in order: no runs at all, a run at row 5 when the last row is 4,
// a run of zero rows, two runs that both hold row 2, and three runs that together take all the
// body rows 1 to 3.
TEST_F(TableRecordedUndoTest, RowSetsThatCannotBeDeletedLeaveTheDocumentAsItWas) {
    const std::pair<K2Vector<RowRange>, ErrorCode> cases[] = {
        {{}, kTableOutsideGridError},
        {{{1, 1}, {5, 1}}, kTableOutsideGridError},
        {{{1, 0}}, kTableOutsideGridError},
        {{{1, 2}, {2, 1}}, kTableBadValueError},
        {{{3, 1}, {1, 1}, {2, 1}}, kTableLastBodyRowError},
    };
    const std::string before = Saved();
    for (const auto& [runs, error] : cases) {
        // The lambda captures this ordinary reference instead of the structured binding.
        const K2Vector<RowRange>& set = runs;
        EXPECT_EQ(InAbortableSequence([&] { return Cmds()->DeleteRowSet(set); }), error);
        // Since a refused set must leave the bytes alone, the next one starts from the same
        // document and no undo is needed between them.
        EXPECT_EQ(Saved(), before);
    }
}

TEST_F(TableRecordedUndoTest, ACellsTextIsFoundInEveryTableOfAStory) {
    // A second table after the first: each cell's thread is found among its
    // own table's, not the first one's.
    const UIDRef second = t->Table(story, 6, 2, 2, 0, 0);
    t->CellText(second, 1, 1, "乙表");
    for (const UIDRef& which : {table, second}) {
        InterfacePtr<ITableTextContainer> text(which, IID_ITABLETEXTCONTAINER);
        // Goes through the anchors only, because a place covered by a merged cell has no text of
        // its own to look up.
        for (const CellAddress& a : Model(which)->GetCellAnchors()) {
            int32 start = -1;
            text->GetCellTextSpan(a, &start);
            ASSERT_GE(start, 0);
            // Looks the cell up in the other direction: the position where its text starts must
            // lead back to the same address within the same table.
            EXPECT_EQ(text->GetCellAtTextIndex(start), a);
        }
    }
    // Both tables have a cell at (1, 1), so reading the two texts shows that the same address is
    // kept apart by table.
    EXPECT_EQ(Cell(1, 1, second), "乙表");
    EXPECT_EQ(Cell(1, 1, table), "r1c1");
}

} // namespace
