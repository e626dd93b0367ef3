// The table utilities: a table made at a text index (text or graphic cells,
// within the limits), the table found at an index, the cell-empty test, the
// items a stretch of text owns; and documents saved before the tables had
// their settings.

#include "host/text/table/TableUtils.h"
#include "TableFixture.h"
#include "host/io/DocumentFile.h"
#include "host/model/ModelIDs.h"
#include "host/text/story/AnchoredItems.h"

#include <nlohmann/json.hpp>

namespace {

// Runs the TableUtils helpers against the fixture's story and table, and loads a document whose
// table settings were stripped out. Calls that change the document run in an abortable sequence,
// and the saved text of the whole document is compared where an undo or a refusal must leave no
// trace. Cell areas are half-open, so {1, 2, 2, 3} is the single cell (1, 2).
class TableUtilsTest : public qtest::TableFixture {};

TEST_F(TableUtilsTest, InsertTableMakesGraphicOrTextCellsAndUndoes) {
    auto model = t->Model(story);
    const std::string before = Saved();
    UIDRef made;
    ASSERT_EQ(InAbortableSequence([&] {
                  return TableUtils::InsertTable(model.get(), 1, 0, 2, 3, 10, 10,
                                                 kGraphicCellContentBoss, 1, kInvalidUID, &made);
              }),
              kSuccess);
    auto m = Model(made);
    EXPECT_EQ(m->GetTotalRows(), 2);
    EXPECT_EQ(m->GetTotalCols(), 3);
    EXPECT_EQ(m->GetCellContentType({1, 2}), kGraphicCellContentBoss);
    // A graphic cell into which nothing was placed counts as empty, just as a blank text cell
    // does.
    EXPECT_TRUE(TableUtils::IsCellEmpty(m.get(), {1, 2, 2, 3}));
    EXPECT_EQ(TableUtils::GetTableAt(model.get(), 1), made);
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
}

// Each case spoils one thing and keeps the rest acceptable, so the error code shows which check
// answered. The third has row and column counts below those refused in the first two, but 100000
// by 11 makes 1100000 cells, so it is the product that fails. kTableModelBoss is a real class, yet
// not one a cell can have as content.
TEST_F(TableUtilsTest, InsertTableRefusesWhatATableCannotHold) {
    auto model = t->Model(story);
    struct Case {
        const char* name;
        int32 at, rows, cols;
        PMReal height;
        ClassID content;
        ErrorCode expected;
    } cases[] = {
        {"rows past the limit", 0, 100001, 1, 10, kTextCellContentBoss, kTableLimitError},
        {"columns past the limit", 0, 1, 201, 10, kTextCellContentBoss, kTableLimitError},
        {"cells past the limit", 0, 100000, 11, 10, kTextCellContentBoss, kTableLimitError},
        {"no rows", 0, 0, 1, 10, kTextCellContentBoss, kTableBadValueError},
        {"a row too thin", 0, 1, 1, 1, kTextCellContentBoss, kTableBadValueError},
        {"an unknown content", 0, 1, 1, 10, kTableModelBoss, kTableBadValueError},
        {"outside the story's own text", 400, 1, 1, 10, kTextCellContentBoss,
         kInvalidParameterError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = Saved();
        EXPECT_EQ(InAbortableSequence([&] {
                      return TableUtils::InsertTable(model.get(), c.at, 0, c.rows, c.cols, c.height,
                                                     10, c.content, 1, kInvalidUID);
                  }),
                  c.expected);
        EXPECT_EQ(Saved(), before);
    }
}

// Cell text shares the index space of the story, so an index inside cell (2, 1) leads to the table
// just as its anchor does. Ordinary text and a negative index both answer kInvalidUIDRef.
TEST_F(TableUtilsTest, TheTableAtAnIndexIsTheAnchoredOneOrTheOneHoldingTheCell) {
    auto model = t->Model(story);
    InterfacePtr<ITableTextContainer> text(table, IID_ITABLETEXTCONTAINER);
    int32 start = -1;
    text->GetCellTextSpan({2, 1}, &start);
    EXPECT_EQ(TableUtils::GetTableAt(model.get(), 3), table); // the anchor
    EXPECT_EQ(TableUtils::GetTableAt(model.get(), start + 1), table);
    EXPECT_EQ(TableUtils::GetTableAt(model.get(), 0), kInvalidUIDRef);
    EXPECT_EQ(TableUtils::GetTableAt(model.get(), -1), kInvalidUIDRef);
}

TEST_F(TableUtilsTest, ACellIsEmptyWhenItHoldsNothingButBlanks) {
    ASSERT_EQ(InAbortableSequence([&] {
                  // U+3000 is the ideographic space, so a blank here is more than the ASCII space.
                  ErrorCode e = Cmds()->SetCellText(qtest::W(" \u3000 "), {1, 0});
                  if (e == kSuccess) e = Cmds()->ClearContent({1, 1, 2, 3});
                  return e;
              }),
              kSuccess);
    InterfacePtr<ITableTextContainer> text(table, IID_ITABLETEXTCONTAINER);
    int32 start = -1;
    // The start is read only after the two edits above, because changing the text of earlier cells
    // shifts the indexes of later ones.
    text->GetCellTextSpan({1, 2}, &start);
    t->Insert(story, start, "\xEF\xBF\xBC"); // an anchored-object character is something
    auto m = Model();
    EXPECT_TRUE(TableUtils::IsCellEmpty(m.get(), {1, 0, 2, 1}));
    EXPECT_TRUE(TableUtils::IsCellEmpty(m.get(), {1, 1, 2, 2}));
    EXPECT_FALSE(TableUtils::IsCellEmpty(m.get(), {1, 2, 2, 3}));
    EXPECT_FALSE(TableUtils::IsCellEmpty(m.get(), {0, 0, 1, 1}));
    // Row 9 lies outside the table, and an area without cells is reported as not empty.
    EXPECT_FALSE(TableUtils::IsCellEmpty(m.get(), {9, 0, 10, 1}));
}

// The inserted character moves the table's anchor from index 3 to 4, so a stretch from 0 to 6
// takes in both items. The character has to be there before AnchorItem ties the box to index 1.
TEST_F(TableUtilsTest, OwnedItemsAreTheTablesAndAnchoredItemsInTextOrder) {
    // An item anchored before the table, in the story's own text.
    t->Insert(story, 1, "\xEF\xBF\xBC");
    const UIDRef box = b->Rect(PMRect(500, 500, 520, 520));
    ASSERT_EQ(qtest::InSequence([&] { return qhost::text::AnchorItem(story, 1, box); }), kSuccess);
    auto model = t->Model(story);
    std::vector<TableUtils::OwnedItem> items;
    EXPECT_EQ(TableUtils::CollectOwnedItems(model.get(), 0, 6, items), 2);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].cls, kInlineBoss);
    EXPECT_EQ(items[0].index, 1);
    EXPECT_EQ(items[1].cls, kTableModelBoss);
    EXPECT_EQ(items[1].uid, table.GetUID());
    // This stretch covers index 0 alone and stops just before the anchored item at 1.
    EXPECT_EQ(TableUtils::CollectOwnedItems(model.get(), 0, 1, items), 0);
}

