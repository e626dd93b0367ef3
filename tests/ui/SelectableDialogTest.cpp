// Every selectable dialog opens from its creator with its panel list, and the
// user switches panels by picking entries of the list.

#include "chinese/ChineseIDs.h"
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "geometry/GeometryIDs.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"
#include "host/ui/UIDriver.h"
#include "styles/StylesIDs.h"
#include "support/HostFixture.h"
#include "tables/ui/TableDialogIDs.h"

#include <ostream>
#include <type_traits>

namespace {

using namespace qhost::ui;

// Runs one scenario over a table of dialogs, then checks the plug-in's plain dialogs and the order
// of the Table dialog's panels. Each Family row holds what its dialog must report, and the
// parameterized test opens that dialog, picks rows of its panel list and compares three views of
// the choice: the switcher's current panel, the list's selection and the observer's answer. These
// share the state of one open dialog, so the steps of that test build on each other and cannot be
// reordered freely. The remaining tests need no Family and go through the dialog manager or the
// panel list resource directly.
struct Family {
    const char* name;
    ClassID dialogBoss; // the class carrying the creator
    RsrcID resource;
    IDialog::DialogType type;
    // Must be at least 2: the scenario switches to index 1 and expects the first panel to be
    // hidden once the last is chosen.
    int32 panels;
    // Expected at index 0 of the switcher, so it fixes which panel comes first, not just that it
    // exists.
    WidgetID startPanel;
    WidgetID nameWidget; // in each row of the panel list
};

// Test names and failures show the dialog's name, not the struct's bytes.
void PrintTo(const Family& family, std::ostream* out) {
    *out << family.name;
}

class SelectableDialogTest : public qtest::HostFixture,
                             public ::testing::WithParamInterface<Family> {};

// The selection moves from the first panel to the last, to the second and back where there are
// more than two, then to none, and finally to index 1 by ID. Each check relies on the selection
// the step before it left behind.
TEST_P(SelectableDialogTest, OpensWithItsPanelListAndSwitchesPanels) {
    const Family& f = GetParam();
    InterfacePtr<IDialog> dialog(CreateSelectableDialog(f.dialogBoss));
    ASSERT_TRUE(dialog) << f.name;
    EXPECT_EQ(dialog->GetRsrcID(), f.resource);
    EXPECT_EQ(dialog->GetDialogType(), f.type);
    EXPECT_FALSE(dialog->IsResizable());
    EXPECT_FALSE(dialog->IsOpen()); // the creator does not open it
    dialog->Open(nullptr, kTrue);
    ASSERT_EQ(FrontDialog(), dialog.get());

    InterfacePtr<ISelectableDialogSwitcher> switcher(dialog->GetDialogPanel(),
                                                     IID_ISELECTABLEDIALOGSWITCHER);
    ASSERT_TRUE(switcher);
    // Fatal on a mismatch, because f.panels - 1 serves as an index from here on.
    ASSERT_EQ(switcher->GetNumDialogPanels(), f.panels);
    EXPECT_EQ(switcher->GetPanelWidgetID(0), f.startPanel);

    IControlView* list = FindWidget(dialog, kSelectionListWidgetID);
    ASSERT_EQ(TreeRowCount(list), f.panels);
    // Rows count from 0, so the Table dialog with 14 panels has its last row at 13.
    InterfacePtr<IPanelControlData> lastRow(TreeRow(list, f.panels - 1), IID_IPANELCONTROLDATA);
    InterfacePtr<ITextControlData> rowName(lastRow->FindWidget(f.nameWidget, 9),
                                           IID_ITEXTCONTROLDATA);
    ASSERT_TRUE(rowName);
    // The list row and the switcher get their titles by separate calls, so equality on the last
    // entry shows that both use the same order. The next check rules out a match between two empty
    // strings.
    EXPECT_EQ(rowName->GetString(), switcher->GetPanelTitle(f.panels - 1));
    EXPECT_FALSE(rowName->GetString().empty());

    // Opening shows the first panel; a click on the last entry switches to it.
    EXPECT_EQ(switcher->GetCurrentPanelIndex(), 0);
    ASSERT_TRUE(ClickRow(list, f.panels - 1));
    EXPECT_EQ(switcher->GetCurrentPanelIndex(), f.panels - 1);
    // Both ends are checked, since a switch that shows the new panel without hiding the old one
    // would still report the right index.
    EXPECT_TRUE(switcher->GetDialogPanel(switcher->GetPanelWidgetID(f.panels - 1))->IsVisible());
    EXPECT_FALSE(switcher->GetDialogPanel(switcher->GetPanelWidgetID(0))->IsVisible());
    InterfacePtr<ITextControlData> title(FindWidget(dialog, kSelectableDialogTitleWidgetID),
                                         IID_ITEXTCONTROLDATA);
    EXPECT_EQ(title->GetString(), switcher->GetPanelTitle(f.panels - 1));

    // The observer names the selected entry's panel, and the first without a
    // selection; its own query and the host's give the same answer.
    InterfacePtr<IObserver> observer(dialog->GetDialogPanel(), IID_IOBSERVER);
    // The cast reaches the concrete observer class, whose two queries are compared below. A null
    // result means the dialog panel carries some other observer.
    auto* panels = dynamic_cast<PanelListDialogObserver*>(observer.get());
    ASSERT_TRUE(panels);
    EXPECT_EQ(panels->GetSelectedPanelIndex(), f.panels - 1);
    EXPECT_EQ(panels->GetSelectedPanel(), f.panels - 1);
    // With two panels, index 1 is already the last entry and the step would prove nothing new. The
    // second click puts the selection back on the last entry, so the answer 0 after deselecting
    // has to be a change.
    if (f.panels > 2) {
        ASSERT_TRUE(ClickRow(list, 1));
        EXPECT_EQ(panels->GetSelectedPanelIndex(), 1);
        ASSERT_TRUE(ClickRow(list, f.panels - 1));
    }
    InterfacePtr<ITreeViewController>(list, IID_ITREEVIEWCONTROLLER)->DeselectAll(kFalse, kTrue);
    EXPECT_EQ(panels->GetSelectedPanelIndex(), 0);
    EXPECT_EQ(panels->GetSelectedPanel(), 0);

    // Switching by ID selects exactly that entry in the list.
    switcher->SwitchDialogPanelByID(switcher->GetPanelWidgetID(1));
    // The list had no selection before the switch, so the single entry found here was put there by
    // SwitchDialogPanelByID and not by a click.
    InterfacePtr<ITreeViewController> selection(list, IID_ITREEVIEWCONTROLLER);
    NodeIDList selected;
    selection->GetSelectedItems(selected);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(NodeCast<IntNodeID>(selected[0])->Get(), 1);
    EXPECT_EQ(switcher->GetCount(), 0);

    ASSERT_TRUE(Click(dialog, kCancelButton_WidgetID));
    EXPECT_EQ(dialog->GetOutcome(), IDialog::kClosedCancel);
    EXPECT_EQ(FrontDialog(), nullptr);
}

// The lambda turns each name into part of the test's name, so names must be unique and made of
// letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    EveryDialog, SelectableDialogTest,
    ::testing::Values(Family{"BindObject", kBindObjectDialogBoss, 30510, 2, 5,
                             kBindObjectPanel1PanelWidgetID, kBindObjectNodeTextWidgetID},
                      Family{"ChineseIndex", kChineseIndexDialogBoss, 6000, 1, 4,
                             kChineseIndexLevel1PanelWidgetID, kChineseIndexNodeTextWidgetID},
                      Family{"ClearOverRide", kClearOverRideDialogBoss, 7100, 1, 5,
                             kClearParagraphOverridesPanelWidgetID, kClearOverRideNodeTextWidgetID},
                      Family{"VoraD", kVoraDDialogBoss, 30010, 1, 4, kVoraDPanel1PanelWidgetID,
                             kVoraDNodeTextWidgetID},
                      Family{"Footnotes", kFootnotesDialogBoss, 6230, 2, 5,
                             kMarkedToFootnotesPanelWidgetID, kFootnotesNodeTextWidgetID},
                      Family{"DuvuZod", kDuvuZodDialogBoss, 8910, 2, 6, kVoronoiPanelWidgetID,
                             kDuvuZodNodeTextWidgetID},
                      Family{"Table", kTableDialogBoss, 6250, 2, 14, kTablePanel1PanelWidgetID,
                             kTableNodeTextWidgetID}),
    [](const auto& info) { return std::string(info.param.name); });

