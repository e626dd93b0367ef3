// The tool-visibility panel driven as a user drives it: open it, tick rows,
// show or hide all, drag rows; the settings land in the saved session.

#include "frame/IMenuSetData.h"
#include "frame/ui/WidgetUtils.h"
#include "frame/ui/toolvisibility/ToolVisibility.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"
#include "host/ui/Alerts.h"
#include "host/ui/UIDriver.h"
#include "support/HostFixture.h"
#include "support/ScratchDir.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

namespace {

using namespace qhost::ui;

// Drives the panel against the settings kept in the session. A test that needs its own settings
// calls Store before OpenPanel, acts on the rows of List, and then reads Flags and Names, which
// come from the session and not from the widgets.
class ToolVisibilityPanelTest : public qtest::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        menuSet = InterfacePtr<IMenuSetData>(app->GetSession(), UseDefaultIID);
        ASSERT_TRUE(menuSet);
    }
    // The settings belong to the session, so the reference is given up before the base fixture
    // shuts the host down.
    void TearDown() override {
        menuSet.reset();
        HostFixture::TearDown();
    }
    // Flag i belongs to name i, with 1 for shown, and each name ends with a comma: "1010" with
    // "A,B,C,D," shows A and C and hides B and D.
    void Store(const std::string& flags, const std::string& names) {
        menuSet->SetFlags(WideString::FromUTF8(flags));
        menuSet->SetNames(WideString::FromUTF8(names));
    }
    std::string Flags() const { return menuSet->GetFlags().ToUTF8(); }
    std::string Names() const { return menuSet->GetNames().ToUTF8(); }
    // Shows the panel and then asks the manager for it, so the tests work on the view the manager
    // holds.
    IControlView* OpenPanel() {
        ShowPanel(kQuorvanePluginID, kSetMenuPanelResource, kSetMenuPanelWidgetID);
        return PanelManager()->GetPanelFromWidgetID(kSetMenuPanelWidgetID);
    }
    IControlView* List(IControlView* panel) { return FindWidget(panel, kSetMenuListWidgetID); }
    // The tool's name is the text of the row's check box; the row has to exist.
    std::string RowText(IControlView* list, int32 row) {
        InterfacePtr<IPanelControlData> rowPanel(TreeRow(list, row), IID_IPANELCONTROLDATA);
        return GetWidgetText(rowPanel, kSetMenuRowCheckBoxWidgetID).GetPlatformString();
    }
    bool RowTicked(IControlView* list, int32 row) {
        InterfacePtr<IPanelControlData> rowPanel(TreeRow(list, row), IID_IPANELCONTROLDATA);
        return IsWidgetSelected(rowPanel, kSetMenuRowCheckBoxWidgetID);
    }
    InterfacePtr<IMenuSetData> menuSet;
};

TEST_F(ToolVisibilityPanelTest, OpensWithOneRowPerStoredToolTickedWhenShown) {
    ASSERT_EQ(Flags().size(), 36u); // the defaults of start-up
    IControlView* panel = OpenPanel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(PanelManager()->IsPanelWithWidgetIDShown(kSetMenuPanelWidgetID));
    EXPECT_TRUE(
        PanelManager()->IsPaletteCentered(PanelManager()->GetPaletteRefContainingPanel(panel)));
    IControlView* list = List(panel);
    // Fatal on a mismatch, because the lines below reach for rows up to 35.
    ASSERT_EQ(TreeRowCount(list), 36);
    EXPECT_EQ(RowText(list, 0), "InputRuby");
    EXPECT_FALSE(RowTicked(list, 0));
    // The row must repeat the stored name letter for letter, so this text has to match the
    // defaults exactly.
    EXPECT_EQ(RowText(list, 2), "Export hiden links");
    EXPECT_TRUE(RowTicked(list, 2));
    EXPECT_EQ(RowText(list, 35), "Link TextFrames");

    // Showing it again makes no second panel.
    ShowPanel(kQuorvanePluginID, kSetMenuPanelResource, kSetMenuPanelWidgetID);
    EXPECT_EQ(PanelManager()->CountPanels(), 1);
}

