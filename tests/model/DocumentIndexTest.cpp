// The document's index of items by name and pages by number follows every
// change: items made, renamed, regrouped, deleted, and each of these undone
// and redone, pages added and deleted; it answers what a walk of the
// document answers.

#include "host/model/DocumentIndex.h"
#include "host/model/DeletePageCmd.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/ModelCommands.h"
#include "host/model/ModelOps.h"
#include "host/model/NewPageCmd.h"
#include "support/ModelFixture.h"

#include <gtest/gtest.h>

namespace {

class DocumentIndexTest : public qtest::ModelFixture {
protected:
    UID Find(const char* name) {
        InterfacePtr<IDocumentIndex> index(doc, IID_IDOCUMENTINDEX);
        return index->FindItemByName(name);
    }
    void Undo() { ASSERT_EQ(app->Processor().Undo(db), kSuccess); }
    void Redo() { ASSERT_EQ(app->Processor().Redo(db), kSuccess); }
    // The pages as the document's page list walks them.
    std::vector<UID> WalkedPages() {
        InterfacePtr<IPageList> pages(doc, IID_IPAGELIST);
        std::vector<UID> out;
        for (int32 i = 0; i < pages->GetPageCount(); ++i)
            out.push_back(pages->GetNthPageUID(i));
        return out;
    }
    std::vector<UID> IndexedPages() {
        InterfacePtr<IDocumentIndex> index(doc, IID_IDOCUMENTINDEX);
        std::vector<UID> out;
        for (int32 i = 0; i < index->GetPageCount(); ++i)
            out.push_back(index->GetNthPage(i));
        EXPECT_FALSE(index->GetNthPage(index->GetPageCount()).IsValid());
        EXPECT_FALSE(index->GetNthPage(-1).IsValid());
        return out;
    }
};

TEST_F(DocumentIndexTest, NamesFollowRenamingDeletionUndoAndRedo) {
    const UIDRef a = b->Rect(PMRect(0, 0, 50, 50));
    b->Name(a, "card");
    EXPECT_EQ(Find("card"), a.GetUID());
    EXPECT_FALSE(Find("other").IsValid());

    b->Name(a, "renamed");
    EXPECT_FALSE(Find("card").IsValid());
    EXPECT_EQ(Find("renamed"), a.GetUID());
    Undo();
    EXPECT_EQ(Find("card"), a.GetUID()) << "undo gives the old name back";
    EXPECT_FALSE(Find("renamed").IsValid());
    Redo();
    EXPECT_EQ(Find("renamed"), a.GetUID());

    DeleteCmd remove;
    remove.SetItemList(UIDList(a));
    ASSERT_EQ(Process(remove), kSuccess);
    EXPECT_FALSE(Find("renamed").IsValid());
    Undo();
    EXPECT_EQ(Find("renamed"), a.GetUID()) << "undoing the deletion brings the item back";

    // An item made after the index was first asked is found at once.
    const UIDRef c = b->Rect(PMRect(100, 0, 150, 50));
    b->Name(c, "late");
    EXPECT_EQ(Find("late"), c.GetUID());
}

TEST_F(DocumentIndexTest, OfItemsSharingANameTheWalkFindsTheFirst) {
    const UIDRef back = b->Rect(PMRect(0, 0, 50, 50));
    const UIDRef front = b->Rect(PMRect(60, 0, 110, 50));
    b->Name(front, "twin");
    b->Name(back, "twin");
    EXPECT_EQ(Find("twin"), back.GetUID()) << "the back-most item, whatever was named first";

    // On a later spread, a same-named item comes after those of the first.
    b->AddSpread();
    const UIDRef later = b->Rect(PMRect(0, 0, 50, 50), 1);
    b->Name(later, "twin");
    EXPECT_EQ(Find("twin"), back.GetUID());

    // In a group, the group's own name comes before its children's; the
    // group takes the place of its front-most member.
    const UIDRef group = b->Group({back, front});
    b->Name(group, "twin");
    EXPECT_EQ(Find("twin"), group.GetUID());
    Undo(); // the name
    Undo(); // the group
    EXPECT_EQ(Find("twin"), back.GetUID());

    // Items on master spreads are not on the document's spreads.
    InterfacePtr<IMasterSpreadList> masters(doc, IID_IMASTERSPREADLIST);
    ASSERT_GT(masters->GetSpreadCount(), 0);
    InterfacePtr<ISpread> master(db, masters->GetNthSpreadUID(0), IID_ISPREAD);
    InterfacePtr<ILayerList> layers(doc, IID_ILAYERLIST);
    const UID masterLayer = master->QueryLayer(layers->GetActiveLayerUID());
    ASSERT_TRUE(masterLayer.IsValid());
    NewPageItemCmd make(kSplineItemBoss, UIDRef(db, masterLayer),
                        {qhost::model::RectPath(PMRect(0, 0, 10, 10))});
    ASSERT_EQ(Process(make), kSuccess);
    b->Name(make.GetItemList().GetRef(0), "on master");
    EXPECT_FALSE(Find("on master").IsValid());
}

TEST_F(DocumentIndexTest, PagesFollowNewAndDeletedPagesAndTheirUndo) {
    EXPECT_EQ(IndexedPages(), WalkedPages());
    b->AddSpread(3, 300, 400);
    EXPECT_EQ(IndexedPages(), WalkedPages());

    NewPageCmd add;
    add.SetData(2, 1);
    add.SetItemList(UIDList(b->Spread(0)));
    ASSERT_EQ(Process(add), kSuccess);
    EXPECT_EQ(IndexedPages(), WalkedPages());
    EXPECT_EQ(IndexedPages().size(), 6u);

    InterfacePtr<ISpread> second(b->Spread(1), IID_ISPREAD);
    DeletePageCmd remove;
    remove.SetKeepSpreadsTogether(kFalse);
    remove.SetItemList(UIDList(UIDRef(db, second->GetNthPageUID(1))));
    ASSERT_EQ(Process(remove), kSuccess);
    EXPECT_EQ(IndexedPages(), WalkedPages());
    EXPECT_EQ(IndexedPages().size(), 5u);
    Undo();
    EXPECT_EQ(IndexedPages(), WalkedPages());
    Undo();
    EXPECT_EQ(IndexedPages(), WalkedPages());
    EXPECT_EQ(IndexedPages().size(), 4u);
}

} // namespace
