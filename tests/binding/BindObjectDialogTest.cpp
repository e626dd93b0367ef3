// The object-binding dialog driven as a user drives it.

#include "items/binding/BindObjectDialog.h"
#include "BindingFixture.h"
#include "frame/ui/WidgetUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/ui/Dialogs.h"
#include "host/ui/UIDriver.h"
#include "items/binding/BindDialogIDs.h"

namespace {

using namespace qhost::ui;

// Opens the dialog on a document with a key item and two others, and gives the tests short ways to
// press buttons, type text and read fields and lists. Most tests select items, press a button,
// then compare what the dialog shows with the binding data stored on the items.
class BindObjectDialogTest : public qtest::BindingFixture {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        key = b->Rect(PMRect(100, 100, 300, 200));
        a = b->Rect(PMRect(100, 300, 200, 340));
        c = b->Rect(PMRect(300, 300, 400, 340));
        dialog = InterfacePtr<IDialog>(CreateSelectableDialog(kBindObjectDialogBoss));
        ASSERT_TRUE(dialog);
        dialog->Open(nullptr, kTrue);
        panel = InterfacePtr<IPanelControlData>(dialog->GetDialogPanel(), IID_IPANELCONTROLDATA);
        ASSERT_TRUE(panel);
        // Cleared last, so that Alerts() reports what the test itself caused and nothing from
        // opening the dialog.
        UI()->ClearRecord();
    }
    void TearDown() override {
        // The panel and the dialog are released before the base fixture takes down what they were
        // created in.
        panel.reset();
        dialog.reset();
        BindingFixture::TearDown();
    }
    // An ASSERT in a void helper leaves the helper, not the test: the failure is recorded and the
    // test runs on.
    void Press(WidgetID id) { ASSERT_TRUE(Click(dialog, id)) << id.Get(); }
    void Take(const UIDRef& item) {
        // The selection must be set before the press, because the button takes whatever is
        // selected at that moment.
        b->Select({item});
        Press(kBindTakeSelected);
    }
    std::string Field(WidgetID id) { return GetWidgetText(panel, id).GetPlatformString(); }
    std::string Uid(const UIDRef& item) { return std::to_string(item.GetUID().Get()); }
    // Gives each row as "index:UID". The index shown starts at 1, although the rows are fetched
    // from 0.
    std::vector<std::string> Rows(WidgetID tree) {
        std::vector<std::string> rows;
        IControlView* list = FindWidget(dialog, tree);
        for (int32 i = 0; i < TreeRowCount(list); ++i) {
            InterfacePtr<IPanelControlData> row(TreeRow(list, i), IID_IPANELCONTROLDATA);
            rows.push_back(GetWidgetText(row, kBindRowIndex).GetPlatformString() + ":" +
                           GetWidgetText(row, kBindRowUID).GetPlatformString());
        }
        return rows;
    }
    // The texts come in the order of the expression's parts, W, H, Cx, Cy, ROT, SKEW, so index 0
    // is W, 2 is Cx and 3 is Cy.
    std::vector<std::string> Fields() {
        std::vector<std::string> f;
        for (WidgetID id : kBindExpressionFields)
            f.push_back(Field(id));
        return f;
    }
    void Type(WidgetID id, const std::string& text) { ASSERT_TRUE(TypeText(dialog, id, text)); }
    UIDRef key, a, c;
    InterfacePtr<IDialog> dialog;
    InterfacePtr<IPanelControlData> panel;
};

using Strings = std::vector<std::string>;

TEST_F(BindObjectDialogTest, OpensInKeyModeWithTheHelpText) {
    EXPECT_TRUE(IsWidgetSelected(panel, kBindKeyMode));
    EXPECT_FALSE(IsWidgetEnabled(panel, kBindItemModeGroup));
    EXPECT_TRUE(IsWidgetEnabled(panel, kBindKeyModeGroup));
    const std::string help = Field(kBindHelpTexts[1]);
    // rfind with position 0 can match at the start alone, so this checks how the text begins. The
    // searches below accept a match anywhere and use \r, the line break of the help text.
    EXPECT_EQ(help.rfind("You can use the following parameters", 0), 0u);
    EXPECT_NE(help.find("\rWp, Hp, Lp, Tp, Rp, Bp, ROTp, SKEWp, Cxp, Cyp, W, H, L, T, R, B, ROT, "
                        "SKEW, Cx, Cy, N\r\rWp -Width of Parent Object\r"),
              std::string::npos);
    EXPECT_NE(help.find("value of  Center of the Parent Object.\r\rW -Width of current Object"),
              std::string::npos);
    EXPECT_NE(help.find("Object.\r\rN -N is the current index"), std::string::npos);
    Press(kBindItemMode);
    EXPECT_FALSE(IsWidgetSelected(panel, kBindKeyMode));
    EXPECT_TRUE(IsWidgetEnabled(panel, kBindItemModeGroup));
}

