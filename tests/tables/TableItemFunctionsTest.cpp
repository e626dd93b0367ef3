// The page-item, frame and widget helpers of the table tools: a frame on a
// document layer under the bounds' centre, an item anchored at a text index
// and deleted with its anchor, keyed values, object styles and which of them
// are built in, and a button placed at its parent's right edge.

#include "tables/TableItemFunctions.h"
#include "frame/document/ItemCommands.h"
#include "frame/document/ItemGeometry.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/StyleInterfaces.h"
#include "host/model/WorkspaceStyleTables.h"
#include "host/object/Boss.h"
#include "host/text/story/IStoryNotes.h"
#include "host/ui/UIIDs.h"
#include "host/ui/Widgets.h"
#include "support/PlugInNumbers.h"
#include "support/TextFixture.h"

namespace {

// Drives the helpers on items, stories and styles made by the fixture's builders, then reads the
// result back through the host's own interfaces or a matching read helper. Helpers expected to
// change the document run inside qtest::InSequence, while reads and calls expected to do nothing
// run without one. The button test needs no document content: it works on two widgets created
// directly in the application's model.
class TableItemFunctionsTest : public qtest::TextFixture {};

TEST_F(TableItemFunctionsTest, AFrameOnALayerOfTheSpreadUnderTheCentre) {
    const UIDRef upper = b->AddLayer("上层");
    UIDRef frame =
        qtest::InSequence([&] { return CreateFrameOnLayer(1, PMRect(100, 100, 200, 150)); });
    ASSERT_TRUE(frame.GetDataBase());
    InterfacePtr<IHierarchy> h(frame, IID_IHIERARCHY);
    // The frame's parent is the spread's own layer object, not the document layer, so the expected
    // UID is looked up for spread 0 from the added layer.
    EXPECT_EQ(h->GetParentUID(), b->SpreadLayer(0, upper.GetUID()).GetUID());
    EXPECT_EQ(GetItemBounds(frame, 0), PMRect(100, 100, 200, 150));
    // The centre, (-8995, -8995), lies on no spread, so there is no parent to be found. The next
    // call has good bounds but a layer index that doesn't exist; both give the invalid reference.
    EXPECT_EQ(CreateFrameOnLayer(1, PMRect(-9000, -9000, -8990, -8990)), kInvalidUIDRef);
    EXPECT_EQ(CreateFrameOnLayer(7, PMRect(100, 100, 200, 150)), kInvalidUIDRef);
}

TEST_F(TableItemFunctionsTest, AnAnchoredItemGoesWithItsAnchorCharacter) {
    const UIDRef story = t->Story("甲乙");
    t->Frame(story, PMRect(72, 72, 300, 200));
    const UIDRef box = b->Rect(PMRect(400, 400, 420, 420));
    auto model = t->Model(story);
    const std::string before = Saved();
    UIDRef anchored;
    ASSERT_EQ(qtest::InSequence([&] { return AnchorItemAtTextIndex(model, 1, box, &anchored); }),
              kSuccess);
    // The three escaped bytes are U+FFFC, the object replacement character, which now stands at
    // index 1 between the two original characters.
    EXPECT_EQ(model->CopyText(0, 3).ToUTF8(), "甲\xEF\xBF\xBC乙");
    InterfacePtr<IStoryNotes> notes(story, IID_ISTORYNOTES);
    // The reference handed back names the anchor's record, not the box; the story's notes lead
    // from one to the other. DeleteAnchoredItem takes the former.
    EXPECT_EQ(notes->GetAnchoredItem(anchored.GetUID()), box);
    t->Insert(story, 0, "前"); // the anchor moves; the delete still finds it
    ASSERT_EQ(qtest::InSequence([&] { return DeleteAnchoredItem(anchored); }), kSuccess);
    EXPECT_EQ(t->Text(story), "前甲乙\r");
    EXPECT_FALSE(db->IsValidUID(box.GetUID()));
    EXPECT_EQ(DeleteAnchoredItem(box), kFailure); // not an anchored item
    // Takes back the delete, the insertion and the anchoring, in that order. The saved state was
    // recorded after the box was drawn, so the box must be standing free again at the end.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
}

TEST_F(TableItemFunctionsTest, KeyedValuesAndObjectStyles) {
    const UIDRef box = b->Rect(PMRect(400, 400, 420, 420));
    const uint16 value = 7;
    qtest::InSequence([&] {
        SetItemTaggedValue(box, QuorvaneID(0x23), &value);
        return kSuccess;
    });
    EXPECT_EQ(ReadItemFlag(box, QuorvaneID(0x23), -1), 7);
    SetItemTaggedValue(kInvalidUIDRef, QuorvaneID(0x23), &value); // left alone
    // Cut to 16 bits, 70000 would read back as 70000 - 65536 = 4464, so the check below would
    // catch a narrowed write.
    const uint32 style = 70000; // a UID beyond two bytes is kept whole
    qtest::InSequence([&] {
        SetItemTaggedValue32(box, QuorvaneID(0x2F), &style);
        return kSuccess;
    });
    EXPECT_EQ(InterfacePtr<IKeyedItemData>(box, IID_IKEYEDITEMDATA)->GetInt32(QuorvaneID(0x2F)),
              70000);
    // Writing the second key must leave the first one's value alone.
    EXPECT_EQ(ReadItemFlag(box, QuorvaneID(0x23), -1), 7);

    InterfacePtr<IStyleTable> styles(
        StyleTableUtils::QueryStyleTable(doc->GetDocWorkSpace(), IID_IOBJECTSTYLETABLE));
    // Must be read before the user's style is added, so that the list holds built-in styles only.
    const K2Vector<UID> builtIn = styles->GetAllStyles();
    const UID mine = b->Style(StyleKind::kObject, "标签");
    for (UID style : builtIn)
        EXPECT_TRUE(IsDefaultObjectStyle(db, &style));
    // Among the first four entries, but the user's own.
    EXPECT_LT(builtIn.Length(), 4);
    EXPECT_FALSE(IsDefaultObjectStyle(db, &mine));
    EXPECT_FALSE(IsDefaultObjectStyle(nullptr, &mine));
    ASSERT_EQ(qtest::InSequence([&] { return ApplyObjectStyle(UIDList(box), mine); }), kSuccess);
    EXPECT_EQ(GetItemObjectStyle(box), mine);
    EXPECT_EQ(GetItemObjectStyle(kInvalidUIDRef), kInvalidUID);
}

TEST_F(TableItemFunctionsTest, AButtonAtItsParentsRightEdge) {
    InterfacePtr<IControlView> parent(
        static_cast<IControlView*>(CreateObject(app->Model(), kPanelWidgetBoss, IID_ICONTROLVIEW)));
    InterfacePtr<IControlView> button(static_cast<IControlView*>(
        CreateObject(app->Model(), kButtonWidgetBoss, IID_ICONTROLVIEW)));
    parent->SetFrame({0, 0, 600, 40});
    // The placing helper is given only the panel and an ID, so the button needs its ID and its
    // place in the panel before the call.
    button->SetWidgetID(WidgetID(QuorvaneID(0x185)));
    InterfacePtr<IPanelControlData> panel(parent, IID_IPANELCONTROLDATA);
    panel->AddWidget(button);
    PlaceWidgetAtParentRight(panel, WidgetID(QuorvaneID(0x185)), PMRect(0, 0, 120, 30));
    // The size comes from the rectangle passed in, 120 by 30. In the 600 by 40 parent the right
    // edge stops 10 short, at 590, so the left is 590 - 120 = 470; the top is (40 - 30) / 2 = 5
    // and the bottom 35.
    EXPECT_EQ(button->GetFrame(), (WidgetRect{470, 5, 590, 35}));
    PlaceWidgetAtParentRight(panel, WidgetID(QuorvaneID(0x186)),
                             PMRect(0, 0, 120, 30)); // not there
}

} // namespace