// What the plug-in's lists and dialogs answer is the plug-in's: the host's
// bases leave the shown children and the selected panel to their subclasses.
TEST(SelectableDialogBasesTest, TheHostBasesLeaveThePlugInsAnswersToThePlugIn) {
    // Overrides the item count alone. If it is still abstract, the base has at least one more pure
    // virtual function that a subclass must supply.
    struct BareList : ListTreeViewAdapter {
        int32 GetNumListItems() const override { return 0; }
    };
    EXPECT_TRUE(std::is_abstract_v<BareList>);
    EXPECT_TRUE(std::is_abstract_v<CSelectableDialogObserver>);
    EXPECT_FALSE(std::is_abstract_v<PanelListDialogObserver>);
    EXPECT_FALSE(std::is_abstract_v<PanelListTreeViewAdapter>);
}

class PluginDialogTest : public qtest::HostFixture {};

// Covers the whole life of a plain dialog: opened in front, closed by OK, and then found in the
// manager's history with its outcome.
TEST_F(PluginDialogTest, OpenPluginDialogOpensAndOKCloses) {
    OpenPluginDialog(250, 1);
    IDialog* dialog = FrontDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->GetDialogType(), 1);
    ASSERT_TRUE(Click(dialog, kOKButtonWidgetID));
    // The plug-in reaches the application through the session.
    InterfacePtr<IApplication> application(GetExecutionContextSession()->QueryApplication());
    ASSERT_TRUE(application);
    InterfacePtr<IDialogMgr> dialogs(application->QueryDialogMgr());
    // Fatal, because the next line reads entry 0. The single entry also shows that one open and
    // close leaves one record.
    ASSERT_EQ(dialogs->History().size(), 1u);
    EXPECT_EQ(dialogs->History()[0].outcome, IDialog::kClosedOK);
    // An unknown resource opens nothing.
    OpenPluginDialog(987654, 1);
    EXPECT_EQ(FrontDialog(), nullptr);
}

