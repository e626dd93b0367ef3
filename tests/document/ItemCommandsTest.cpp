// Item-list commands and item walks.

#include "frame/document/ItemCommands.h"
#include "frame/document/ItemGeometry.h"
#include "host/model/GeometryUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/SwatchInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "support/ModelFixture.h"

namespace {

using qtest::InSequence;

// Checks the commands that copy, duplicate, group, lock, style and delete page items, and the
// walks that collect them. Builder calls set up items in the fixture's document, the command
// usually runs inside InSequence, and the result is read back from parents, bounds, item lists or
// the saved document. Several commands take an optional output, so they are called both with a
// pointer and with null. Tests that clear the front document do so last, because later calls that
// depend on it would fail or do nothing.
class ItemCommandsTest : public qtest::ModelFixture {
protected:
    // Keeps only the UIDs and ties them to db, so every item passed in must belong to that
    // database. The order is kept, and the comparisons below rely on it.
    UIDList List(const std::vector<UIDRef>& items) {
        UIDList l(db);
        for (const auto& i : items)
            l.Append(i.GetUID());
        return l;
    }
    // The item must have a hierarchy, as the pointer is used without a check.
    UID ParentOf(const UIDRef& item) {
        InterfacePtr<IHierarchy> h(item, IID_IHIERARCHY);
        return h->GetParentUID();
    }
};

// Key under which the scan test stores its flags and looks them up again.
constexpr uint32 kStrokeMark = 0x2E4D4A;

TEST_F(ItemCommandsTest, CopyIntoAnotherDocumentAndRefuseTheInvalidReference) {
    const UIDRef frame = b->Rect(PMRect(10, 10, 60, 60));
    IDocument* other = app->NewDocument("other");
    qtest::DocumentBuilder ob(other);
    UIDRef made;
    ASSERT_EQ(InSequence([&] { return CopyItemToDatabase(frame, other->GetDocDataBase(), &made); }),
              kSuccess);
    EXPECT_EQ(made.GetDataBase(), other->GetDocDataBase());
    // The copy has no parent from its old document to go to, so it lands on the spread layer of
    // the new one, with the same bounds.
    EXPECT_EQ(ParentOf(made), ob.SpreadLayer().GetUID());
    EXPECT_EQ(GetItemBounds(made, 0), GetItemBounds(frame, 0));
    UIDRef untouched(db, UID(999));
    EXPECT_EQ(CopyItemToDatabase(kInvalidUIDRef, db, &untouched), kFailure);
    EXPECT_EQ(untouched, UIDRef(db, UID(999)));
    // The output is optional: null still makes the copy and reports success.
    EXPECT_EQ(CopyItemToDatabase(frame, db, nullptr), kSuccess);
}

TEST_F(ItemCommandsTest, DuplicatesInPlaceGoToTheLayerAndIntoAGivenParent) {
    const UIDRef a = b->Rect(PMRect(10, 10, 60, 60));
    const UIDRef c = b->Rect(PMRect(100, 10, 160, 60));
    const UIDRef group = b->Group({a, c});
    // Moves the group after its items were placed, so the bounds compared below must survive a
    // change of parent, first out of the group and then back into it.
    InSequence([&] { return MoveItemBy(group, 5, 5, {}); });
    UIDRef copy;
    ASSERT_EQ(InSequence([&] { return DuplicateItemInPlace(a, &copy); }), kSuccess);
    EXPECT_EQ(ParentOf(copy), b->SpreadLayer().GetUID());
    EXPECT_EQ(GetItemBounds(copy, 0), GetItemBounds(a, 0));
    UIDRef intoGroup;
    ASSERT_EQ(InSequence([&] { return DuplicateItemInto(copy, group, &intoGroup); }), kSuccess);
    EXPECT_EQ(ParentOf(intoGroup), group.GetUID());
    EXPECT_EQ(GetItemBounds(intoGroup, 0), GetItemBounds(a, 0));
    // A page is no parent for items: 1, not the host's code.
    EXPECT_EQ(InSequence([&] { return DuplicateItemInto(a, b->Page(0), nullptr); }), kFailure);
    // A UID alone is not enough: without a database the reference fails, even though the item
    // exists.
    EXPECT_EQ(DuplicateItemInPlace(UIDRef(nullptr, a.GetUID()), nullptr), kFailure);
}

TEST_F(ItemCommandsTest, GroupUngroupDeleteAndLock) {
    const UIDRef a = b->Rect(PMRect(0, 0, 10, 10));
    const UIDRef c = b->Rect(PMRect(20, 0, 30, 10));
    UIDRef group;
    ASSERT_EQ(InSequence([&] { return GroupItems(List({a, c}), &group); }), kSuccess);
    EXPECT_EQ(ParentOf(a), group.GetUID());
    ASSERT_EQ(InSequence([&] { return UngroupItem(group, nullptr); }), kSuccess);
    EXPECT_FALSE(group.ExistsInDB());
    ASSERT_EQ(InSequence([&] { return GroupItems(List({a, c}), &group); }), kSuccess);
    // The second round asks for the freed children, which come back in the order they were
    // grouped.
    UIDList children(db);
    ASSERT_EQ(InSequence([&] { return UngroupItem(group, &children); }), kSuccess);
    EXPECT_EQ(children, List({a, c}));
    EXPECT_EQ(UngroupItem(a, nullptr), kFailure); // not a group

    ASSERT_EQ(InSequence([&] { return SetItemsLocked(List({a}), kTrue); }), kSuccess);
    // Taken after locking, since the lock is itself a change to the document.
    const std::string before = Saved();
    // Deleting a locked item fails with the host's own code; the list stays.
    EXPECT_EQ(InSequence([&] { return DeleteItems(List({c, a})); }), kCommandNotAllowed);
    // c is unlocked and stands first in the list, yet it must survive too: one locked item stops
    // the whole delete.
    EXPECT_EQ(Saved(), before);
    UIDList unlocked(db);
    // The locked items are returned and the rest go to the second list, which may be null when
    // only the locked ones matter.
    const UIDList locked = SplitLockedItems(List({a, c}), &unlocked);
    EXPECT_EQ(locked, List({a}));
    EXPECT_EQ(unlocked, List({c}));
    EXPECT_EQ(SplitLockedItems(List({a, c}), nullptr), List({a}));
    ASSERT_EQ(InSequence([&] { return SetItemsLocked(List({a}), kFalse); }), kSuccess);
    ASSERT_EQ(InSequence([&] { return DeleteItems(List({c, a})); }), kSuccess);
    EXPECT_FALSE(a.ExistsInDB() || c.ExistsInDB());
}

TEST_F(ItemCommandsTest, ApplyObjectStyleNeedsADocumentAndAStyle) {
    const UIDRef frame = b->Rect(PMRect(0, 0, 10, 10));
    InterfacePtr<ISwatchList> swatches(doc, IID_ISWATCHLIST);
    const UID style = b->Style(StyleKind::kObject, "Black fill");
    // The style's fill value is the UID of the black swatch, so the frame must show that same UID
    // once the style is applied.
    b->StyleValue(style, kObjAttrFillSwatch, swatches->GetBlackSwatchUID().Get());
    ASSERT_EQ(InSequence([&] { return ApplyObjectStyle(List({frame}), style); }), kSuccess);
    InterfacePtr<IGraphicAttributes> gfx(frame, IID_IGRAPHICATTRIBUTES);
    EXPECT_EQ(gfx->Get().fillSwatch, swatches->GetBlackSwatchUID());
    InterfacePtr<IObjectStyleRef> ref(frame, IID_IOBJECTSTYLEREF);
    EXPECT_EQ(ref->GetAppliedStyle(), style);
    // The frame's own UID exists in the database but names no style, so existence alone does not
    // satisfy the check.
    EXPECT_EQ(ApplyObjectStyle(List({frame}), frame.GetUID()), kFailure); // not a style
    app->SetFrontDocument(nullptr);
    EXPECT_EQ(ApplyObjectStyle(List({frame}), style), kFailure);
}

TEST_F(ItemCommandsTest, IdentityTransformOfTheFirstPageChangesNothing) {
    const std::string before = Saved();
    // The function returns nothing, so the lambda gives the sequence a 0 as its result.
    InSequence([] {
        ApplyIdentityTransformToFirstPage();
        return 0;
    });
    EXPECT_EQ(Saved(), before);
    app->SetFrontDocument(nullptr);
    ApplyIdentityTransformToFirstPage(); // no document: nothing, no crash
}

TEST_F(ItemCommandsTest, CollectItemTreeIsDepthFirstFromTheLastEntry) {
    const UIDRef a1 = b->Rect(PMRect(0, 0, 10, 10));
    const UIDRef a2 = b->Rect(PMRect(20, 0, 30, 10));
    const UIDRef a = b->Group({a1, a2});
    const UIDRef bb = b->Rect(PMRect(50, 0, 60, 10));
    UIDList out(db);
    CollectItemTree(List({a, bb}), out);
    // The walk starts at the end of the list: bb first, then a, and then the children of a, again
    // from the last, a2 before a1.
    EXPECT_EQ(out, List({bb, a, a2, a1}));
    // Inline wrappers and objects without hierarchy are skipped with what they hold.
    const UIDRef wrapper = b->InlineWrapper(b->SpreadLayer());
    UIDList skipped(db);
    CollectItemTree(List({wrapper, b->Layer(0), bb}), skipped);
    EXPECT_EQ(skipped, List({bb}));
}

TEST_F(ItemCommandsTest, ScanDocumentItemsTakesEachFlaggedItemOnceInWalkOrder) {
    b->AddSpread(2);
    const UIDRef straddling = b->Rect(PMRect(500, 900, 700, 950), 1);
    const UIDRef inGroup = b->Rect(PMRect(10, 10, 20, 20));
    const UIDRef plain = b->Rect(PMRect(30, 10, 40, 20));
    const UIDRef group = b->Group({inGroup, plain});
    const UIDRef second = b->Rect(PMRect(900, 900, 950, 950), 1);
    for (const UIDRef& i : {straddling, inGroup, second})
        b->Flag(i, kStrokeMark, 1);
    // A stored 0 is not a flag, so plain must be missing from the scan although it has a value
    // under the key.
    b->Flag(plain, kStrokeMark, 0);
    UIDList out(db);
    ScanDocumentItems(kStrokeMark, out);
    // straddling was made first but follows inGroup, because the walk goes by place in the
    // document, not by age. inGroup is found although its group carries no flag.
    EXPECT_EQ(out, List({inGroup, straddling, second}));
    UIDList again(db);
    ScanDocumentItems(kStrokeMark, again);
    EXPECT_EQ(again, out);
    // The last argument is the fallback: inGroup gives its stored 1, while the group, which has no
    // value under the key, gives 7.
    EXPECT_EQ(ReadItemFlag(inGroup, kStrokeMark, 7), 1);
    EXPECT_EQ(ReadItemFlag(group, kStrokeMark, 7), 7);
    EXPECT_EQ(ReadItemFlag(b->Layer(0), kStrokeMark, 7), 7); // no keyed data
    EXPECT_EQ(ReadItemFlag(UIDRef(nullptr, inGroup.GetUID()), kStrokeMark, 7), 7);
    app->SetFrontDocument(nullptr);
    UIDList untouched(db);
    // An entry is put in beforehand to show that, without a front document, the scan neither
    // clears the list nor adds to it.
    untouched.Append(UID(3));
    ScanDocumentItems(kStrokeMark, untouched);
    EXPECT_EQ(untouched.Length(), 1);
}

} // namespace
