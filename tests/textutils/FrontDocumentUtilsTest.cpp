// Front document, selection and text utilities.

#include "frame/document/FrontDocumentUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/PageItemInterfaces.h"
#include "host/text/editing/TextSelection.h"
#include "host/text/table/ITableModel.h"
#include "support/TextFixture.h"

namespace {

using qtest::W;

// The tests share one story that runs through two frames of equal size. Its 25 letters and the
// final return make 26 units; the first frame takes 0 to 20 and the second 20 to 26. The indexes
// in the tests rest on this split, so a change to the text length or the frame sizes moves them.
class FrontDocumentUtilsTest : public qtest::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        story = t->Story(std::string(25, 'a'));
        frame0 = t->Frame(story, PMRect(0, 0, 60, 30));
        frame1 = t->Frame(story, PMRect(100, 0, 160, 30));
    }
    InterfacePtr<ITextSelection> TextSel() { return {doc, IID_ITEXTSELECTION}; }
    UIDRef story, frame0, frame1;
};

TEST_F(FrontDocumentUtilsTest, WithoutAFrontDocumentEverythingIsNeutral) {
    app->SetFrontDocument(nullptr);
    EXPECT_EQ(GetFrontDocument(), nullptr);
    EXPECT_EQ(GetDatabaseOrFront(nullptr), nullptr);
    EXPECT_TRUE(GetSelectedItems(IID_ILAYOUTSELECTION).IsEmpty());
    // The out arguments are filled beforehand, since with no front document the functions must
    // leave them alone and not clear them. The range and the key item have their own neutral
    // values to return.
    UIDRef kept(db, UID(77));
    EXPECT_EQ(GetSelectedTextRange(&kept), TextRange(0, 0, 0));
    EXPECT_EQ(kept, UIDRef(db, UID(77)));
    UIDList items(db);
    items.Append(UID(5));
    EXPECT_EQ(GetSelectionKeyItem(&items), kInvalidUIDRef);
    EXPECT_EQ(items.Length(), 1);
    EXPECT_EQ(GetStyleDisplayName(UID(1)), PMString(""));
}

TEST_F(FrontDocumentUtilsTest, SelectionsNeedExactlyOneTargetOfTheirKind) {
    EXPECT_EQ(GetDatabaseOrFront(nullptr), db);
    EXPECT_TRUE(GetSelectedItems(IID_ILAYOUTSELECTION).IsEmpty());
    b->Select({frame0, frame1}, frame1);
    EXPECT_EQ(GetSelectedItems(IID_ILAYOUTSELECTION).Length(), 2);
    UIDList items;
    // The key item is the second of the two selected frames, so a function that simply took the
    // first would fail. The list passed in starts without a database and is filled with both
    // items.
    EXPECT_EQ(GetSelectionKeyItem(&items), frame1);
    EXPECT_EQ(items.Length(), 2);

    ASSERT_TRUE(TextSel()->Select(story.GetUID(), {3, 7}));
    UIDRef selected;
    EXPECT_EQ(GetSelectedTextRange(&selected), TextRange(3, 7, 0));
    EXPECT_EQ(selected, story);
    EXPECT_EQ(GetSelectedItems(IID_ITEXTSELECTION).GetRef(0), story);
    // The second target is in the same story, and that is still one too many. The answer is then
    // the same neutral one as for no selection, not the first target.
    TextSel()->AddTarget(story.GetUID(), {0, 1});
    EXPECT_TRUE(GetSelectedItems(IID_ITEXTSELECTION).IsEmpty());
    EXPECT_EQ(GetSelectedTextRange(nullptr), TextRange(0, 0, 0));

    const UIDRef table = t->Table(story, 0, 2, 2);
    InterfacePtr<ITableSelection> cells(doc, IID_ITABLESELECTION);
    ASSERT_TRUE(cells->Select(table.GetUID(), {0, 0, 1, 1}));
    // A selection of cells yields the story that holds the table, not the table itself.
    EXPECT_EQ(GetSelectedItems(IID_ITABLESELECTION).GetRef(0), story);
    // The id of something that is not a kind of selection gives an empty list, even while cells
    // are selected.
    EXPECT_TRUE(GetSelectedItems(IID_IDOCUMENT).IsEmpty());
}

TEST_F(FrontDocumentUtilsTest, FrameStoryAndInsertionInAFrame) {
    int32 start = -1, end = -1;
    EXPECT_EQ(GetFrameStory(frame1, &start, &end), story);
    // The end is exclusive and takes in the final return: 20 up to 26 are the six units left over
    // from the first frame.
    EXPECT_EQ(start, 20);
    EXPECT_EQ(end, 26);
    // The frame object is accepted as well as the page item, and either out argument may be null
    // when the caller does not need it.
    EXPECT_EQ(GetFrameStory(t->FrameObject(frame0), nullptr, &end), story);
    EXPECT_EQ(end, 20);
    const UIDRef plain = b->Rect(PMRect(0, 100, 50, 150));
    // The values are set to a number the function would not produce, so a later look at start
    // shows whether a failed call wrote to it.
    start = end = -9;
    EXPECT_EQ(GetFrameStory(plain, &start, &end), kInvalidUIDRef);
    EXPECT_EQ(GetFrameStory(UIDRef(nullptr, frame0.GetUID()), &start, &end), kInvalidUIDRef);
    EXPECT_EQ(start, -9);

    // Past the frame's text, insertion goes before the frame's last character.
    const WideString z = W("Z");
    ASSERT_EQ(InsertTextInFrame(frame0, 99, &z), kSuccess);
    // The frame covers 0 to 20, so the offset 99 is brought back to 19, in front of the frame's
    // last character. Z stands at 19 and the a that was there follows it.
    EXPECT_EQ(t->Model(story)->CopyText(19, 2), W("Za"));
    ASSERT_EQ(InsertTextInFrame(frame1, 0, &z), kSuccess);
    EXPECT_EQ(InsertTextInFrame(plain, 0, &z), kFailure);
    EXPECT_EQ(InsertTextInFrame(frame0, 0, nullptr), kFailure);

    const UID head = t->ParaStyle("Head");
    ASSERT_EQ(ApplyStyleToFrameStory(frame1, head), kSuccess);
    EXPECT_EQ(ApplyStyleToFrameStory(plain, head), kFailure);
}

