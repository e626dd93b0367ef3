// What the table's settings do to its layout: a table set right to left has
// its first column at the right; a row of the exact mode keeps its height
// and one of the at-least mode grows no taller than its maximum height.

#include "host/text/story/IComposedLineStrand.h"
#include "host/text/table/ApplyTableRowAttributesCmd.h"
#include "host/text/table/ITableCommands.h"
#include "host/text/table/ITableModel.h"
#include "support/TextFixture.h"

namespace {

// Lays out a small table and reads the composed geometry back after a setting is changed through
// the command interfaces. SetUp makes the 2 by 2 table and its frame, Grid fetches the table's
// composed line, and RowOptions applies row attributes inside a sequence. A pointer from Grid
// describes the layout at that moment, so the tests call it again after a change.
class TableSettingsLayoutTest : public qtest::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        story = t->Story("ab");
        table = t->Table(story, 1, 2, 2, 0, 0, 20, 50);
        t->CellText(table, 0, 0, std::string(16, 'a')); // three lines: the row grows to 47.2
        t->Frame(story, PMRect(0, 0, 200, 300));
    }
    const ComposedLine* Grid() {
        // The strand is kept in a member so that the reference is still held while a test reads
        // the line returned from it.
        wax = InterfacePtr<IComposedLineStrand>(static_cast<IComposedLineStrand*>(
            t->Model(story)->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
        const ComposedLine* grid = wax->GetLine(1);
        return grid && grid->isTable ? grid : nullptr;
    }
    ErrorCode RowOptions(AttributeBossList attrs) {
        return qtest::InSequence([&] {
            ApplyTableRowAttributesCmd cmd;
            cmd.SetItemList(UIDList(table));
            cmd.SetRange(0, 1);
            cmd.SetAttributes(std::make_shared<AttributeBossList>(std::move(attrs)));
            return CmdUtils::ProcessCommand(&cmd);
        });
    }
    UIDRef story, table;
    InterfacePtr<IComposedLineStrand> wax;
};

TEST_F(TableSettingsLayoutTest, RightToLeftPutsTheFirstColumnAtTheRight) {
    InterfacePtr<ITableCommands> cmds(table, IID_ITABLECOMMANDS);
    ASSERT_TRUE(Grid());
    ASSERT_EQ(qtest::InSequence([&] { return cmds->SetTableDirection(Tables::eRightToLeft); }),
              kSuccess);
    const ComposedLine* grid = Grid();
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->cells.size(), 4u);
    EXPECT_EQ(grid->cells[0].cell, (GridAddress{0, 0}));
    // The cells keep their logical order and only their positions are mirrored: with two columns
    // of 50, column 0 now spans 50 to 100 and column 1 spans 0 to 50. The text still starts 2
    // inside its own cell, hence 52.
    EXPECT_NEAR(grid->cells[0].bounds.Left(), 50, 1e-9);
    EXPECT_NEAR(grid->cells[0].lines[0].bounds.Left(), 52, 1e-9);
    EXPECT_NEAR(grid->cells[1].bounds.Left(), 0, 1e-9);
    EXPECT_NEAR(grid->cells[1].bounds.Right(), 50, 1e-9);
}

TEST_F(TableSettingsLayoutTest, RowsKeepTheirExactHeightOrGrowToTheirMaximum) {
    const ComposedLine* grid = Grid();
    ASSERT_TRUE(grid);
    EXPECT_NEAR(grid->rowHeights[0], 3 * 14.4 + 4, 1e-9);
    ASSERT_EQ(RowOptions({{kMaxRowHeightAttrBoss, PMReal(30)}}), kSuccess);
    grid = Grid();
    ASSERT_TRUE(grid);
    // The content needs 47.2, so the maximum of 30 cuts the growth short.
    EXPECT_NEAR(grid->rowHeights[0], 30, 1e-9);
    ASSERT_EQ(RowOptions({{kRowHeightModeAttrBoss, int32(Tables::eExactly)}}), kSuccess);
    grid = Grid();
    ASSERT_TRUE(grid);
    // The maximum of 30 is still set, but the exact mode goes back to the 20 the table was made
    // with, whatever the text needs.
    EXPECT_NEAR(grid->rowHeights[0], 20, 1e-9);
    EXPECT_NEAR(grid->rowHeights[1], 20, 1e-9);
}

} // namespace
