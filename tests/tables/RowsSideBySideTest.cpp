// Folding the selected rows of a table into blocks side by side, by groups
// and by rows, with and without separators: a table of expected layouts,
// each undone to the same saved bytes; the refusals with their messages.

#include "tables/RowsSideBySide.h"
#include "TableToolsFixture.h"
#include "tables/CurrentTable.h"

#include "host/text/footnotes/TextFootnoteOps.h"
#include "host/text/table/TextTableOps.h"
#include "tables/CellAreaCopy.h"

#include <fstream>
#include <functional>

namespace {

void ForgetFoldAlerts() {
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    ui->ClearRecord();
}

TEST(FoldSizesTest, GroupsAndRunsCutAsEvenlyAsTheyGo) {
    EXPECT_EQ(SplitIntoGroupSizes(10, 3), (std::vector<int32>{4, 3, 3}));
    EXPECT_EQ(SplitIntoGroupSizes(10, 2), (std::vector<int32>{5, 5}));
    EXPECT_EQ(SplitIntoGroupSizes(2, 5), (std::vector<int32>{1, 1, 0, 0, 0}));
    EXPECT_TRUE(SplitIntoGroupSizes(7, 0).empty());
    EXPECT_EQ(ChunkIndices(10, 3),
              (std::vector<std::vector<int32>>{{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9}}));
    EXPECT_EQ(ChunkIndices(4, 2), (std::vector<std::vector<int32>>{{0, 1}, {2, 3}}));
    EXPECT_TRUE(ChunkIndices(0, 3).empty());
}

class RowsSideBySideTest : public qtest::TableToolsFixture {
protected:
    // A title row "题|目", ten rows "a1|b1" to "a10|b10" and a note row
    // "注|释", in a story and frame of their own.
    void SetUp() override {
        TableToolsFixture::SetUp();
        list = t->Story("名单");
        t->Frame(list, PMRect(72, 300, 472, 700));
        fold = t->Table(list, 2, 12, 2);
        t->CellText(fold, 0, 0, "题");
        t->CellText(fold, 0, 1, "目");
        for (int32 r = 1; r <= 10; ++r) {
            // Appended piece by piece: gcc 12 warns falsely (-Wrestrict) on
            // a literal plus a number's string.
            std::string a("a"), b("b");
            a += std::to_string(r);
            b += std::to_string(r);
            t->CellText(fold, r, 0, a);
            t->CellText(fold, r, 1, b);
        }
        t->CellText(fold, 11, 0, "注");
        t->CellText(fold, 11, 1, "释");
    }
    ErrorCode Fold(int32 n, bool byGroups, bool separators) {
        return InAbortableSequence([&] { return ArrangeRowsSideBySide(n, byGroups, separators); });
    }
    UIDRef list, fold;
};

TEST_F(RowsSideBySideTest, TenRowsFoldIntoTheExpectedLayouts) {
    struct Case {
        int32 n;
        bool byGroups;
        bool separators;
        const char* grid;
    };
    const Case cases[] = {
        {2, true, false,
         "题|目|题|目/a1|b1|a6|b6/a2|b2|a7|b7/a3|b3|a8|b8/a4|b4|a9|b9/a5|b5|a10|b10/"
         "注|释|注|释"},
        {3, true, false,
         "题|目|题|目|题|目/a1|b1|a5|b5|a8|b8/a2|b2|a6|b6|a9|b9/a3|b3|a7|b7|a10|b10/"
         "a4|b4||||/注|释|注|释|注|释"},
        {2, false, false,
         "题|目|题|目/a1|b1|a2|b2/a3|b3|a4|b4/a5|b5|a6|b6/a7|b7|a8|b8/a9|b9|a10|b10/"
         "注|释|注|释"},
        {3, false, false,
         "题|目|题|目|题|目/a1|b1|a2|b2|a3|b3/a4|b4|a5|b5|a6|b6/a7|b7|a8|b8|a9|b9/"
         "a10|b10||||/注|释|注|释|注|释"},
        // Separators: blank columns between the blocks, or a blank row above
        // every row from the second to the note row.
        {3, true, true,
         "题|目||题|目||题|目/a1|b1||a5|b5||a8|b8/a2|b2||a6|b6||a9|b9/a3|b3||a7|b7||a10|b10/"
         "a4|b4||||||/注|释||注|释||注|释"},
        {2, false, true,
         "题|目|题|目/|||/a1|b1|a2|b2/|||/a3|b3|a4|b4/|||/a5|b5|a6|b6/|||/a7|b7|a8|b8/|||/"
         "a9|b9|a10|b10/|||/注|释|注|释"},
    };
    const PMReal width = GetTableWidth(Model(fold));
    ASSERT_GT(width, 0);
    const std::string before = Saved();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + (c.byGroups ? " by groups" : " by rows") +
                     (c.separators ? " with separators" : ""));
        SelectCells(fold, {1, 0, 11, 2});
        ASSERT_EQ(Fold(c.n, c.byGroups, c.separators), kSuccess);
        EXPECT_EQ(Grid(fold), c.grid);
        // Every column equally wide, the table as wide as before.
        auto m = Model(fold);
        for (int32 col = 0; col < m->GetTotalCols(); ++col)
            EXPECT_NEAR(m->GetColWidth(col), width / m->GetTotalCols(), 0.01);
        EXPECT_NEAR(GetTableWidth(m), width, 0.01);
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_EQ(Saved(), before);
    }
}

