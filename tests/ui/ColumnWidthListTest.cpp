// The table toolbox's column-width list as a user drives it on its panel:
// load a table's widths, edit a row, change the number of rows, apply the
// widths to the current table (keeping its width or not), step to the
// previous or next table, through the dialog's own observer.

#include "tables/ui/ColumnWidthList.h"
#include "frame/ui/WidgetUtils.h"
#include "host/ui/Alerts.h"
#include "host/ui/UIDriver.h"
#include "tables/CurrentTable.h"
#include "tables/TableToolsFixture.h"
#include "tables/ui/TableColWidthNodeID.h"
#include "tables/ui/TableDialogIDs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using namespace qhost::ui;

// Drives the column-width list through its open dialog and checks the outcome in the list's data,
// in the rows and count box the user sees, and in the tables themselves. SetUp builds three tables
// in one document and opens the toolbox on the list's panel. Load and Apply work on whichever
// table holds the caret, so a test places the caret first and may move it between the two. The
// list belongs to the dialog and keeps its widths while the caret moves. Undo steps and saved
// bytes show whether the document was touched.
constexpr int32 kWidthPanel = 13; // the fourteenth panel of the list

class ColumnWidthListTest : public qtest::TableToolsFixture {
protected:
    // The fixture's table (3 columns) at 100 pt each; another of 3 columns at
    // 80, 120 and 150 pt; one of 4 columns.
    void SetUp() override {
        // The base fixture comes first, because the lines below already use its t and table.
        TableToolsFixture::SetUp();
        Resize(table, {100, 100, 100});
        const UIDRef s2 = t->Story("二");
        t->Frame(s2, PMRect(72, 680, 472, 730));
        other = t->Table(s2, 0, 2, 3);
        Resize(other, {80, 120, 150});
        const UIDRef s3 = t->Story("三");
        t->Frame(s3, PMRect(72, 735, 472, 785));
        four = t->Table(s3, 0, 2, 4);
        Open();
    }
    // Undoes SetUp in reverse: the dialog's pointers are released before the fixture takes down
    // what they came from.
    void TearDown() override {
        Close();
        TableToolsFixture::TearDown();
    }
    // Sends one command per column, each a span of one column starting at i. Columns past the end
    // of widths keep their width. A failed ASSERT leaves only this helper, so SetUp still runs on
    // with the failure recorded.
    void Resize(const UIDRef& which, const std::vector<PMReal>& widths) {
        for (size_t i = 0; i < widths.size(); ++i)
            ASSERT_EQ(qtest::InSequence([&] {
                          return Cmds(which)->ResizeCols({static_cast<int32>(i), 1}, widths[i]);
                      }),
                      kSuccess);
    }
    // The toolbox from its dialog boss, on the list's panel.
    void Open() {
        // Each call makes a new dialog object, so calling Open after Close starts from a freshly
        // created panel.
        dialog = InterfacePtr<IDialog>(CreateSelectableDialog(kTableDialogBoss));
        ASSERT_TRUE(dialog);
        dialog->Open(nullptr, kTrue);
        panel = InterfacePtr<IPanelControlData>(dialog->GetDialogPanel(), IID_IPANELCONTROLDATA);
        ASSERT_TRUE(panel);
        // Row 13 of the selection list has to be clicked before the tests use the width panel's
        // buttons and boxes.
        ASSERT_TRUE(ClickRow(FindWidget(dialog, kSelectionListWidgetID), kWidthPanel));
    }
    // Also runs after an Open that stopped at a failed ASSERT, so a null or already closed dialog
    // is skipped. The panel was obtained from the dialog and is let go first.
    void Close() {
        if (dialog && dialog->IsOpen()) dialog->Close();
        panel.reset();
        dialog.reset();
    }