TEST_F(ToolVisibilityPanelTest, TickingARowChangesThatToolsFlagAtOnce) {
    Store("1010", "A,B,C,D,");
    IControlView* list = List(OpenPanel());
    // Sets a state, while Click below toggles one. Row 1 goes from 0 to 1 and the flags from 1010
    // to 1110, with no closing step needed.
    ASSERT_TRUE(SetCheck(TreeRow(list, 1), kSetMenuRowCheckBoxWidgetID, true));
    EXPECT_EQ(Flags(), "1110");
    ASSERT_TRUE(Click(TreeRow(list, 0), kSetMenuRowCheckBoxWidgetID)); // clears a ticked box
    EXPECT_EQ(Flags(), "0110");
    // Ticking changes flags and leaves the names alone.
    EXPECT_EQ(Names(), "A,B,C,D,");
}

TEST_F(ToolVisibilityPanelTest, ShowAllAndHideAllKeepTheOrder) {
    IControlView* panel = OpenPanel();
    // Read before the buttons are used, so the last line can show that neither of them touched the
    // order.
    const std::string names = Names();
    ASSERT_TRUE(Click(panel, kSetMenuHideAllButtonWidgetID));
    EXPECT_EQ(Flags(), std::string(36, '0'));
    EXPECT_FALSE(RowTicked(List(panel), 5)); // the rows are drawn again
    ASSERT_TRUE(Click(panel, kSetMenuShowAllButtonWidgetID));
    EXPECT_EQ(Flags(), std::string(36, '1'));
    EXPECT_TRUE(RowTicked(List(panel), 0));
    EXPECT_EQ(Names(), names);
}

TEST_F(ToolVisibilityPanelTest, EmptyNameListGivesAnEmptyList) {
    Store("", "");
    // An empty text must give no rows at all, not one row with an empty name.
    EXPECT_EQ(TreeRowCount(List(OpenPanel())), 0);
}

TEST_F(ToolVisibilityPanelTest, DoneHidesThePanelAndOpensDialog250) {
    IControlView* panel = OpenPanel();
    ASSERT_TRUE(Click(panel, kSetMenuCloseButtonWidgetID));
    EXPECT_FALSE(PanelManager()->IsPanelWithWidgetIDShown(kSetMenuPanelWidgetID));
    ASSERT_TRUE(FrontDialog());
    EXPECT_EQ(FrontDialog()->GetRsrcID(), 250u);
    EXPECT_EQ(FrontDialog()->GetDialogType(), 2);
    // Hidden, the panel no longer listens: its buttons do nothing.
    const std::string flags = Flags();
    InterfacePtr<IBooleanControlData> hideAll(FindWidget(panel, kSetMenuHideAllButtonWidgetID),
                                              IID_IBOOLEANCONTROLDATA);
    // Presses the control itself, since the panel is no longer on screen for a user to click.
    hideAll->Press(kTrue);
    // The start-up flags are not all 0, as row 2 is shown, so a button that still worked would
    // change them.
    EXPECT_EQ(Flags(), flags);
    ASSERT_TRUE(Click(FrontDialog(), kOKButtonWidgetID));
    EXPECT_EQ(FrontDialog(), nullptr);
}

struct ReorderCase {
    const char* what;
    // The order matters for the result: rows 3 and 0 dropped before row 1 give D, A, B, C and not
    // A, D, B, C.
    std::vector<int32> rows; // selected in this order
    int32 target;            // row dropped on, -1 below every row
    int32 position;          // negative: after the row
    // Expected after the drop, as are the flags below, starting from "A,B,C,D," and "1010".
    const char* names;
    const char* flags;
};

// Test names and failures show the case's description, not the struct's bytes.
void PrintTo(const ReorderCase& c, std::ostream* out) {
    *out << c.what;
}

class ToolListDragTest : public ToolVisibilityPanelTest,
                         public ::testing::WithParamInterface<ReorderCase> {};

TEST_P(ToolListDragTest, DraggingRowsReordersNamesAndFlagsTogether) {
    const ReorderCase& c = GetParam();
    // The same start for every case. With B after D, the pairs A1, B0, C1, D0 become A1, C1, D0,
    // B0, hence the flags 1100.
    Store("1010", "A,B,C,D,");
    IControlView* list = List(OpenPanel());
    ASSERT_TRUE(DragRows(list, c.rows, c.target, c.position));
    EXPECT_EQ(Names(), c.names) << c.what;
    EXPECT_EQ(Flags(), c.flags) << c.what;
    // The list shows the new order.
    ASSERT_EQ(TreeRowCount(list), 4);
    // Joins the four row texts and compares them with the expected names without commas, so
    // "A,C,D,B," must show as ACDB.
    EXPECT_EQ(RowText(list, 0) + RowText(list, 1) + RowText(list, 2) + RowText(list, 3), [&] {
        std::string s = c.names;
        std::erase(s, ',');
        return s;
    }());
}