TEST_F(RowsSideBySideTest, AWholeOneColumnTableFoldsWithSeparatorsBetweenItsRows) {
    const UIDRef s = t->Story("单列");
    t->Frame(s, PMRect(480, 72, 580, 400));
    const UIDRef one = t->Table(s, 0, 10, 1);
    for (int32 r = 0; r < 10; ++r)
        t->CellText(one, r, 0, std::to_string(r));
    SelectCells(one, {0, 0, 10, 1});
    ASSERT_EQ(Fold(3, true, false), kSuccess);
    EXPECT_EQ(Grid(one), "0|4|7/1|5|8/2|6|9/3||");
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    // By rows with separators: nothing follows the folded rows, so no blank
    // row goes below the last of them.
    SelectCells(one, {0, 0, 10, 1});
    ASSERT_EQ(Fold(3, false, true), kSuccess);
    EXPECT_EQ(Grid(one), "0|1|2/||/3|4|5/||/6|7|8/||/9||");
}

// The table's width is its own: a table laid out in no frame (its story
// has none) folds as one that is, and keeps the width of its columns.
TEST_F(RowsSideBySideTest, ATableInNoFrameFoldsAndKeepsItsWidth) {
    const UIDRef s = t->Story("无框");
    const UIDRef loose = t->Table(s, 0, 4, 2);
    for (int32 r = 0; r < 4; ++r)
        t->CellText(loose, r, 0, std::to_string(r));
    ASSERT_EQ(qtest::InSequence([&] { return Cmds(loose)->ResizeCols({0, 2}, 60); }), kSuccess);
    SelectCells(loose, {0, 0, 4, 2});
    ASSERT_EQ(Fold(2, true, false), kSuccess);
    EXPECT_EQ(Grid(loose), "0||2|/1||3|");
    auto m = Model(loose);
    for (int32 col = 0; col < m->GetTotalCols(); ++col)
        EXPECT_NEAR(m->GetColWidth(col), 30, 0.01);
}

TEST_F(RowsSideBySideTest, AMergeAcrossColumnsMovesWithItsRow) {
    ASSERT_EQ(qtest::InSequence([&] { return Cmds(fold)->MergeCells({7, 0, 8, 2}); }), kSuccess);
    SelectCells(fold, {1, 0, 11, 2});
    ASSERT_EQ(Fold(2, true, false), kSuccess);
    EXPECT_EQ(Cell(2, 2, fold), "a7\rb7");
    EXPECT_EQ(Cell(2, 3, fold), "^");
    EXPECT_EQ(Model(fold)->GetCellArea({2, 3}), (CellArea{2, 2, 3, 4}));
}

