// The data-merge panel: the names of the selected items as they are, and
// renaming them all at once as one undoable step.

#include "styles/itemnames/ItemNames.h"
#include "frame/document/NamedItems.h"
#include "frame/ui/WidgetUtils.h"
#include "host/session/Application.h"
#include "host/ui/UIDriver.h"
#include "styles/StylesIDs.h"
#include "support/ModelFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace qhost::ui;

// Shows the panel over two named rectangles and checks its list field against the selection and
// the items' real names. Selecting items refreshes the field by itself; renaming goes through the
// text field and the button, as a user would do it. The names are read both from the panel and
// from the items, so a field that merely echoes the typed text would be noticed.
class ItemNamesTest : public qtest::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        a = b->Rect(PMRect(72, 72, 172, 172));
        c = b->Rect(PMRect(200, 72, 300, 172));
        b->Name(a, "a");
        // The second item is the member c but bears the name "b", since the fixture already uses b
        // for its builder.
        b->Name(c, "b");
        ShowPanel(kQuorvanePluginID, 5500, kItemNamesPanelWidgetID);
        // The panel is shown first and looked up afterwards; the pointer then serves all the
        // helpers below.
        panel = PanelManager()->GetPanelFromWidgetID(kItemNamesPanelWidgetID);
        ASSERT_TRUE(panel);
    }
    InterfacePtr<IPanelControlData> Panel() const {
        return InterfacePtr<IPanelControlData>(panel, IID_IPANELCONTROLDATA);
    }
    std::string Shown() const {
        return GetWidgetText(Panel(), kItemNamesWidgetID).GetPlatformString();
    }
    void Rename(const std::string& name) {
        ASSERT_TRUE(TypeText(panel, kNewItemNameWidgetID, name));
        ASSERT_TRUE(Click(panel, kRenameItemsWidgetID));
    }
    std::string Name(const UIDRef& item) const { return GetItemName(item).GetPlatformString(); }
    UIDRef a, c;
    IControlView* panel = nullptr;
};

TEST_F(ItemNamesTest, TheFieldFollowsTheSelection) {
    EXPECT_EQ(Shown(), "");
    b->Select({a, c});
    // Each name ends with its own return, the last one too, so two items give "a\rb\r".
    EXPECT_EQ(Shown(), "a\rb\r");
    b->Select({c});
    EXPECT_EQ(Shown(), "b\r");
    b->Select({});
    EXPECT_EQ(Shown(), "");
}

TEST_F(ItemNamesTest, RenamingIsOneUndoableStepAndTheFieldShowsTheNewNames) {
    b->Select({a, c});
    const size_t steps = b->UndoCount();
    Rename("照片");
    EXPECT_EQ(Name(a), "照片");
    EXPECT_EQ(Name(c), "照片");
    EXPECT_EQ(Shown(), "照片\r照片\r");
    EXPECT_EQ(GetWidgetText(Panel(), kNewItemNameWidgetID).GetPlatformString(), "");
    // Two items were renamed, yet only one step was added; a single undo below brings back both
    // names.
    ASSERT_EQ(b->UndoCount(), steps + 1);
    EXPECT_EQ(app->Processor().UndoSteps(db).back().name.GetPlatformString(), "data merge");
    EXPECT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Name(a), "a");
    EXPECT_EQ(Name(c), "b");
}

TEST_F(ItemNamesTest, WithNothingSelectedNothingIsRenamedAndTheFieldStaysTrue) {
    const std::string before = Saved();
    const size_t steps = b->UndoCount();
    Rename("x");
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(b->UndoCount(), steps);
    EXPECT_EQ(Shown(), "") << "the field shows no name an item does not have";
    EXPECT_EQ(GetWidgetText(Panel(), kNewItemNameWidgetID).GetPlatformString(), "");
}

TEST_F(ItemNamesTest, AnEmptyNameClearsTheNames) {
    b->Select({a});
    Rename("");
    EXPECT_EQ(Name(a), "");
    // One selected item without a name gives a lone return, while no selection gives an empty
    // field. The two cases stay distinct.
    EXPECT_EQ(Shown(), "\r");
}

} // namespace