TEST_F(TableUtilsTest, ADocumentSavedWithoutTableSettingsOpensWithTheirDefaults) {
    auto json = nlohmann::json::parse(Saved());
    for (auto& object : json["objects"]) {
        auto& data = object["data"];
        // erase returns the iterator after the removed entry, so the loop steps forward itself
        // only when it keeps one; stepping after an erase would skip an entry. The end is read
        // anew each time because erasing moves it.
        for (auto it = data.begin(); it != data.end();)
            it = (*it)["iid"] == IID_ITABLESETTINGS.Get() ? data.erase(it) : it + 1;
    }
    auto loaded = qhost::ParseDataBase(json.dump(), "document", app->Model(), nullptr);
    ASSERT_TRUE(loaded.db) << loaded.error;
    // The table is looked up in the newly loaded database by its old UID, which the saved file
    // keeps.
    InterfacePtr<ITableModel> m(loaded.db.get(), table.GetUID(), IID_ITABLEMODEL);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetTableDirection(), Tables::eLeftToRight);
    // Row 4 is the fixture table's last, which shows that the defaults hold for later rows and not
    // just for the first.
    EXPECT_EQ(m->GetRowHeightMode(4), Tables::eAtLeast);
    EXPECT_EQ(m->GetMaxRowHeight(4), kDefaultMaxRowHeight);
    EXPECT_EQ(m->GetCellContentType({4, 2}), kTextCellContentBoss);
}

} // namespace
