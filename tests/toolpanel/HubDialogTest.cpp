// The hub dialog: its tool list filled from the tool settings two tools a
// row, its notice widget following the session flag (also through the idle
// task), its buttons, the row tips, and closing when the last document goes.

#include "ToolPanelFixture.h"
#include "frame/FrameIDs.h"
#include "host/base/StringTable.h"
#include "host/object/Boss.h"
#include "host/object/ClassRegistry.h"
#include "host/session/IdleTasks.h"
#include "host/ui/Tips.h"
#include "support/PlugInNumbers.h"

namespace {

using namespace qhost::ui;

// Changes the settings and flags kept on the session, opens the hub and reads back what its
// widgets show. The tool list is read after reopening the dialog, so a test stores its settings
// first and then calls OpenHub.
class HubDialogTest : public qtest::ToolPanelFixture {
protected:
    // The names are a list with a comma after each one, and the flags have one character for each
    // name in the same order, "1" for shown.
    void Store(const std::string& names, const std::string& flags) {
        InterfacePtr<IMenuSetData> settings(app->GetSession(), UseDefaultIID);
        settings->SetNames(WideString::FromUTF8(names));
        settings->SetFlags(WideString::FromUTF8(flags));
    }
    struct RowText {
        std::string first, second;
        bool firstEnabled, secondEnabled;
        bool operator==(const RowText&) const = default;
    };
    // Finds the buttons by their place in the row, since their IDs depend on the tools filled in.
    static RowText Row(IControlView* list, int32 row) {
        InterfacePtr<IPanelControlData> buttons(TreeRow(list, row), IID_IPANELCONTROLDATA);
        // The row's first and second buttons; they carry their tools' IDs once filled.
        IControlView* first = buttons->GetWidget(0);
        IControlView* second = buttons->GetWidget(1);
        InterfacePtr<ITextControlData> a(first, IID_ITEXTCONTROLDATA),
            b(second, IID_ITEXTCONTROLDATA);
        return {a->GetString().GetPlatformString(), b->GetString().GetPlatformString(),
                first->IsEnabled() != kFalse, second->IsEnabled() != kFalse};
    }
    bool NoticeEnabled() const {
        return FindWidget(hubDialog->GetDialogPanel(), kHubNoticeWidgetID)->IsEnabled();
    }
    // Changes the session's flag and not the widget, which catches up when the hub opens or the
    // idle task runs.
    void SetNotice(bool on) {
        InterfacePtr<IPersistBoolData> flag(app->GetSession(), IID_HUBINDICATORFLAG);
        flag->Set(on ? kTrue : kFalse);
    }
};

TEST_F(HubDialogTest, ListsTheShownToolsInStoredOrderTwoARow) {
    Store("Clear Space,Link TextFrames,Single Page,", "101");
    IControlView* list = OpenHub();
    ASSERT_TRUE(list);
    ASSERT_EQ(TreeRowCount(list), 1);
    // The flags 101 drop "Link TextFrames". A row is filled from its second place: "Clear Space",
    // stored first, stands there, and "Single Page" comes before it.
    EXPECT_EQ(Row(list, 0), (RowText{"Single Page", "Clear Space", true, true}));
    hubDialog->Close();

    // An odd count ends in a disabled, empty place; unknown names are left out.
    Store("Clear Space,Nonsense,Link TextFrames,Single Page,", "1111");
    // The settings changed while the hub was closed, and the list pointer is fetched again for the
    // reopened dialog.
    list = OpenHub();
    // "Nonsense" is dropped in spite of its flag, leaving three tools, which need two rows.
    ASSERT_EQ(TreeRowCount(list), 2);
    EXPECT_EQ(Row(list, 0), (RowText{"Link TextFrames", "Clear Space", true, true}));
    // The last tool takes the second place as usual, so the empty one is the first.
    EXPECT_EQ(Row(list, 1), (RowText{"", "Single Page", false, true}));
    EXPECT_FALSE(Click(list, WidgetID(kPlaceholderToolID))) << "the empty place is not clickable";
}

TEST_F(HubDialogTest, TheInternalUseToolIsDisabledUntilTheFlagIsSet) {
    Store("CreatFrames,Pie,", "11");
    IControlView* list = OpenHub();
    // "CreatFrames" is the tool for internal use: it is listed but disabled, while "Pie" beside it
    // is not affected.
    EXPECT_EQ(Row(list, 0), (RowText{"Pie", "CreatFrames", true, false}));
    hubDialog->Close();
    SetInnerUse(true);
    list = OpenHub();
    EXPECT_EQ(Row(list, 0), (RowText{"Pie", "CreatFrames", true, true}));
}

TEST_F(HubDialogTest, RowButtonsShowTheirToolsTips) {
    IControlView* list = OpenHub();
    EXPECT_EQ(TipText(list, WidgetID(ToolID("oncefindtext"))),
              "Batch find and replace (first only) (Hold down the Alt key and click the button to "
              "view the help video.)");
    EXPECT_EQ(TipText(list, WidgetID(ToolID("Clear Space"))),
              "Clear leading/trailing whitespace of paragraph (Hold down the Alt key and click the "
              "button to view the help video.)");
    // For these two tools an empty tip is the expected result.
    EXPECT_EQ(TipText(list, WidgetID(ToolID("InputRuby"))), "");
    EXPECT_EQ(TipText(list, WidgetID(ToolID("BindObeject"))), "");
}

TEST_F(HubDialogTest, TheNoticeFollowsTheFlagAtOpeningAndThroughTheIdleTask) {
    OpenHub();
    EXPECT_FALSE(NoticeEnabled());
    hubDialog->Close();
    SetNotice(true);
    OpenHub();
    EXPECT_TRUE(NoticeEnabled());

    // The idle task that keeps a notice widget of its boss in step with the flag.
    const ClassID taskBoss(QuorvaneID(0x3F00));
    // The task looks for the notice in the panel of its own boss, so this class puts both
    // interfaces on one object.
    EXPECT_EQ(app->Model().classes.Define({taskBoss,
                                           {},
                                           "kTestHubIdleTaskBoss",
                                           {{IID_IIDLETASK, kQRVVNIdleTask2Impl},
                                            {IID_IPANELCONTROLDATA, kPanelControlDataImpl}}}),
              kSuccess);
    InterfacePtr<IIdleTask> task(
        static_cast<IIdleTask*>(CreateObject(app->Model(), taskBoss, IID_IIDLETASK)));
    ASSERT_TRUE(task);
    // The panel is still empty. The task returns its usual 1000 and does not fail.
    EXPECT_EQ(task->RunTask(0, nullptr), 1000u) << "no notice widget: nothing to do";
    InterfacePtr<IPanelControlData> panel(task, IID_IPANELCONTROLDATA);
    InterfacePtr<IControlView> notice(static_cast<IControlView*>(
        CreateObject(app->Model(), kStaticTextWidgetBoss, IID_ICONTROLVIEW)));
    // The task finds the widget by this ID, so it has to be set for the updates below to reach it.
    notice->SetWidgetID(kHubNoticeWidgetID);
    panel->AddWidget(notice);
    // With the flag 0x4 the task returns a different value from the usual 1000.
    EXPECT_EQ(task->RunTask(0x4, nullptr), 0xFFFFFFFEu) << "the host is busy";
    EXPECT_TRUE(notice->IsEnabled());
    SetNotice(false);
    // A single run is enough to bring the notice into line, here to disabled and below back to
    // enabled.
    EXPECT_EQ(task->RunTask(0, nullptr), 1000u);
    EXPECT_FALSE(notice->IsEnabled());
    SetNotice(true);
    task->RunTask(0, nullptr);
    EXPECT_TRUE(notice->IsEnabled());
    EXPECT_STREQ(task->TaskName(), "QRVNUPDATA2");
}

TEST_F(HubDialogTest, ButtonsOpenTheirDialogsAndPages) {
    OpenHub();
    IControlView* hub = hubDialog->GetDialogPanel();
    ASSERT_TRUE(Click(hub, kHubShopButtonWidgetID));
    ASSERT_TRUE(Click(hub, kHubDownloadButtonWidgetID));
    // The download button picks its page by locale, so the same button accounts for the second and
    // the third request.
    qhost::StringTable::Instance().SetLocale("zhCN");
    ASSERT_TRUE(Click(hub, kHubDownloadButtonWidgetID));
    // The string table is a shared instance, so a locale left changed would carry over into later
    // tests.
    qhost::StringTable::Instance().SetLocale("enUS");
    EXPECT_EQ(qhost::RequestedWebPages(),
              (std::vector<std::string>{"https://shop.quorvane.example/",
                                        "https://code.quorvane.example/quorvane",
                                        "https://pan.quorvane.example/s/quorvane-tools?pwd=qv26"}));
    for (auto [button, resource] :
         {std::pair{kHubQrDialogButtonWidgetID, kQrDialogResource},
          std::pair{kHubFeedbackButtonWidgetID, kFeedbackDialogResource},
          std::pair{kHubInnerUseButtonWidgetID, kInnerUseDialogResource}}) {
        ASSERT_TRUE(Click(hub, button));
        // Makes sure a new dialog is in front before Close is called on it; otherwise the hub
        // itself would be closed.
        ASSERT_NE(FrontDialog(), hubDialog);
        EXPECT_EQ(FrontDialog()->GetRsrcID(), resource);
        FrontDialog()->Close();
    }
    // Has to come last, because this button closes the hub that the clicks above need.
    ASSERT_TRUE(Click(hub, kHubToolVisibilityButtonWidgetID));
    EXPECT_TRUE(PanelManager()->IsPanelWithWidgetIDShown(kSetMenuPanelWidgetID));
    EXPECT_FALSE(hubDialog->IsOpen()) << "the hub makes way for the panel";
}

TEST_F(HubDialogTest, ClosesWhenTheLastDocumentCloses) {
    IDocument* other = app->NewDocument("other");
    OpenHub();
    // A document remains open after this, so the hub must stay; closing the second one takes it
    // away.
    ASSERT_EQ(app->CloseDocument(other), kSuccess);
    EXPECT_TRUE(hubDialog->IsOpen());
    ASSERT_EQ(app->CloseDocument(doc), kSuccess);
    // The closed document must not be reached through the fixture's pointer any more.
    doc = nullptr;
    EXPECT_FALSE(hubDialog->IsOpen());
}

} // namespace