TEST_F(FrontDocumentUtilsTest, SpreadLayersOfTextAndItems) {
    auto model = t->Model(story);
    const UIDRef layer = GetSpreadLayerOfItem(frame1);
    ASSERT_TRUE(layer.IsValid());
    // Index 22 lies in the second frame, so asking by text and asking by item must lead to the
    // same layer.
    EXPECT_EQ(GetSpreadLayerOfTextIndex(model, 22), layer);
    EXPECT_EQ(GetSpreadLayerOfItem(UIDRef(nullptr, frame1.GetUID())), kInvalidUIDRef);
    t->Append(story, std::string(40, 'b')); // overset text has no frame
    // The story now has 66 units. The first frame holds 20 and the second is the same size, so
    // index 60 is far beyond what both can show.
    EXPECT_EQ(GetSpreadLayerOfTextIndex(model, 60), kInvalidUIDRef);
    EXPECT_EQ(GetDocumentLayerRef(doc, 0), b->Layer(0));
    EXPECT_EQ(GetDocumentLayerRef(doc, 5), kInvalidUIDRef);
    EXPECT_EQ(GetDocumentLayerRef(nullptr, 0), kInvalidUIDRef);
}

TEST_F(FrontDocumentUtilsTest, StoryTextReadsWholeCharactersAndStopsAtTheEnd) {
    const UIDRef s = t->Story("a𠀀b");
    auto model = t->Model(s);
    // Lengths are UTF-16 units, not characters: three units are the a and the two halves of the
    // ideograph. Three characters would have brought the b as well.
    EXPECT_EQ(GetStoryText(model, 0, 3), W("a𠀀"));
    EXPECT_EQ(GetStoryText(model, 3, 100), W("b\r")); // never past the story's end
    EXPECT_EQ(GetStoryText(model, 0, 0), WideString());
    EXPECT_EQ(GetStoryText(nullptr, 0, 2), WideString());
    EXPECT_EQ(GetStoryTextInRange(model, TextRange(1, 3)), W("𠀀"));

    const UIDRef aaaa = t->Story("aaaa");
    K2Vector<TextRange> found{TextRange(9, 9)};
    FindTextOccurrences(t->Model(aaaa), W("aa"), found);
    // New finds are added behind what the list already holds. The search goes on from the end of a
    // match, so "aaaa" gives 0 to 2 and 2 to 4 but not the overlapping 1 to 3.
    EXPECT_EQ(found, (K2Vector<TextRange>{TextRange(9, 9), TextRange(0, 2), TextRange(2, 4)}));
    // Empty search text finds nothing and ends at once; taken literally it would match at every
    // position without moving on.
    FindTextOccurrences(t->Model(aaaa), WideString(), found);
    EXPECT_EQ(found.Length(), 3);
}

TEST_F(FrontDocumentUtilsTest, CellTextOrientationAndStyleNames) {
    const UIDRef table = t->Table(story, 0, 1, 2);
    t->CellText(table, 0, 1, "xy");
    InterfacePtr<ITableTextContainer> cells(table, IID_ITABLETEXTCONTAINER);
    // An empty cell still holds its return, which is left out of the result, so the text is empty
    // and not "\r".
    EXPECT_EQ(GetCellText(cells, t->Model(story), {0, 0}), WideString());
    EXPECT_EQ(GetCellText(cells, t->Model(story), {0, 1}), W("xy"));
    EXPECT_EQ(GetCellText(nullptr, t->Model(story), {0, 1}), WideString());

    EXPECT_EQ(GetStoryOrientation(t->Model(t->Story("v", 1))), 1);
    EXPECT_EQ(GetStoryOrientation(t->Model(story)), 0);
    EXPECT_EQ(GetStoryOrientation(nullptr), 0);
    InterfacePtr<IHierarchy> notAStory(frame0, IID_IHIERARCHY);
    // The argument is a valid object of the wrong kind: a frame's hierarchy, not a story. It gets
    // the same 0 as a null pointer, so a caller cannot tell these from a story whose orientation
    // is 0.
    EXPECT_EQ(GetStoryOrientation(notAStory), 0);

    const UID group = b->StyleGroup(StyleKind::kParagraph, "Heads");
    const UID inGroup = b->Style(StyleKind::kParagraph, "H1", kInvalidUID, group);
    const UID top = b->Style(StyleKind::kParagraph, "Body");
    // A group is not a style, so its own UID gives no name. A style inside the group shows the
    // group's name in brackets after its own, while one at the top level shows just its name.
    EXPECT_EQ(GetStyleDisplayName(group), PMString(""));
    EXPECT_EQ(GetStyleDisplayName(top), PMString("Body"));
    EXPECT_EQ(GetStyleDisplayName(inGroup), PMString("H1(Heads)"));
}

} // namespace
