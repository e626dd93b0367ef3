// Copying a story range over another and moving a story's text to the end of
// another, tables and notes travelling with the text.

#include "styles/StoryTextOperations.h"
#include "host/text/story/StoryInterfaces.h"
#include "styles/FindChangeSearch.h"
#include "support/TextFixture.h"

#include <gtest/gtest.h>

namespace {

// Copies and moves text between stories, then checks the plain text, the character styles and the
// tables that result. The editing calls that should succeed run inside a command sequence, and
// their result code is checked before the text is read.
class StoryTextOperationsTest : public qtest::TextFixture {};

TEST_F(StoryTextOperationsTest, CopiesARangeOverAnotherWithItsStyle) {
    const UIDRef source = t->Story("甲乙丙");
    const UIDRef target = t->Story("一二三");
    const UID strong = t->CharStyle("Strong");
    t->ApplyCharStyle(source, 1, 2, strong);
    EXPECT_EQ(qtest::InSequence([&] {
                  // Units 1-3 of the source, "乙丙", replace unit 1-2 of the target, "二"; the ranges
                  // need not be equally long.
                  return CopyStoryRange(source, target, TextRange(1, 3), TextRange(1, 2), kFalse);
              }),
              kSuccess);
    EXPECT_EQ(t->Text(target), "一乙丙三\r");
    K2Vector<TextRange> strongText;
    EXPECT_EQ(qtest::InSequence([&] {
                  // The pattern matches any character, so the style argument alone decides what is
                  // found; "丙" was unstyled and must not appear.
                  return FindGrepInRange(strongText, qtest::W("."), t->Model(target),
                                         TextRange(0, 4), kInvalidUIDRef, UIDRef(db, strong),
                                         {.includeTableCells = kTrue,
                                          .widthSensitive = kTrue,
                                          .kanaSensitive = kTrue});
              }),
              0);
    ASSERT_EQ(strongText.size(), 1u); // the copied style came along with "乙"
    EXPECT_EQ(strongText[0], TextRange(1, 2));
    // Within one story, into an empty range; an empty source empties the target range.
    EXPECT_EQ(qtest::InSequence([&] {
                  // Index 3 lies just before the closing return, so the copy lands at the end of
                  // the last paragraph.
                  return CopyStoryRange(source, source, TextRange(0, 1), TextRange(3, 3), kFalse);
              }),
              kSuccess);
    EXPECT_EQ(t->Text(source), "甲乙丙甲\r");
    EXPECT_EQ(qtest::InSequence([&] {
                  // With nothing to copy, the target's first two units are simply removed: "甲乙丙甲"
                  // becomes "丙甲".
                  return CopyStoryRange(source, source, TextRange(2, 2), TextRange(0, 2), kFalse);
              }),
              kSuccess);
    EXPECT_EQ(t->Text(source), "丙甲\r");
}

TEST_F(StoryTextOperationsTest, ARangeHoldingATableIsCopiedWithATableOfItsOwn) {
    const UIDRef story = t->Story("ab");
    const UIDRef table = t->Table(story, 1, 1, 1);
    t->CellText(table, 0, 0, "格");
    EXPECT_EQ(qtest::InSequence([&] {
                  // The range holds "a", the table's anchor character and "b"; the anchor alone
                  // brings the table and its cell along.
                  return CopyStoryRange(story, story, TextRange(0, 3), TextRange(3, 3), kFalse);
              }),
              kSuccess);
    InterfacePtr<ITableList> tables(story, IID_ITABLELIST);
    ASSERT_TRUE(tables);
    EXPECT_EQ(tables->GetModelCount(), 2);
    // A shared UID would make both anchors refer to one table, so an edit in either would show in
    // both.
    EXPECT_NE(tables->GetNthModelUID(1), table.GetUID());
    const std::string before = Saved();
    // An invalid source has to fail before anything is written, which the comparison of the saved
    // document proves.
    EXPECT_EQ(CopyStoryRange(UIDRef(), story, TextRange(0, 1), TextRange(0, 0), kFalse), kFailure);
    EXPECT_TRUE(Saved() == before);
}

TEST_F(StoryTextOperationsTest, MovesAWholeStoryToTheEndOfAnother) {
    const UIDRef placed = t->Story("表1\r内容");
    // The typed return gives the moved text a paragraph of its own.
    const UIDRef target = t->Story("正文\r");
    EXPECT_EQ(qtest::InSequence([&] { return ProcessTextUtilityCommand(placed, target, kFalse); }),
              kSuccess);
    EXPECT_EQ(t->Text(target), "正文\r表1\r内容\r");
    // A story keeps its closing return even when all its text has moved away.
    EXPECT_EQ(t->Text(placed), "\r");
}

} // namespace