TEST_F(RowsSideBySideTest, MoreBlocksThanRowsMakesOneBlockPerRow) {
    SelectCells(fold, {1, 0, 3, 2});
    ASSERT_EQ(Fold(5, true, false), kSuccess);
    auto m = Model(fold);
    EXPECT_EQ(m->GetTotalCols(), 4);
    EXPECT_EQ(m->GetTotalRows(), 11);
    EXPECT_EQ(Cell(1, 0, fold) + Cell(1, 2, fold), "a1a2");
    EXPECT_EQ(Cell(2, 0, fold) + Cell(2, 2, fold), "a3a3") << "rows below repeat in every block";
}

TEST_F(RowsSideBySideTest, RefusalsSayWhyAndLeaveTheDocumentAsItWas) {
    // 2 pt columns: the fold table made 20 points wide, folded into 5 blocks.
    const UIDRef s = t->Story("窄");
    t->Frame(s, PMRect(480, 72, 580, 400));
    const UIDRef narrow = t->Table(s, 0, 10, 2);
    ASSERT_EQ(qtest::InSequence([&] { return Cmds(narrow)->ResizeCols({0, 2}, 10); }), kSuccess);
    ASSERT_EQ(qtest::InSequence([&] { return Cmds(fold)->MergeCells({3, 0, 5, 1}); }), kSuccess);
    struct Case {
        const char* what;
        UIDRef which;
        GridArea selection;
        int32 n;
        ErrorCode result;
        const char* message; // null: none
    };
    const Case cases[] = {
        {"the first group ends in the header",
         table,
         {0, 0, 2, 3},
         2,
         kFailure,
         kFoldHeaderMessage},
        {"a cell merged across selected rows",
         fold,
         {1, 0, 11, 2},
         2,
         kFailure,
         kFoldVerticalMergeMessage},
        {"columns below 3 points",
         narrow,
         {0, 0, 10, 2},
         5,
         kFailure,
         "The columns would be narrower than 3 pt: the table is too narrow for so many columns."},
        {"one selected row", fold, {6, 0, 7, 2}, 3, kFailure, kFoldSelectionMessage},
        {"one block", fold, {1, 0, 11, 2}, 1, kFailure, kFoldBlocksMessage},
    };
    const std::string before = Saved();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ForgetFoldAlerts();
        SelectCells(c.which, c.selection);
        EXPECT_EQ(Fold(c.n, true, false), c.result);
        EXPECT_EQ(qtest::InformationAlerts(),
                  c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(Saved(), before);
    }
}

// The fold as it used to be made: a paste of a copy of each area of rows.
ErrorCode FoldAreaByArea(ITableModel* m, ITableCommands* cmds, const GridArea& selected, int32 n,
                         bool byGroups) {
    const int32 columns = m->GetTotalCols(), rows = m->GetTotalRows();
    const int32 top = selected.top, bottom = selected.bottom, count = bottom - top;
    const PMReal width = GetTableWidth(m);
    const std::vector<int32> groups = SplitIntoGroupSizes(count, n);
    const int32 blocks = std::min(count, n);
    ErrorCode e =
        cmds->InsertColumns(ColRange(columns - 1, (blocks - 1) * columns), Tables::eAfter, 10.0);
    auto paste = [&](int32 first, int32 end, CellAddress to) {
        if (e == kSuccess) e = CopyCellAreaTo(m, {first, 0, end, columns}, m, to);
    };
    for (int32 k = 1; k < blocks && top > 0; ++k)
        paste(0, top, {0, k * columns});
    for (int32 k = 1; k < blocks && bottom < rows; ++k)
        paste(bottom, rows, {bottom, k * columns});
    if (byGroups) {
        for (int32 k = 1, first = top; k < blocks; ++k) {
            first += groups[k - 1];
            paste(first, first + groups[k], {top, k * columns});
        }
    } else {
        const auto runs = ChunkIndices(count, blocks);
        for (size_t j = 0; j < runs.size(); ++j)
            for (size_t i = 0; i < runs[j].size(); ++i)
                if (j > 0 || i > 0)
                    paste(top + runs[j][i], top + runs[j][i] + 1,
                          {top + static_cast<int32>(j), static_cast<int32>(i) * columns});
    }
    if (e == kSuccess) e = cmds->DeleteRows(RowRange(top + groups[0], count - groups[0]));
    if (e == kSuccess) e = cmds->ResizeCols(m->GetTotalColRange(), width / m->GetTotalCols());
    return e;
}

