// The feedback dialog and the help panel driven as a user does.

#include "ToolPanelFixture.h"
#include "frame/ui/WidgetUtils.h"

namespace {

using namespace qhost::ui;

// Each test opens the dialog anew, then types, clicks and reads back by widget ID on the panel
// view that Open answers.
class FeedbackDialogTest : public qtest::ToolPanelFixture {
protected:
    // Answers the panel only when the front dialog carries the feedback resource. A missing or
    // different front dialog gives nullptr, which the tests catch with ASSERT_TRUE before they
    // look for widgets.
    IControlView* Open() {
        OpenPluginDialog(kFeedbackDialogResource, 1);
        IDialog* dialog = FrontDialog();
        return dialog && dialog->GetRsrcID() == kFeedbackDialogResource ? dialog->GetDialogPanel()
                                                                        : nullptr;
    }
    // The text interface is used without a check, so the widget must exist and hold text. A test
    // that has removed a widget can't read it through here.
    static std::string Text(IControlView* dialog, WidgetID id) {
        InterfacePtr<ITextControlData> text(FindWidget(dialog, id), IID_ITEXTCONTROLDATA);
        return text->GetString().GetPlatformString();
    }
};

TEST_F(FeedbackDialogTest, NotesCollectInTheDialogAndNothingIsSent) {
    IControlView* dialog = Open();
    ASSERT_TRUE(dialog);
    struct Step {
        const char* typed;
        const char* history;
        const char* input;
    };
    // The rows run in order on one open dialog, so the history adds up. Two carriage returns stand
    // between notes and none after the last: "a", then "b", gives "a\r\rb".
    const Step steps[] = {
        {"a", "a", ""},
        {"b", "a\r\rb", ""},
        {"", "a\r\rb", ""},         // nothing typed adds nothing
        {"  ", "a\r\rb\r\r  ", ""}, // spaces are a note
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(TypeText(dialog, kFeedbackInputWidgetID, s.typed));
        ASSERT_TRUE(Click(dialog, kFeedbackSendWidgetID));
        EXPECT_EQ(Text(dialog, kFeedbackHistoryWidgetID), s.history) << s.typed;
        EXPECT_EQ(Text(dialog, kFeedbackInputWidgetID), s.input) << s.typed;
    }
    // ToolPanelFixture::SetUp clears the script record, so a page found here would come from this
    // test.
    EXPECT_TRUE(qhost::RequestedWebPages().empty());
    EXPECT_TRUE(qhost::RecordedScripts().empty()) << "nothing leaves the dialog";
    // The dialog says so itself.
    bool told = false;
    InterfacePtr<IPanelControlData> widgets(dialog, IID_IPANELCONTROLDATA);
    // The notice is looked for by its words in every widget. Widgets without a text interface are
    // passed over, and |= keeps a match once it is found.
    for (int32 i = 0; i < widgets->Length(); ++i) {
        InterfacePtr<ITextControlData> text(widgets->GetWidget(i), IID_ITEXTCONTROLDATA);
        told |= text &&
                text->GetString().GetPlatformString().find("Nothing is sent") != std::string::npos;
    }
    EXPECT_TRUE(told);
}

TEST_F(FeedbackDialogTest, ANoteStaysTypedWhenThereIsNoPlaceToKeepIt) {
    IControlView* dialog = Open();
    ASSERT_TRUE(dialog);
    InterfacePtr<IPanelControlData> widgets(dialog, IID_IPANELCONTROLDATA);
    // With the history widget gone, the click on Send has nowhere to put the note. The input may
    // therefore be emptied only after the note has been stored, or the user's text would be lost.
    widgets->RemoveWidget(FindWidget(dialog, kFeedbackHistoryWidgetID));
    ASSERT_TRUE(TypeText(dialog, kFeedbackInputWidgetID, "keep me"));
    ASSERT_TRUE(Click(dialog, kFeedbackSendWidgetID));
    EXPECT_EQ(Text(dialog, kFeedbackInputWidgetID), "keep me");
}

class InnerUseDialogTest : public qtest::ToolPanelFixture {
protected:
    // The base set-up comes first because it defines the boss that MakeMessageCounter creates. The
    // observer is attached under IID_INNERUSEFLAG, and TearDown must detach it under the same ID.
    void SetUp() override {
        ToolPanelFixture::SetUp();
        session = InterfacePtr<ISubject>(app->GetSession(), IID_ISUBJECT);
        counter = MakeMessageCounter();
        session->AttachObserver(counter, IID_INNERUSEFLAG);
    }
    // Runs in the reverse order of SetUp: the counter is detached while it and the session are
    // still held, and both references are released before the base class takes the application
    // down.
    void TearDown() override {
        session->DetachObserver(counter, IID_INNERUSEFLAG);
        counter.reset();
        session.reset();
        ToolPanelFixture::TearDown();
    }
    // Opens the dialog, types the code and presses OK (or Cancel).
    void Enter(const std::string& code, bool ok = true) {
        OpenPluginDialog(kInnerUseDialogResource, 1);
        IDialog* dialog = FrontDialog();
        // ASSERT macros return from the function they stand in, which is why Enter has to return
        // void.
        ASSERT_EQ(dialog->GetRsrcID(), kInnerUseDialogResource);
        InterfacePtr<ITextControlData> field(
            FindWidget(dialog->GetDialogPanel(), kInnerUseCodeWidgetID), IID_ITEXTCONTROLDATA);
        EXPECT_EQ(field->GetString().GetPlatformString(), "") << "every opening starts empty";
        ASSERT_TRUE(TypeText(dialog->GetDialogPanel(), kInnerUseCodeWidgetID, code));
        ASSERT_TRUE(
            Click(dialog->GetDialogPanel(), ok ? kOKButtonWidgetID : kCancelButton_WidgetID));
        // Both buttons must close the dialog, whatever the code was, so that the next Enter opens
        // it afresh.
        EXPECT_FALSE(dialog->IsOpen());
    }
    // Reads the flag from the session rather than from the dialog, so it shows what is left after
    // the dialog has closed.
    bool Flag() const {
        InterfacePtr<IPersistBoolData> flag(app->GetSession(), IID_INNERUSEFLAG);
        return *flag->Get();
    }
    InterfacePtr<ISubject> session;
    InterfacePtr<qtest::MessageCounter> counter;
};

TEST_F(InnerUseDialogTest, OnlyTheExactCodeSetsTheFlagAndEveryOKIsHeardUntilThen) {
    struct Entry {
        const char* code;
        bool ok;
        bool flagAfter;
        int32 heardAfter;
    };
    // The entries share one session, so heardAfter is a running total. Cancel leaves it at 0, the
    // two wrong codes make it 1 and 2, and the right code makes it 3 and sets the flag. The last
    // OK then adds nothing.
    const Entry entries[] = {
        {"3141592", false, false, 0}, // cancelled: nothing
        {"3141592 ", true, false, 1}, // no trimming
        {"", true, false, 2},         {"3141592", true, true, 3},
        {"anything", true, true, 3}, // once set, nothing more happens
    };
    for (const Entry& e : entries) {
        Enter(e.code, e.ok);
        EXPECT_EQ(Flag(), e.flagAfter) << "'" << e.code << "'";
        EXPECT_EQ(counter->Count(kInnerUseEnteredMessage), e.heardAfter) << "'" << e.code << "'";
    }
}

class HelpPanelTest : public qtest::ToolPanelFixture {
protected:
    IControlView* Open() {
        ShowPanel(kQuorvanePluginID, kHelpPanelResource, kHelpPanelWidgetID);
        return PanelManager()->GetPanelFromWidgetID(kHelpPanelWidgetID);
    }
    static InterfacePtr<ICounterControlData> Bar(IControlView* panel) {
        return InterfacePtr<ICounterControlData>(FindWidget(panel, kHelpScrollBarWidgetID),
                                                 IID_ICOUNTERCONTROLDATA);
    }
};

TEST_F(HelpPanelTest, LaysOutSixteenButtonsInTwoColumnsAndScrolls) {
    IControlView* panel = Open();
    ASSERT_TRUE(panel);
    IControlView* container = FindWidget(panel, kHelpContainerWidgetID);
    // Buttons are 100 by 25 with gaps of 5, so two columns need 100 + 5 + 100 = 205 across. Eight
    // rows at a pitch of 30 put the last one at 7 * 30 = 210 and end at 235. The container starts
    // at 5, 5, hence 210 and 240, while the button frames count from the container's own corner.
    EXPECT_EQ(container->GetFrame(), (WidgetRect{5, 5, 210, 240}));
    EXPECT_EQ(FindWidget(panel, kHelpGettingStartedButtonWidgetID)->GetFrame(),
              (WidgetRect{0, 0, 100, 25}));
    EXPECT_EQ(FindWidget(panel, kHelpToolPanelButtonWidgetID)->GetFrame(),
              (WidgetRect{105, 0, 205, 25}));
    EXPECT_EQ(FindWidget(panel, kHelpContactButtonWidgetID)->GetFrame(),
              (WidgetRect{105, 210, 205, 235}));
    auto bar = Bar(panel);
    // The minimum equals the container's resting top. A bar value v puts the top at 5 - (v - 5):
    // 15 gives -5 and 25 gives -15.
    EXPECT_EQ(bar->GetMinimum(), 5);
    EXPECT_EQ(bar->GetMaximum(), 140); // content 240, visible area 100
    EXPECT_EQ(bar->GetValue(), 5);

    // The first scroll moves the content by exactly the bar's change.
    bar->SetValue(15, kTrue, kTrue);
    EXPECT_EQ(container->GetFrame().top, 5 - 10);
    bar->SetValue(25, kTrue, kTrue);
    EXPECT_EQ(container->GetFrame().top, 5 - 20);
    bar->SetValue(25, kTrue, kTrue);
    EXPECT_EQ(container->GetFrame().top, 5 - 20) << "the same value moves nothing";
    // Going back to the minimum must undo the whole 20 moved so far, so no step may leave a
    // remainder behind.
    bar->SetValue(5, kTrue, kTrue);
    EXPECT_EQ(container->GetFrame().top, 5);
}

TEST_F(HelpPanelTest, AVisibleAreaTallerThanTheContentLeavesNothingToScroll) {
    IControlView* panel = Open();
    ASSERT_TRUE(panel);
    // The area is resized while the panel is hidden, and the range is read after the next showing.
    // The content's 240 fits into 400, so the maximum stops at the minimum of 5 instead of
    // becoming 240 - 400 = -160.
    PanelManager()->HidePanelByWidgetID(kHelpPanelWidgetID);
    IControlView* visible = FindWidget(panel, kHelpVisibleAreaWidgetID);
    visible->SetFrame({0, 0, 215, 400}, kTrue);
    PanelManager()->ShowPanelByWidgetID(kHelpPanelWidgetID);
    auto bar = Bar(panel);
    EXPECT_EQ(bar->GetMinimum(), 5);
    EXPECT_EQ(bar->GetMaximum(), 5);
}

TEST_F(HelpPanelTest, ClosingTheLastDocumentPutsThePanelAway) {
    // The fixture already has a document open, so this is the second one. Closing it must leave
    // the panel shown, and closing the fixture's own must hide it.
    IDocument* other = app->NewDocument("other");
    ASSERT_TRUE(Open());
    ASSERT_EQ(app->CloseDocument(other), kSuccess);
    EXPECT_TRUE(PanelManager()->IsPanelWithWidgetIDShown(kHelpPanelWidgetID));
    ASSERT_EQ(app->CloseDocument(doc), kSuccess);
    // The document is closed, so the fixture's pointer is cleared to keep later code from using
    // it.
    doc = nullptr;
    EXPECT_FALSE(PanelManager()->IsPanelWithWidgetIDShown(kHelpPanelWidgetID));
}

} // namespace
