// The table toolbox's cell and frame services the footnote conversions and the
// frame panel rely on.

#include "FootnoteFixture.h"
#include "frame/document/FrontDocumentUtils.h"
#include "host/text/editing/TextSelection.h"
#include "styles/StoryTextOperations.h"
#include "tables/TableServices.h"

namespace {

// Both tests build their objects through the fixture and then question the services about them:
// one moves the document's text selection between a cell and plain body text, the other makes a
// frame and examines the story that came with it.
class TableToolboxServicesTest : public qtest::FootnoteFixture {};

TEST_F(TableToolboxServicesTest, TheCellHoldingTheTextSelectionIsFound) {
    const UIDRef story = t->Story("ab");
    const UIDRef table = t->Table(story, 1, 2, 2);
    t->CellText(table, 1, 1, "格");
    UIDRef found;
    EXPECT_EQ(GetSelectedTableCell(&found), (GridAddress{-1, -1})); // no selection
    auto model = t->Model(story);
    const int32 cell = model->FindCellThread(table.GetUID(), GridAddress{1, 1});
    ASSERT_GE(cell, 0);
    InterfacePtr<ITextSelection> text(doc, IID_ITEXTSELECTION);
    // A cell's text is a thread of the same story, so the selection is given as offsets in that
    // story, beginning at the thread's start.
    const int32 start = model->GetThread(cell).start;
    ASSERT_TRUE(text->Select(story.GetUID(), {start, start + 1}));
    EXPECT_EQ(GetSelectedTableCell(&found), (GridAddress{1, 1}));
    EXPECT_EQ(found, table);
    // Text outside every table: no cell.
    ASSERT_TRUE(text->Select(story.GetUID(), {0, 1}));
    // The table output may be null when only the address is wanted.
    EXPECT_EQ(GetSelectedTableCell(nullptr), (GridAddress{-1, -1}));
}

TEST_F(TableToolboxServicesTest, ANewTextFrameHasAStoryOfItsOwn) {
    UIDRef frame;
    ASSERT_EQ(qtest::InSequence([&] {
                  return CreateTextFrameItem(UIDRef(db, kInvalidUID), &frame,
                                             PMRect(0, 0, 100, 100), kTrue, kTrue, kFalse, kTrue);
              }),
              0);
    const UIDRef story = GetFrameStory(frame, nullptr, nullptr);
    ASSERT_TRUE(story.IsValid());
    EXPECT_EQ(t->Text(story), "\r");
    EXPECT_FALSE(IsStoryExcluded(story)); // it stands on a spread
    // The call above had a database but no object and succeeded; with no database at all it fails.
    EXPECT_EQ(
        CreateTextFrameItem(UIDRef(), &frame, PMRect(0, 0, 10, 10), kTrue, kTrue, kFalse, kTrue),
        kFailure);
}

} // namespace