    // Looked up again on each call, so after a Close and Open it finds the new dialog's list
    // instead of a kept pointer.
    IControlView* List() const { return FindWidget(dialog, kColumnWidthListWidgetID); }
    // Reads the widths held in the list's data, without going through the rows. If the interface
    // is absent the result is an empty vector.
    std::vector<PMReal> Listed() const {
        InterfacePtr<IColumnWidthListData> widths(List(), IID_ICOLUMNWIDTHLISTDATA);
        std::vector<PMReal> out;
        for (int32 i = 0; widths && i < widths->Length(); ++i)
            out.push_back(widths->Get(i));
        return out;
    }
    // The second list kept beside the widths: one column index per row, counted from 0. It has to
    // stay the same length as the widths and run 0, 1, 2 and so on.
    std::vector<int32> Indices() const {
        InterfacePtr<IIntListData> indices(List(), IID_IINTLISTDATA);
        std::vector<int32> out;
        for (int32 i = 0; indices && i < indices->Length(); ++i)
            out.push_back(indices->Get(i));
        return out;
    }
    // What the rows show, as the user reads them.
    std::vector<PMReal> Shown() const {
        std::vector<PMReal> out;
        // Goes through the tree's own rows and reads each width box, so a row that was not
        // refreshed would differ from Listed.
        for (int32 i = 0; i < TreeRowCount(List()); ++i) {
            InterfacePtr<IPanelControlData> row(TreeRow(List(), i), IID_IPANELCONTROLDATA);
            out.push_back(GetWidgetValue(row, kColumnWidthBoxWidgetID));
        }
        return out;
    }
    // Reads the table model directly, so it tells what Apply did to the document and not what the
    // panel shows.
    std::vector<PMReal> Widths(const UIDRef& which) const {
        std::vector<PMReal> out;
        for (int32 c = 0; c < Model(which)->GetTotalCols(); ++c)
            out.push_back(Model(which)->GetColWidth(c));
        return out;
    }
    // Rows count from 0 here, while the alerts count columns from 1: text typed into row 1 is
    // reported as column 2.
    bool TypeIntoRow(int32 row, const std::string& width) {
        return TypeText(TreeRow(List(), row), kColumnWidthBoxWidgetID, width);
    }
    PMReal Count() const { return GetWidgetValue(panel, kColumnCountWidgetID); }
    size_t Steps() const { return app->Processor().UndoSteps(db).size(); }
    // Gives an empty string when there are no steps, so back() is not called on an empty list and
    // a comparison with "Table" simply fails.
    std::string LastStep() const {
        const auto& steps = app->Processor().UndoSteps(db);
        return steps.empty() ? std::string() : steps.back().name.GetPlatformString();
    }
    // Empties the record of alerts, so that what is read after the next click comes from that
    // click alone.
    void ForgetAlerts() {
        InterfacePtr<IUIServices> ui(QueryUIServices());
        ui->ClearRecord();
    }

    // other has as many columns as table, which makes it the partner for the Previous and Next
    // buttons; four differs in column count.
    UIDRef other, four;
    InterfacePtr<IDialog> dialog;
    InterfacePtr<IPanelControlData> panel;
};

void ExpectWidths(const std::vector<PMReal>& got, const std::vector<PMReal>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 0.01) << "column " << i;
}

TEST_F(ColumnWidthListTest, LoadingShowsOneRowPerColumnAndAddsNoUndoStep) {
    // The caret is in the last row and column, yet all three widths are expected: loading takes
    // the whole table, not the caret's cell.
    SelectCaretInCell(other, 1, 2);
    // Counted after the caret is placed, so the comparison below covers the load alone.
    const size_t steps = Steps();
    ASSERT_TRUE(Click(dialog, kLoadColumnWidthsButtonWidgetID));
    ExpectWidths(Listed(), {80, 120, 150});
    EXPECT_EQ(Indices(), (std::vector<int32>{0, 1, 2}));
    ExpectWidths(Shown(), {80, 120, 150});
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(Steps(), steps);

    // Outside every table the list empties and says 0.
    SelectText(story, 0, 0);
    ASSERT_TRUE(Click(dialog, kLoadColumnWidthsButtonWidgetID));
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(TreeRowCount(List()), 0);
    EXPECT_EQ(Count(), 0);
}