TEST_F(BindObjectDialogTest, BindingAnItemIsOneStepAndShowsIt) {
    Press(kBindItemMode);
    Take(a);
    EXPECT_EQ(Field(kBindCurrentUID), Uid(a));
    EXPECT_EQ(Field(kBindCurrentsKeyUID), "InvalidUID");
    // Counted after Take, so the single step measured below belongs to the binding and not to
    // taking the item.
    const size_t steps = b->UndoCount();
    b->Select({key});
    Press(kBindToSelected);
    EXPECT_EQ(b->UndoCount(), steps + 1);
    EXPECT_EQ(LastStepName(), "Bind Object");
    EXPECT_EQ(Data(a)->GetMaster(), key);
    EXPECT_EQ(Field(kBindCurrentsKeyUID), Uid(key));
    // Binding again to the same key item adds no second entry.
    Press(kBindToSelected);
    EXPECT_EQ(Data(key)->GetBoundItems().Length(), 1);
    // The key item's list shows the item; its row button makes it current.
    b->Select({key});
    Press(kBindSelectCurrentsKey); // select a's key item and take it
    EXPECT_EQ(Field(kBindCurrentUID), Uid(key));
    EXPECT_EQ(Rows(kBindItemList), Strings{"1:" + Uid(a)});
    IControlView* list = FindWidget(dialog, kBindItemList);
    // The click goes to the row's own view, since each row carries a button with the same widget
    // ID.
    ASSERT_TRUE(Click(TreeRow(list, 0), kBindRowButton));
    EXPECT_EQ(Field(kBindCurrentUID), Uid(a));
    // Undo the second (empty) binding step, then the binding itself.
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Data(a)->GetMaster(), kInvalidUIDRef);
    EXPECT_TRUE(Data(key)->GetBoundItems().IsEmpty());
}

TEST_F(BindObjectDialogTest, RefusedBindingsLeaveTheOldOne) {
    Press(kBindItemMode);
    Take(a);
    b->Select({key});
    Press(kBindToSelected);
    // Taken while a follows key. Neither refused press may alter this text, so a refusal must come
    // before the old binding is undone.
    const std::string before = Saved();
    b->Select({key, c});
    Press(kBindToSelected); // two selected
    EXPECT_EQ(Alerts(), Strings{"Only one object can be selected."});
    b->Select({a});
    Press(kBindToSelected); // itself
    EXPECT_TRUE(Saved() == before);
    EXPECT_EQ(Data(a)->GetMaster(), key);
    // Binding to another key item leaves the old key item's list.
    b->Select({c});
    // Rebinding has three effects that must stay in agreement: a's key item changes, a leaves
    // key's list, and a enters c's list.
    Press(kBindToSelected);
    EXPECT_EQ(Data(a)->GetMaster(), c);
    EXPECT_TRUE(Data(key)->GetBoundItems().IsEmpty());
    EXPECT_EQ(Data(c)->GetBoundItems().Length(), 1);
}

TEST_F(BindObjectDialogTest, KeyAndSelectionBindsInSelectionOrder) {
    const UIDRef other = b->Rect(PMRect(500, 500, 520, 520));
    Bind(other, c); // c follows another key item first
    Bind(key, a);
    // The second argument is the key object, which is bound to nothing itself. Item a is already
    // listed under key and keeps place 1, so c goes behind it although c is selected first.
    b->Select({c, key, a}, key);
    Press(kBindKeyAndSelection);
    EXPECT_EQ(LastStepName(), "Bind to Key Object");
    EXPECT_EQ(Field(kBindKeyUID), Uid(key));
    EXPECT_EQ(Rows(kBindKeyList), (Strings{"1:" + Uid(a), "2:" + Uid(c)}));
    EXPECT_EQ(Data(c)->GetMaster(), key);
    EXPECT_TRUE(Data(other)->GetBoundItems().IsEmpty()); // c left the other key item
    // Without a key object.
    b->Select({a, c});
    // Drops earlier alerts, so the comparison below sees the one from this press.
    UI()->ClearRecord();
    Press(kBindKeyAndSelection);
    EXPECT_EQ(Alerts(), Strings{"A key object must be set."});
}