// The last two cases leave the order as it was: one drops rows onto a row that is itself being
// moved, the other moves all the rows, which leaves none to place them against.
INSTANTIATE_TEST_SUITE_P(
    Reorders, ToolListDragTest,
    ::testing::Values(ReorderCase{"B after D", {1}, 3, -1, "A,C,D,B,", "1100"},
                      ReorderCase{"B before D", {1}, 3, 0, "A,C,B,D,", "1100"},
                      ReorderCase{"below every row", {0}, -1, 0, "B,C,D,A,", "0101"},
                      ReorderCase{"in selection order", {3, 0}, 1, 0, "D,A,B,C,", "0101"},
                      ReorderCase{"onto a moved row", {1, 2}, 1, 0, "A,B,C,D,", "1010"},
                      ReorderCase{"every row selected", {0, 1, 2, 3}, 0, 0, "A,B,C,D,", "1010"}),
    // Readable test names: the case's description, blanks as underscores.
    [](const auto& info) {
        // GoogleTest takes letters, digits and underscores here and wants the names to be unique,
        // so a new description should hold nothing but words and blanks.
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(ToolVisibilityPanelTest, DuplicateNamesAndShortFlagsStayInBounds) {
    // Four names but two flags, so the last two rows have none of their own. The name A stands in
    // rows 0 and 2.
    Store("10", "A,B,A,C,");
    IControlView* list = List(OpenPanel());
    ASSERT_TRUE(DragRows(list, {0, 2}, 3, -1)); // both rows named A
    // One A leaves the front and lands after C, and the other keeps its place between B and C.
    // With B at 0 and the rest at 1 the flags become 0111, now one for each name.
    EXPECT_EQ(Names(), "B,A,C,A,");
    EXPECT_EQ(Flags(), "0111"); // A moved once; the missing flags counted as shown
}

TEST_F(ToolVisibilityPanelTest, RowsFromAnotherListAreRefused) {
    Store("1010", "A,B,C,D,");
    IControlView* list = List(OpenPanel());
    // A second copy of the panel's list, outside the panel manager.
    InterfacePtr<IControlView> other(CreateViewFromResource(kSetMenuPanelResource));
    // After this the copy has its four rows, so the drag starts from a list that looks just like
    // the target.
    AutoAttachTree(other);
    IControlView* otherList = FindWidget(other, kSetMenuListWidgetID);
    ASSERT_EQ(TreeRowCount(otherList), 4);
    InterfacePtr<IDragDropController> dnd(app->GetSession(), IID_IDRAGDROPCONTROLLER);
    const int32 refusals = dnd->CountRefusals();
    // The last argument is the list dropped on. The drag itself is carried out and returns true;
    // the refusal shows only in the controller's count.
    ASSERT_TRUE(DragRows(otherList, {0}, 3, -1, list));
    EXPECT_EQ(dnd->CountRefusals(), refusals + 1);
    EXPECT_EQ(Names(), "A,B,C,D,");
    // Undoes the attachment before the copy is released at the end of the test.
    AutoDetachTree(other);
}

TEST_F(ToolVisibilityPanelTest, OrderAndFlagsAreInTheSavedSession) {
    Store("1010", "A,B,C,D,");
    IControlView* list = List(OpenPanel());
    ASSERT_TRUE(DragRows(list, {1}, 3, -1));
    // Row 0 is still A after the drag. The flags go from 1100 to 0100, which is what the reopened
    // session must return.
    ASSERT_TRUE(SetCheck(TreeRow(list, 0), kSetMenuRowCheckBoxWidgetID, false));
    const qtest::ScratchDir scratch;
    const std::string path = scratch.file("ui-session.json");
    ASSERT_EQ(app->SaveSessionData(path), kSuccess);
    // The settings are released before the application that owns them. With that application gone,
    // the file is the one way the values can reach the next.
    menuSet.reset();
    app.reset();

    auto options = qtest::PluginOptions();
    options.sessionFile = path;
    // A second application that starts from the saved file, so the values read below have gone
    // through saving and loading.
    qhost::Application reopened(options);
    InterfacePtr<IMenuSetData> saved(reopened.GetSession(), UseDefaultIID);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->GetNames().ToUTF8(), "A,C,D,B,");
    EXPECT_EQ(saved->GetFlags().ToUTF8(), "0100");
    std::filesystem::remove(path);
}

} // namespace