// Loads from one table and applies to another or the same, with the keep-width box off and on.
// When it is on, the difference between the new sum and the table's present width is shared
// equally among the columns. Each case ends with an undo, so the next one starts from the same
// widths.
TEST_F(ColumnWidthListTest, WidthsLoadedAndEditedApplyToTheCurrentTable) {
    struct Case {
        const char* what;
        bool keepWidth;
        UIDRef* target;
        std::vector<PMReal> want;
    };
    // Edited row 2 to 160: S = 80 + 160 + 150 = 390.
    const Case cases[] = {
        {"onto its own table", false, &other, {80, 160, 150}},
        {"onto another table of 300 pt", false, &table, {80, 160, 150}},
        // The table keeps 300 pt: every column gives (390 - 300) / 3 = 30.
        {"keeping the other table's width", true, &table, {50, 130, 120}},
        // Its own table is 350 pt wide: every column gives 40 / 3.
        {"keeping its own width", true, &other, {66.67, 146.67, 136.67}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The caret sits in other for loading and moves to the target only before Apply; the list
        // has to survive that move.
        SelectCaretInCell(other, 0, 0);
        ASSERT_TRUE(Click(dialog, kLoadColumnWidthsButtonWidgetID));
        ASSERT_TRUE(TypeIntoRow(1, "160"));
        // The typed width reaches the list's data at once, before Apply is clicked.
        ExpectWidths(Listed(), {80, 160, 150});
        ASSERT_TRUE(SetCheck(dialog, kKeepTableWidthCheckBoxWidgetID, k.keepWidth));

        const std::string before = Saved();
        // Picks whichever of the two three-column tables is not the target, to show that Apply
        // changes the current table only.
        const std::vector<PMReal> untouched = Widths(*k.target == table ? other : table);
        SelectCaretInCell(*k.target, 1, 1);
        ForgetAlerts();
        ASSERT_TRUE(Click(dialog, kApplyColumnWidthsButtonWidgetID));
        EXPECT_TRUE(qtest::InformationAlerts().empty());
        EXPECT_EQ(LastStep(), "Table");
        ExpectWidths(Widths(*k.target), k.want);
        ExpectWidths(Widths(*k.target == table ? other : table), untouched);
        // One undo has to bring back the saved bytes exactly, so all the column changes of one
        // Apply must form a single step.
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_EQ(Saved(), before);
    }
}

// With two rows for three columns, the third column keeps its 100 pt. Keeping the table's width
// then counts that column too: 130 + 100 + 100 = 330 against 300, so each column gives 30 / 3 =
// 10, the unlisted one included, which leaves 120, 90 and 90.
TEST_F(ColumnWidthListTest, AShortListChangesTheFirstColumnsAndSpreadsOverAll) {
    SelectCaretInCell(table, 0, 0);
    ASSERT_TRUE(Click(dialog, kLoadColumnWidthsButtonWidgetID));
    ASSERT_TRUE(TypeText(dialog, kColumnCountWidgetID, "2"));
    ASSERT_TRUE(TypeIntoRow(0, "130"));
    ASSERT_TRUE(Click(dialog, kApplyColumnWidthsButtonWidgetID));
    ExpectWidths(Widths(table), {130, 100, 100});
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);

    // Undo restored the table but not the list, which still holds 130 and 100, so nothing is
    // loaded again here.
    ASSERT_TRUE(SetCheck(dialog, kKeepTableWidthCheckBoxWidgetID, true));
    ASSERT_TRUE(Click(dialog, kApplyColumnWidthsButtonWidgetID));
    ExpectWidths(Widths(table), {120, 90, 90});
}

// Each case spoils one condition after a good load, then expects exactly one alert, unchanged
// bytes and no new undo step. The checks have to finish before any column is changed.
TEST_F(ColumnWidthListTest, RefusalsSayWhyAndLeaveTheDocumentAsItWas) {
    struct Case {
        const char* what;
        // Runs after the load, since loading would overwrite the edited rows. An ASSERT that fails
        // inside it leaves only the lambda.
        std::function<void()> prepare;
        std::string message;
    };
    const Case cases[] = {
        {"no current table", [&] { SelectText(story, 0, 0); }, kNoCurrentTableMessage},
        {"a width below 3 pt", [&] { ASSERT_TRUE(TypeIntoRow(1, "2.5")); },
         std::string(kColumnWidthOutOfRangePrefix) + "2 would be 2.50 pt wide."},
        // Applied to the 4-column table: the row the count added is 0 pt.
        {"a row the count added, still 0 pt",
         [&] {
             // The count is raised while the three loaded rows are present, which adds a fourth of
             // 0 pt. The caret then moves to the table with four columns, so that this row has a
             // column to apply to.
             ASSERT_TRUE(TypeText(dialog, kColumnCountWidgetID, "4"));
             SelectCaretInCell(four, 0, 0);
         },
         std::string(kColumnWidthOutOfRangePrefix) + "4 would be 0.00 pt wide."},
        // 10 + 400 + 10 on a 300 pt table: each loses 40.
        {"a width the spreading takes below 3 pt",
         [&] {
             ASSERT_TRUE(TypeIntoRow(0, "10"));
             ASSERT_TRUE(TypeIntoRow(1, "400"));
             // The sum is 420 against 300, so each column loses 120 / 3 = 40. Columns 1 and 3 both
             // come to -30, and the message names the first.
             ASSERT_TRUE(TypeIntoRow(2, "10"));
             ASSERT_TRUE(SetCheck(dialog, kKeepTableWidthCheckBoxWidgetID, true));
         },
         std::string(kColumnWidthOutOfRangePrefix) + "1 would be -30.00 pt wide."},
        {"a width above 8640 pt", [&] { ASSERT_TRUE(TypeIntoRow(2, "9000")); },
         std::string(kColumnWidthOutOfRangePrefix) + "3 would be 9000.00 pt wide."},
        {"keeping the width of a table no frame shows",
         [&] {
             // This table's story is given no frame, and its width cannot be determined, so the
             // sharing has no total to work from.
             const UIDRef hidden = t->Story("无框");
             const UIDRef unshown = t->Table(hidden, 0, 2, 3);
             SelectCaretInCell(unshown, 0, 0);
             ASSERT_TRUE(SetCheck(dialog, kKeepTableWidthCheckBoxWidgetID, true));
         },
         kTableWidthUnknownMessage},
        {"an empty list", [&] { ASSERT_TRUE(TypeText(dialog, kColumnCountWidgetID, "0")); },
         kEmptyColumnWidthListMessage},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Cleared for each case, because an earlier one may have left it on and the list's dialog
        // stays open throughout the loop.
        ASSERT_TRUE(SetCheck(dialog, kKeepTableWidthCheckBoxWidgetID, false));
        SelectCaretInCell(table, 0, 0);
        ASSERT_TRUE(Click(dialog, kLoadColumnWidthsButtonWidgetID));
        k.prepare();
        // The snapshot follows prepare, which may itself change the document: one case adds a
        // story and a table.
        const std::string before = Saved();
        const size_t steps = Steps();
        ForgetAlerts();
        ASSERT_TRUE(Click(dialog, kApplyColumnWidthsButtonWidgetID));
        EXPECT_EQ(qtest::InformationAlerts(), std::vector<std::string>{k.message});
        EXPECT_EQ(Saved(), before);
        EXPECT_EQ(Steps(), steps) << "a refused apply leaves no undo step";
    }
}

