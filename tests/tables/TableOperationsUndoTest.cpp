// Every table operation that the table toolbox's buttons will run, on one
// document of three tables: each changes the document, one undo gives it
// back byte for byte, and a cancel at its first progress step leaves it as
// it was (the caller's sequence rolled back).

#include "TableToolsFixture.h"
#include "host/model/StyleInterfaces.h"
#include "tables/PatternOperations.h"
#include "tables/PositionOperations.h"
#include "tables/SelectedCellOperations.h"
#include "tables/WholeTableOperations.h"

namespace {

class TableOperationsUndoTest : public qtest::TableToolsFixture {
protected:
    void SetUp() override {
        TableToolsFixture::SetUp();
        // The fixture's table, and two more: one with repeats, empty cells
        // and an empty row, one with a merged cell in a sentence.
        const UIDRef s = t->Story("甲乙");
        t->Frame(s, PMRect(72, 300, 472, 700));
        second = t->Table(s, 1, 5, 3);
        const char* texts[5][3] = {
            {"1", "a", "a"}, {"", "a", "b"}, {"", "", ""}, {"2", "x", "x"}, {"2", "x", "x"}};
        for (int32 r = 0; r < 5; ++r)
            for (int32 c = 0; c < 3; ++c)
                if (*texts[r][c]) t->CellText(second, r, c, texts[r][c]);
        third = t->Table(s, 0, 2, 2);
        t->CellText(third, 0, 0, "合并");
        EXPECT_EQ(InAbortableSequence([&] {
                      return Cmds(third)->MergeCells({0, 0, 1, 2});
                  }),
                  kSuccess);
        shade = UIDRef(db, b->Style(StyleKind::kCell, "底纹"));
        grid = UIDRef(db, b->Style(StyleKind::kTable, "网格"));
    }
    UIDRef second, third, shade, grid;
};

TEST_F(TableOperationsUndoTest, EachOperationUndoesAndCancelsByteForByte) {
    const TableScope all{kTrue, kFalse, kFalse};
    PatternFilters digits;
    digits.pattern = WideString::FromUTF8("\\d+");
    RowFormat header;
    header.header = kTrue;
    header.applyStyle = kTrue;
    header.cellStyle = shade;
    LinePosition last;
    last.kind = LinePosition::kLast;
    last.n = 1;
    LinePosition everyOther;
    everyOther.kind = LinePosition::kRepeating;
    everyOther.start = 1;
    everyOther.gap = 1;
    everyOther.count = 1;
    struct Case {
        const char* name;
        std::function<ErrorCode()> operation;
        bool selectsCells; // works on the cells selected in the second table
    } cases[] = {
        {"empty rows and columns", [&] { return DeleteEmptyRowsAndColumnsOfTables(all); }, false},
        {"own paragraphs", [&] { return PutScopeTablesOnOwnParagraphs(all); }, false},
        {"table style", [&] { return ApplyTableStyleToTables(all, grid); }, false},
        {"unmerge", [&] { return UnmergeAllCells(all); }, false},
        {"style matching cells", [&] { return StyleMatchingCells(all, digits, shade); }, false},
        {"delete matching rows", [&] { return DeleteMatchingRows(all, digits); }, false},
        {"format matching rows", [&] { return FormatMatchingRows(all, digits, header); }, false},
        {"delete matching columns", [&] { return DeleteMatchingColumns(all, digits); }, false},
        {"style matching columns", [&] { return StyleMatchingColumns(all, digits, shade); }, false},
        {"style matching tables", [&] { return StyleTablesWithMatchingCells(all, digits, grid); },
         false},
        {"delete rows by position", [&] { return DeleteRowsByPosition(all, everyOther); }, false},
        {"format rows by position", [&] { return FormatRowsByPosition(all, last, header); }, false},
        {"delete columns by position", [&] { return DeleteColumnsByPosition(all, last); }, false},
        {"style columns by position",
         [&] { return StyleColumnsByPosition(all, everyOther, shade); }, false},
        {"fill from neighbours", [] { return FillEmptyCellsFromNeighbours(kTrue, kTrue, kFalse); },
         true},
        {"clear repeated cells", [] { return ClearRepeatedCells(kTrue, kFalse); }, true},
        {"fill empty cells", [] { return FillEmptySelectedCells(WideString::FromUTF8("无")); },
         true},
        {"delete repeated rows", [] { return DeleteRepeatedRowsOrColumns(kTrue); }, true},
    };
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.selectsCells) SelectCells(second, {0, 0, 5, 3});
        const std::string before = Saved();
        ASSERT_EQ(InAbortableSequence(c.operation), kSuccess);
        EXPECT_TRUE(Saved() != before);
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_TRUE(Saved() == before);
        // These two show no progress bar: nothing to cancel.
        if (c.name == std::string("fill empty cells") ||
            c.name == std::string("clear repeated cells"))
            continue;
        ui->PushProgressCancel(0);
        EXPECT_EQ(InAbortableSequence(c.operation), kFailure);
        EXPECT_TRUE(Saved() == before);
        ASSERT_TRUE(ui->Record().back().cancelled);
    }
}

} // namespace