TEST_F(BindObjectDialogTest, ClearingTouchesOnlyItemsBoundToTheCurrentItem) {
    Bind(key, a);
    Bind(key, c);
    const UIDRef other = b->Rect(PMRect(500, 500, 520, 520));
    qtest::InSequence([&] {
        // SetMaster changes one side of the link: key still lists c, and other's list does not
        // gain it. Clearing must therefore empty key's list but reset an item's key item only
        // where that is still key, which holds for a and not for c.
        Data(c)->SetMaster(other); // c is listed under key but follows another item
        return 0;
    });
    Press(kBindItemMode);
    Take(key);
    // Typed but not applied. The text must survive the press, so clearing the bindings may not
    // reload the expression fields.
    Type(kBindExpressionFields[0], "Wp");
    Press(kBindClearBound);
    EXPECT_EQ(LastStepName(), "Unbind All Objects");
    EXPECT_EQ(Data(a)->GetMaster(), kInvalidUIDRef);
    EXPECT_EQ(Data(c)->GetMaster(), other);
    EXPECT_TRUE(Data(key)->GetBoundItems().IsEmpty());
    EXPECT_TRUE(Rows(kBindItemList).empty());
    EXPECT_EQ(Field(kBindExpressionFields[0]), "Wp");
}

TEST_F(BindObjectDialogTest, ExpressionsLoadAndStoreByMode) {
    // A part counts when a hash ends it, so "a#b" yields "a" alone and "#" yields one empty part.
    // An empty string is the special case: it yields six parts, one for each field.
    EXPECT_EQ(SplitBindExpression(WideString::FromUTF8("a#b")).size(), 1u);
    EXPECT_EQ(SplitBindExpression(WideString::FromUTF8("#")).size(), 1u);
    EXPECT_EQ(SplitBindExpression(WideString()).size(), 6u);
    Bind(key, a, "#H#Cx#Cy#ROT#SKEW#");
    Press(kBindItemMode);
    Take(a);
    // The first field shows "W" although a's stored first part is empty. In key mode, further
    // down, loading shows that empty part as it is.
    EXPECT_EQ(Fields(), (Strings{"W", "H", "Cx", "Cy", "ROT", "SKEW"}));
    b->Select({key, a}, key);
    Press(kBindKeyAndSelection);
    Press(kBindKeyMode);
    LoadBindExpressions(panel);
    EXPECT_EQ(Fields(), (Strings{"", "H", "Cx", "Cy", "ROT", "SKEW"}));
    Bind(key, c, "Wp#H#Cx#Cy#ROT#SKEW#");
    LoadBindExpressions(panel);
    // Item a has an empty first part and c has "Wp", so there is no common text and the field
    // falls back to the default. The other five parts agree.
    EXPECT_EQ(Fields()[0], "W"); // the bound items differ

    // Key mode: every bound item gets the fields; they follow at once.
    Type(kBindExpressionFields[0], "Wp/2");
    Type(kBindExpressionFields[3], "Bp + 20mm");
    Press(kBindApplyExpressions);
    EXPECT_EQ(LastStepName(), "BindObject");
    EXPECT_EQ(Data(a)->GetExpression().ToUTF8(), "Wp/2#H#Cx#Bp + 20mm#ROT#SKEW#");
    EXPECT_EQ(Data(c)->GetExpression().ToUTF8(), "Wp/2#H#Cx#Bp + 20mm#ROT#SKEW#");
    EXPECT_NEAR(Box(a).Width(), 100, 1e-9);
    EXPECT_NEAR(Box(c).GetCenter().Y(), 200 + 20 * 2.834645669, 1e-9);
}

TEST_F(BindObjectDialogTest, AHashOrABadExpressionAppliesNothing) {
    Bind(key, a);
    Press(kBindItemMode);
    Take(a);
    const std::string before = Saved();
    // A hash ends a part in the stored string, so "W#2" would read back as two parts and shift all
    // that follow. It is refused before anything is stored.
    Type(kBindExpressionFields[0], "W#2");
    Press(kBindApplyExpressions);
    EXPECT_EQ(Alerts(), Strings{"An expression cannot contain \"#\"."});
    EXPECT_TRUE(Saved() == before);

    // A part that does not compile is kept as typed; the item stays.
    UI()->ClearRecord();
    const PMRect box = Box(a);
    Type(kBindExpressionFields[0], "W");
    // The W part is valid but Cx is not. The string is stored whole, while the box must stay equal
    // as a whole: a failing part also holds back the parts that compile.
    Type(kBindExpressionFields[2], "Cxp +");
    Press(kBindApplyExpressions);
    EXPECT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Data(a)->GetExpression().ToUTF8(), "W#H#Cxp +#Cy#ROT#SKEW#");
    EXPECT_EQ(Box(a), box);

    // An item that follows nothing: stored, and no zero move.
    Take(c);
    const size_t steps = b->UndoCount();
    Type(kBindExpressionFields[0], "Wp");
    // Storing takes one step even though c has no key item to be evaluated against.
    Press(kBindApplyExpressions);
    EXPECT_EQ(b->UndoCount(), steps + 1);
    EXPECT_EQ(Data(c)->GetExpression().ToUTF8().rfind("Wp#", 0), 0u);
}