// A larger count appends rows of 0 pt, and a smaller one cuts rows from the end. Fractions are
// dropped, so 2.7 gives 2 rows, while negative numbers and text give none. The box then shows the
// count that was used.
TEST_F(ColumnWidthListTest, TheCountBoxResizesTheListAtOnceWithinItsLimit) {
    struct Case {
        const char* typed;
        std::vector<PMReal> want;
        // What the count box reads afterwards, which can differ from what was typed.
        PMReal shown;
    };
    const Case cases[] = {
        {"5", {80, 120, 150, 0, 0}, 5},
        {"2", {80, 120}, 2},
        {"2.7", {80, 120}, 2},
        {"0", {}, 0},
        {"-3", {}, 0},
        {"many", {}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        SelectCaretInCell(other, 0, 0);
        // Loading again restores three rows, so each count is tried against 80, 120 and 150 and
        // not against the previous case's result.
        ASSERT_TRUE(Click(dialog, kLoadColumnWidthsButtonWidgetID));
        const size_t steps = Steps();
        ASSERT_TRUE(TypeText(dialog, kColumnCountWidgetID, k.typed));
        ExpectWidths(Listed(), k.want);
        ExpectWidths(Shown(), k.want);
        EXPECT_EQ(Indices().size(), k.want.size());
        for (size_t i = 0; i < Indices().size(); ++i)
            EXPECT_EQ(Indices()[i], static_cast<int32>(i));
        EXPECT_EQ(Count(), k.shown);
        EXPECT_EQ(Steps(), steps);
    }
    // A count past what a table can hold gives the longest list, and says so.
    ASSERT_TRUE(TypeText(dialog, kColumnCountWidgetID, "1000000000"));
    EXPECT_EQ(Listed().size(), static_cast<size_t>(kMaxColumnWidthListLength));
    EXPECT_EQ(TreeRowCount(List()), kMaxColumnWidthListLength);
    EXPECT_EQ(Count(), kMaxColumnWidthListLength);
}

// A row built before the list got shorter outlives it until the list is drawn
// again; a width typed into it must not be written past the list's end (an
// out-of-bounds write under the sanitizer).
TEST_F(ColumnWidthListTest, ARowOfAColumnTheListNoLongerHasWritesNothing) {
    SelectCaretInCell(other, 0, 0);
    ASSERT_TRUE(Click(dialog, kLoadColumnWidthsButtonWidgetID));
    ASSERT_TRUE(TypeText(dialog, kColumnCountWidgetID, "40"));
    ASSERT_EQ(TreeRowCount(List()), 40);
    // Holds on to the last of the 40 rows, index 39, so that it can still be typed into after the
    // list shrinks.
    InterfacePtr<IControlView> stale(TreeRow(List(), 39), IID_ICONTROLVIEW);
    ASSERT_TRUE(stale);
    // Nothing may look at the rows between this line and the typing below, or the old row would be
    // gone and the case not reached.
    ASSERT_TRUE(TypeText(dialog, kColumnCountWidgetID, "1"));
    // The stale row is still attached: no one has looked at the rows since.
    ASSERT_TRUE(TypeText(stale, kColumnWidthBoxWidgetID, "77"));
    // The width for column 40 is dropped: the list does not grow again, and column 1 keeps its 80
    // pt.
    ExpectWidths(Listed(), {80});
    EXPECT_EQ(Indices(), std::vector<int32>{0});
    // A row the list still has takes the width.
    ASSERT_TRUE(TypeIntoRow(0, "77"));
    ExpectWidths(Listed(), {77});
}

// Only table and other have three columns, so a step in either direction from one lands on the
// other. Moving the selection must not count as a change to the document.
TEST_F(ColumnWidthListTest, PreviousAndNextSelectTheTablesOfAsManyColumnsWithoutAStep) {
    SelectCaretInCell(table, 0, 0);
    const size_t steps = Steps();
    ASSERT_TRUE(Click(dialog, kNextTableButtonWidgetID));
    EXPECT_EQ(GetCurrentTable(), other) << "the 4-column table is passed over";
    ASSERT_TRUE(Click(dialog, kNextTableButtonWidgetID));
    EXPECT_EQ(GetCurrentTable(), table) << "round past the end";
    ASSERT_TRUE(Click(dialog, kPreviousTableButtonWidgetID));
    EXPECT_EQ(GetCurrentTable(), other);
    EXPECT_EQ(Steps(), steps);
    // Loading then reads the table found.
    ASSERT_TRUE(Click(dialog, kLoadColumnWidthsButtonWidgetID));
    ExpectWidths(Listed(), {80, 120, 150});
}

TEST_F(ColumnWidthListTest, EveryOpeningStartsWithAnEmptyList) {
    SelectCaretInCell(other, 0, 0);
    ASSERT_TRUE(Click(dialog, kLoadColumnWidthsButtonWidgetID));
    ASSERT_TRUE(SetCheck(dialog, kKeepTableWidthCheckBoxWidgetID, true));
    ASSERT_EQ(Listed().size(), 3u);
    // Close drops both pointers and Open fills them anew, so the checks below read the new dialog.
    Close();
    Open();
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(TreeRowCount(List()), 0);
    EXPECT_EQ(Count(), 0);
    EXPECT_FALSE(IsWidgetSelected(panel, kKeepTableWidthCheckBoxWidgetID));
}

// The panel as a typesetter reads it with a table's widths loaded, one row
// edited (the script test draws it).
TEST_F(ColumnWidthListTest, EachRowNamesItsColumnAndShowsItsWidth) {
    SelectCaretInCell(other, 0, 0);
    ASSERT_TRUE(Click(dialog, kLoadColumnWidthsButtonWidgetID));
    ASSERT_TRUE(TypeIntoRow(1, "160.25"));
    ASSERT_TRUE(SetCheck(dialog, kKeepTableWidthCheckBoxWidgetID, true));
    ASSERT_EQ(TreeRowCount(List()), 3);
    std::vector<std::string> labels;
    // Labels count from 1 while rows count from 0: row 0 reads 第1列.
    for (int32 i = 0; i < 3; ++i)
        labels.push_back(GetWidgetText(InterfacePtr<IPanelControlData>(TreeRow(List(), i),
                                                                       IID_IPANELCONTROLDATA),
                                       kColumnWidthRowLabelWidgetID)
                             .GetPlatformString());
    EXPECT_EQ(labels, (std::vector<std::string>{"第1列", "第2列", "第3列"}));
    ExpectWidths(Shown(), {80, 160.25, 150});
}

// The column decides alone, and in descending order: column 2 against column 5 gives 1, and the
// reverse gives -1. Widths of 500 and 3 on the same column compare equal.
TEST(ColumnWidthNodeTest, RowsCompareByColumnWhateverTheirWidths) {
    const NodeID two = TableColWidthNodeID::Create(500, 2);
    EXPECT_EQ(two.Get()->Compare(TableColWidthNodeID::Create(10, 5).Get()), 1);
    EXPECT_EQ(TableColWidthNodeID::Create(10, 5).Get()->Compare(two.Get()), -1);
    EXPECT_EQ(two.Get()->Compare(TableColWidthNodeID::Create(3, 2).Get()), 0);
}

} // namespace