// Takes the dialog manager off the session's root object before either creator runs, so both must
// notice that it is gone and return null rather than use it.
TEST_F(PluginDialogTest, WithoutADialogManagerNothingIsCreated) {
    app->SessionDataBase()
        ->GetBoss(app->SessionDataBase()->GetRootUID())
        ->RemoveInterface(IID_IDIALOGMGR);
    EXPECT_EQ(CreatePluginDialog(250, 2), nullptr);
    EXPECT_EQ(CreateSelectableDialog(kTableDialogBoss), nullptr);
}

// Reads the panel list on its own, apart from the dialog, and checks the resource IDs of its last
// two creators. Indexes 12 and 13 are the thirteenth and fourteenth of the 14 entries, the same
// count the Table row above expects.
TEST_F(PluginDialogTest, TablePanelsFollowThePanelListOrder) {
    InterfacePtr<IDialog> dialog(CreateSelectableDialog(kTableDialogBoss));
    dialog->Open(nullptr, kTrue);
    InterfacePtr<ISelectableDialogSwitcher> switcher(dialog->GetDialogPanel(),
                                                     IID_ISELECTABLEDIALOGSWITCHER);
    K2Vector<ClassID> creators;
    ASSERT_TRUE(GetPanelList(6240, kQuorvanePluginID, creators));
    ASSERT_EQ(creators.size(), 14u);
    InterfacePtr<IPanelCreator> thirteenth(
        static_cast<IPanelCreator*>(CreateObject(app->Model(), creators[12], IID_IPANELCREATOR)));
    InterfacePtr<IPanelCreator> fourteenth(
        static_cast<IPanelCreator*>(CreateObject(app->Model(), creators[13], IID_IPANELCREATOR)));
    EXPECT_EQ(thirteenth->GetPanelRsrcID(), 31620u);
    EXPECT_EQ(fourteenth->GetPanelRsrcID(), 31640u);
    EXPECT_EQ(switcher->GetPanelTitle(99).GetPlatformString(), ""); // no such panel
    dialog->Close();
}

} // namespace