TEST_F(BindObjectDialogTest, CopiesKeepTheirBindingsAmongThemselves) {
    Bind(key, a, "Wp#H#Cx#Cy#ROT#SKEW#");
    Bind(key, c);
    const UIDRef lonely = b->Rect(PMRect(10, 10, 20, 20));
    b->Select({key, a, c, lonely});
    Press(kBindRemember);
    const size_t items = db->AllUIDs().size();
    Press(kBindCopy);
    EXPECT_EQ(LastStepName(), "copyItems");
    EXPECT_EQ(db->AllUIDs().size(), items + 3); // the lonely item is not copied
    UIDList bound = Data(key)->GetBoundItems();
    // The newest three UIDs are the copies, in the remembered order.
    std::vector<UID> all = db->AllUIDs();
    std::sort(all.begin(), all.end());
    // Once sorted, the last three UIDs are the copies of key, a and c, so the key item's copy is
    // at size - 3 and a's at size - 2. This relies on new UIDs being higher than those in use.
    const UIDRef keyCopy(db, all[all.size() - 3]), aCopy(db, all[all.size() - 2]);
    ASSERT_TRUE(Data(keyCopy) && Data(aCopy));
    EXPECT_EQ(Data(aCopy)->GetMaster(), keyCopy);
    EXPECT_EQ(Data(aCopy)->GetExpression().ToUTF8(), "Wp#H#Cx#Cy#ROT#SKEW#");
    EXPECT_EQ(Data(keyCopy)->GetBoundItems().Length(), 2);
    EXPECT_EQ(Data(keyCopy)->GetBoundItems().At(0), aCopy.GetUID());
    EXPECT_EQ(Data(key)->GetBoundItems(), bound); // the sources keep theirs

    // Only bound items remembered: the copies follow nothing.
    b->Select({a});
    Press(kBindRemember);
    Press(kBindCopy);
    all = db->AllUIDs();
    std::sort(all.begin(), all.end());
    EXPECT_EQ(Data(UIDRef(db, all.back()))->GetMaster(), kInvalidUIDRef);

    // Nothing remembered: an empty step.
    b->Select({});
    Press(kBindRemember);
    const size_t steps = b->UndoCount();
    // With nothing remembered the press still records a step, so the count rises by one.
    Press(kBindCopy);
    EXPECT_EQ(b->UndoCount(), steps + 1);
}

// Remembered in one document, copied after another came to the front: the
// copies land in the front document with the bindings among themselves.
TEST_F(BindObjectDialogTest, CopiesGoToTheDocumentInFront) {
    Bind(key, a, "Wp#H#Cx#Cy#ROT#SKEW#");
    b->Select({key, a});
    Press(kBindRemember);
    IDocument* other = app->NewDocument("other");
    IDataBase* odb = other->GetDocDataBase();
    const size_t before = odb->AllUIDs().size();
    Press(kBindCopy);
    // LastStepName reads the steps of db, so those of the front document are fetched here through
    // its own database.
    const auto& steps = app->Processor().UndoSteps(odb);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().name.GetPlatformString(), "copyItems");
    std::vector<UID> all = odb->AllUIDs();
    // An ASSERT, because the indexes below count back from the end and would pick wrong items if
    // the number of copies were not two.
    ASSERT_EQ(all.size(), before + 2);
    std::sort(all.begin(), all.end());
    const UIDRef keyCopy(odb, all[all.size() - 2]), aCopy(odb, all.back());
    ASSERT_TRUE(Data(keyCopy) && Data(aCopy));
    EXPECT_EQ(Data(aCopy)->GetMaster(), keyCopy);
    EXPECT_EQ(Data(aCopy)->GetExpression().ToUTF8(), "Wp#H#Cx#Cy#ROT#SKEW#");
    ASSERT_EQ(Data(keyCopy)->GetBoundItems().Length(), 1);
    EXPECT_EQ(Data(keyCopy)->GetBoundItems().At(0), aCopy.GetUID());
    // The original key item still lists the original a: remapping applies to the copies and leaves
    // the sources alone.
    EXPECT_EQ(Data(key)->GetBoundItems().At(0), a.GetUID());
}

// The view scrolled far off the spreads: no copy can be placed, and the
// step leaves nothing behind.
TEST_F(BindObjectDialogTest, NoSpreadUnderTheViewCopiesNothing) {
    Bind(key, a);
    b->Select({key, a});
    Press(kBindRemember);
    InterfacePtr<ILayoutView> view(doc, IID_ILAYOUTVIEW);
    ASSERT_TRUE(view);
    view->ShowPasteboardRect(PMRect(50000, 50000, 50600, 50800));
    // Saved after the view has moved, so the comparison measures the copy alone.
    const std::string before = Saved();
    Press(kBindCopy);
    EXPECT_TRUE(Saved() == before);
}

} // namespace