// The fold copies its cells in one batched command where it can: the same
// grid, text, attributes, cell formatting and undo bytes as an area by area
// fold, with merged rows (pasted as areas) and a note in a moving row (which
// the batch refuses, so the fold pastes every area).
TEST_F(RowsSideBySideTest, TheBatchedFoldGivesWhatAFoldAreaByAreaGives) {
    InterfacePtr<ITableTextContainer> text(fold, IID_ITABLETEXTCONTAINER);
    auto start = [&](CellAddress a) {
        int32 at = -1;
        const int32 span = text->GetCellTextSpan(a, &at);
        return std::pair<int32, int32>{at, at + span};
    };
    // Formatted text, a paragraph style down to the end mark, a cell style.
    t->PointSize(list, start({2, 0}).first, start({2, 0}).first + 1, 20);
    const UID para = t->ParaStyle("宋体段", 13);
    t->ApplyParaStyle(list, start({5, 1}).first, start({5, 1}).second, para);
    const UIDRef shade(db, b->Style(StyleKind::kCell, "底纹"));
    ASSERT_EQ(qtest::InSequence([&] {
                  return qhost::text::ApplyCellStyle(fold, {6, 0, 7, 1}, shade.GetUID());
              }),
              kSuccess);
    struct Case {
        const char* what;
        std::function<ErrorCode()> prepare;
        int32 n;
        bool byGroups;
    };
    const Case cases[] = {
        {"by groups", {}, 3, true},
        {"by rows", {}, 3, false},
        {"by rows, two blocks", {}, 2, false},
        {"a merged title row",
         [&] {
             return Cmds(fold)->MergeCells({0, 0, 1, 2});
         },
         3, false},
        {"a merged row that moves",
         [&] {
             return Cmds(fold)->MergeCells({4, 0, 5, 2});
         },
         2, false},
        {"a note in a row that moves",
         [&] {
             return qhost::text::InsertFootnote(list, start({3, 0}).first + 1, qtest::W("注"));
         },
         3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.prepare) {
            ASSERT_EQ(qtest::InSequence(c.prepare), kSuccess);
        }
        const std::string before = Saved();
        ASSERT_EQ(InAbortableSequence([&] {
                      return FoldAreaByArea(Model(fold).get(), Cmds(fold).get(), {1, 0, 11, 2}, c.n,
                                            c.byGroups);
                  }),
                  kSuccess);
        const std::string expected = Saved();
        ASSERT_NE(expected, before);
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        ASSERT_EQ(Saved(), before);
        SelectCells(fold, {1, 0, 11, 2});
        ASSERT_EQ(Fold(c.n, c.byGroups, false), kSuccess);
        EXPECT_EQ(Saved(), expected);
        std::string after;
        ASSERT_NO_FATAL_FAILURE(ExpectUndoneAndRedone(before, after));
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        if (c.prepare) {
            ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        }
    }
}

// Leaves the list before and after the fold in the build folder for a look:
// a table 360 points wide folded by groups into 3 blocks with separators.
TEST_F(RowsSideBySideTest, TheFoldedListIsSavedForALook) {
    for (const UIDRef& s : {story, list}) {
        const int32 length = t->Model(s)->TotalLength();
        t->ApplyAttributes(s, 0, length,
                           {{kTextAttrFontFamilyBoss, qtest::W("WenQuanYi Micro Hei")}});
    }
    ASSERT_EQ(qtest::InSequence([&] { return Cmds(fold)->ResizeCols({0, 2}, 180); }), kSuccess);
    const std::filesystem::path out = std::filesystem::path(QUORVANE_BINARY_DIR) / "tests" / "out";
    std::filesystem::create_directories(out);
    std::ofstream(out / "table-fold-before.qvd", std::ios::binary) << Saved();
    SelectCells(fold, {1, 0, 11, 2});
    ASSERT_EQ(Fold(3, true, true), kSuccess);
    auto m = Model(fold);
    EXPECT_EQ(m->GetTotalCols(), 8);
    EXPECT_NEAR(m->GetColWidth(7), 45, 0.01);
    std::ofstream(out / "table-fold.qvd", std::ios::binary) << Saved();
    EXPECT_GT(std::filesystem::file_size(out / "table-fold.qvd"), 0u);
}

} // namespace
