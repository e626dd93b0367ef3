// A table's parts as the layout tools read them: one per frame, the frame
// of each, the first body row of each continuation part and where its text
// starts, and whether the table or the text after it runs on into another
// frame.

#include "TableLayoutFixture.h"

#include "host/text/table/ITableModel.h"
#include "tables/layout/TableParts.h"

#include <gtest/gtest.h>

namespace {

class TablePartsTest : public qtest::TableLayoutFixture {};

TEST_F(TablePartsTest, ATableInOneFrameHasOnePartAndNoContinuation) {
    const UIDRef table = FlowTable(3, 1, 400);
    std::vector<TablePartRef> parts;
    CollectTableParts(table, parts);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(GetPartFrame(parts[0]), frames[0]);
    EXPECT_FALSE(GetTablePartRef(table, 1).IsValid());
    EXPECT_FALSE(GetPartFrame(GetTablePartRef(table, 1)).IsValid());
    K2Vector<CellAddress> rows;
    CollectContinuationRows(table, rows);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(GetPartOuterBounds({}), PMRect());
}

TEST_F(TablePartsTest, ContinuationRowsSkipTheRepeatedHeader) {
    // 100 pt hold the header and four body rows.
    const UIDRef table = FlowTable(10, 3, 100);
    std::vector<TablePartRef> parts;
    CollectTableParts(table, parts);
    ASSERT_EQ(parts.size(), 3u);
    for (size_t k = 0; k < parts.size(); ++k) {
        EXPECT_EQ(parts[k].index, static_cast<int32>(k));
        EXPECT_EQ(GetPartFrame(parts[k]), frames[k]);
        // Each part stands at the top of its own frame.
        EXPECT_NEAR(GetPartPathBounds(parts[k]).Top(), GetItemPathBounds(frames[k]).Top(), 1e-9);
    }
    K2Vector<CellAddress> rows;
    CollectContinuationRows(table, rows);
    ASSERT_EQ(rows.Length(), 2);
    EXPECT_EQ(rows[0], (CellAddress{5, 0}));
    EXPECT_EQ(rows[1], (CellAddress{9, 0}));
    K2Vector<int32> starts;
    GetContinuationTextIndices(table, starts);
    InterfacePtr<ITableTextContainer> text(table, IID_ITABLETEXTCONTAINER);
    ASSERT_EQ(starts.Length(), 2);
    for (int32 k = 0; k < 2; ++k) {
        int32 start = -1;
        text->GetCellTextSpan(rows[static_cast<size_t>(k)], &start);
        EXPECT_EQ(starts[static_cast<size_t>(k)], start);
        EXPECT_EQ(t->Model(story)->CopyText(start, 2).ToUTF8(), k == 0 ? "r5" : "r9");
    }
}

TEST_F(TablePartsTest, WhetherRowsAreToFillAndTheLastPartWithThem) {
    struct Case {
        const char* name;
        int32 body, frames;
        PMReal height;
        const char* after;
        bool16 needs, includeLast;
    };
    const Case cases[] = {
        // Only the story's last paragraph end follows the table.
        {"table ends its story", 10, 3, 100, "", kTrue, kTrue},
        {"text after it in the same frame", 3, 1, 400, "后文", kFalse, kFalse},
        // The last part's frame has room left for the text after it.
        {"text after it goes on in the last part's frame", 6, 2, 100, "后文", kTrue, kFalse},
        // Two full parts: the text after the table starts in the third frame.
        {"text after it starts in a frame of its own", 8, 3, 100, "后文", kTrue, kTrue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UIDRef table = FlowTable(c.body, c.frames, c.height, c.after);
        bool16 includeLast = kFalse;
        EXPECT_EQ(TableNeedsRowFill(table, includeLast), c.needs);
        EXPECT_EQ(includeLast, c.includeLast);
    }
}

TEST_F(TablePartsTest, AnOversetTableHasNoFrame) {
    // The text before the table fills the only frame.
    story = t->Story("前文前文前文前文前文前文前文前文前文前文\r");
    const UIDRef table = t->Table(story, t->Model(story)->GetPrimaryStoryThreadSpan() - 1, 3, 2);
    frames = t->Frames(story, 1, 40, 20);
    EXPECT_FALSE(
        GetFrameOfTextIndex(story, t->Model(story)->GetPrimaryStoryThreadSpan() - 1).IsValid());
    std::vector<TablePartRef> parts;
    CollectTableParts(table, parts);
    EXPECT_TRUE(parts.empty());
}

} // namespace
