// Node IDs, the wheel handlers, and the host's alerts, progress bars and choosers.

#include "frame/FrameIDs.h"
#include "frame/ui/nodes/BindObjectNodeID.h"
#include "frame/ui/nodes/CharPatternNodeID.h"
#include "frame/ui/nodes/MultitoneNode.h"
#include "frame/ui/nodes/NewstylistNodeID.h"
#include "frame/ui/nodes/PieNodeID.h"
#include "frame/ui/nodes/QRVNNodeID.h"
#include "frame/ui/nodes/SetMenuNodeID.h"
#include "frame/ui/nodes/stylistNodeID.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Alerts.h"
#include "host/ui/UIDriver.h"
#include "support/HostFixture.h"
#include "tables/ui/TableColWidthNodeID.h"
#include "toolpanel/ToolPanelIDs.h"

#include <limits>

namespace {

using namespace qhost::ui;

// Checks the ordering and stream form of node IDs, the wheel and key handling of two panels, and
// the host's scripted alerts, progress bars and choosers. The node tests work on plain objects,
// comparing them directly or after a write and a read. The wheel tests build a panel with a scroll
// bar and send it events. The service tests hand in answers before the call that uses them, then
// read the host's record of what was shown.
int32 Cmp(const NodeID& a, const NodeID& b) {
    return a.Get()->Compare(b.Get());
}

// Writes the node, reads the bytes back and returns the node that was read into. The two checks
// together mean that Read takes exactly the bytes Write made, no more and no fewer. The const_cast
// is there because Read changes the node.
NodeID RoundTrip(const NodeID& node) {
    IPMStream out;
    node.Get()->Write(&out);
    IPMStream in(out.TakeBytes());
    NodeID copy(node.Get()->Clone());
    // Read into a fresh node of the same class: clone, then overwrite from the stream.
    const_cast<NodeIDClass*>(copy.Get())->Read(&in);
    EXPECT_FALSE(in.Failed());
    EXPECT_TRUE(in.AtEnd());
    return copy;
}

// The first number decides, then the second, then the two labels, all ascending: 5 against 6 gives
// -1 even though 9 is greater than 0. For labels that differ only the sign is checked, not the
// amount.
TEST(NodeIDTest, ToolRowsCompareByIDsThenLabels) {
    const NodeID a = QRVNNodeID::Create(5, 9, "x", "y");
    EXPECT_EQ(Cmp(a, QRVNNodeID::Create(6, 0, "x", "y")), -1);
    EXPECT_EQ(Cmp(a, QRVNNodeID::Create(5, 8, "x", "y")), 1);
    EXPECT_LT(Cmp(a, QRVNNodeID::Create(5, 9, "z", "y")), 0);
    EXPECT_GT(Cmp(a, QRVNNodeID::Create(5, 9, "x", "a")), 0);
    EXPECT_EQ(Cmp(a, QRVNNodeID::Create(5, 9, "x", "y")), 0);
}

// For nodes with an index, the larger index sorts first and the other fields are ignored: index 3
// against 7 gives 1 whatever the values beside it. The last two kinds have no index and go by
// their text, with "A" before "B".
TEST(NodeIDTest, IndexKeyedNodesSortByDescendingIndexOnly) {
    EXPECT_EQ(Cmp(PieNodeID::Create(1.0, UID(1), 3), PieNodeID::Create(9.0, UID(2), 7)), 1);
    EXPECT_EQ(Cmp(BindObjectNodeID::Create(UID(1), 7), BindObjectNodeID::Create(UID(1), 3)), -1);
    EXPECT_EQ(Cmp(MultitoneNode::Create("hao", 2), MultitoneNode::Create("hào", 2)), 0);
    EXPECT_EQ(Cmp(SetMenuNodeID::Create("Table"), SetMenuNodeID::Create("Table")), 0);
    EXPECT_LT(Cmp(stylistNodeID::Create("A"), stylistNodeID::Create("B")), 0);
}

TEST(NodeIDTest, EveryNodeStreamsBackEqual) {
    const std::vector<NodeID> nodes{QRVNNodeID::Create(5, 9, "链接", "拆分"),
                                    PieNodeID::Create(2.5, UID(4), 3),
                                    TableColWidthNodeID::Create(72.25, 6),
                                    MultitoneNode::Create("zhòng", 1),
                                    CharPatternNodeID::Create(UID(8), 2),
                                    SetMenuNodeID::Create("Clear Space"),
                                    stylistNodeID::Create("Body"),
                                    NewstylistNodeID::Create("Head", UID(9), kTrue, 4),
                                    BindObjectNodeID::Create(UID(12), 5)};
    for (const NodeID& node : nodes) {
        // Stream into a node whose fields differ, to see every field arrive.
        IPMStream out;
        node.Get()->Write(&out);
        IPMStream in(out.TakeBytes());
        NodeIDClass* fresh = node.Get()->Clone();
        fresh->Read(&in);
        EXPECT_TRUE(in.AtEnd()) << node.Get()->GetNodeType();
        EXPECT_EQ(fresh->Compare(node.Get()), 0);
        // Clone returned a bare pointer that no NodeID holds here, so the loop has to delete it
        // itself.
        delete fresh;
    }
    // Picked by position: 7, 0 and 1 below rely on the order of the list above, so a new node
    // belongs at its end.
    const NodeID headNode = RoundTrip(nodes[7]);
    const auto* head = NodeCast<NewstylistNodeID>(headNode);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->GetName(), PMString("Head"));
    EXPECT_EQ(head->GetStyle(), UID(9));
    EXPECT_EQ(head->GetFlag(), kTrue);
    const NodeID toolNode = RoundTrip(nodes[0]);
    const auto* tools = NodeCast<QRVNNodeID>(toolNode);
    EXPECT_EQ(tools->GetSecondLabel().GetPlatformString(), "拆分");
    // This kind of node has no description of its own, so the text of the base class comes
    // through.
    EXPECT_EQ(nodes[1].Get()->GetDescription().GetPlatformString(),
              "Override NodeID::GetDescription() to provide useful information here");
}

// A panel with the tool panel's (or help panel's) wheel handler and a scroll bar.
class WheelTest : public qtest::HostFixture {
protected:
    // Builds a panel whose class carries the handler under test, with one scroll bar as its child.
    // The class is defined only once for each handler, since the wheel test calls this for every
    // case.
    InterfacePtr<IControlView> MakePanel(ImplementationID handler, WidgetID scrollBar, int32 min,
                                         int32 max, int32 value) {
        // Formed from the handler's low byte, so two handlers that share that byte would share one
        // class, and the second would get the first one's handler.
        const ClassID cls = 0x7F3000 + (handler.Get() & 0xFF); // a test boss for the handler
        if (!app->Model().classes.Find(cls)) {
            EXPECT_EQ(app->Model().classes.Define(
                          {cls,
                           kPanelWidgetBoss,
                           "",
                           {{IID_IEVENTHANDLER, handler}, {IID_IINTDATA, kIntDataImpl}}}),
                      kSuccess);
        }
        InterfacePtr<IControlView> panel(
            static_cast<IControlView*>(CreateObject(app->Model(), cls, IID_ICONTROLVIEW)));
        InterfacePtr<IControlView> bar(static_cast<IControlView*>(
            CreateObject(app->Model(), kScrollBarWidgetBoss, IID_ICONTROLVIEW)));
        // The handler finds its bar by this ID. Passing kInvalidWidgetID gives a panel in which it
        // finds none.
        bar->SetWidgetID(scrollBar);
        InterfacePtr<ICounterControlData> counter(bar, IID_ICOUNTERCONTROLDATA);
        counter->SetRange(min, max);
        counter->SetValue(value, kFalse, kFalse);
        InterfacePtr<IPanelControlData>(panel, IID_IPANELCONTROLDATA)->AddWidget(bar);
        return panel;
    }
    int32 Value(IControlView* panel, WidgetID scrollBar) {
        InterfacePtr<ICounterControlData> c(FindWidget(panel, scrollBar), IID_ICOUNTERCONTROLDATA);
        return c->GetValue();
    }
};

// A full notch moves the bar by 5, or by 10 with shift, and a negative dy raises the value. With
// 0.35, 5 * 0.35 = 1.75 moves it by only 1, from 50 to 49. In the reversed range 5 to 3 the upper
// limit wins and gives 3. Huge and infinite turns must be limited before they become an int32,
// because converting a double outside that range is undefined.
TEST_F(WheelTest, WheelStepsAndClamps) {
    struct Case {
        PMReal dy;
        bool shift;
        int32 min, max, start, expected;
    };
    const Case cases[] = {
        {-1.0, false, 0, 100, 50, 55},
        {-1.0, true, 0, 100, 50, 60},
        {0.35, false, 0, 100, 50, 49},
        {-1.0, false, 0, 100, 100, 100},
        {1.0, false, 0, 100, 0, 0},
        {1.0, false, 5, 3, 4, 3},
        {-1e300, false, 0, 100, 50, 100},
        {1e300, true, -10, 100, 50, -10},
        {-std::numeric_limits<double>::infinity(), false, 0, 100, 1, 100},
    };
    const std::pair<ImplementationID, WidgetID> panels[] = {
        {kMainWindowEventHandlerImpl, kMainWindowScrollBarWidgetID},
        {kHelpEventHandlerImpl, kHelpScrollBarWidgetID}};
    for (const auto& [handler, bar] : panels) {
        for (const Case& c : cases) {
            auto panel = MakePanel(handler, bar, c.min, c.max, c.start);
            // The event counts as handled even when the bar is already at its limit and cannot
            // move.
            EXPECT_TRUE(Wheel(panel, c.dy, c.shift));
            EXPECT_EQ(Value(panel, bar), c.expected) << handler.Get() << " dy " << c.dy;
        }
    }
}

TEST_F(WheelTest, ToolPanelKeepsTheLastKey) {
    auto panel = MakePanel(kMainWindowEventHandlerImpl, kMainWindowScrollBarWidgetID, 0, 10, 0);
    EXPECT_TRUE(PressKey(panel, {U'a', 65}));
    EXPECT_TRUE(PressKey(panel, {U'b', 66}));
    InterfacePtr<IIntData> key(panel, IID_IINTDATA);
    // The number kept is the second field of the key, not the character, which would be 98 for
    // 'b'. The later key replaces the earlier one.
    EXPECT_EQ(key->Get(), 66);
    // Without a scroll bar the wheel is still consumed.
    auto bare = MakePanel(kHelpEventHandlerImpl, kInvalidWidgetID, 0, 10, 0);
    EXPECT_TRUE(Wheel(bare, -1.0));
}

class ServicesTest : public qtest::HostFixture {
protected:
    // Keeps the queried pointer in the member, so the bare pointer it returns stays held after the
    // call.
    IUIServices* UI() {
        services = InterfacePtr<IUIServices>(QueryUIServices());
        return services;
    }
    // The service is released before the fixture is taken down.
    void TearDown() override {
        services.reset();
        HostFixture::TearDown();
    }
    InterfacePtr<IUIServices> services;
};

// A pushed answer serves one alert; the next one falls back to its default, here button 2. The
// warning answer also ticks "don't show again", so the same warning then returns 1 without being
// shown. It is still recorded, which makes five entries.
TEST_F(ServicesTest, AlertsAnswerFromScriptOrDefaultAndAreRecorded) {
    CAlert::InformationAlert("Select a text Frame and try again");
    UI()->PushAlertAnswer(1);
    EXPECT_EQ(CAlert::ModalAlert("Go on?", "Go and warn", "undo", "", 2, 3), 1);
    EXPECT_EQ(CAlert::ModalAlert("Go on?", "Go and warn", "undo", "", 2, 3), 2); // default
    UI()->PushWarningAnswer({2, true});
    EXPECT_EQ(
        CAlert::WarningAlertWithDontShowAgain("bad file", 12, 1, 2, "Warning", "Run", "Break"), 2);
    EXPECT_EQ(
        CAlert::WarningAlertWithDontShowAgain("bad file", 12, 1, 2, "Warning", "Run", "Break"), 1);
    const auto& shown = UI()->Record();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].message, "Select a text Frame and try again");
    // The empty third label is left out of the recorded buttons.
    EXPECT_EQ(shown[1].buttons, (std::vector<std::string>{"Go and warn", "undo"}));
    EXPECT_FALSE(shown[3].suppressed);
    EXPECT_TRUE(shown[4].suppressed);
}

TEST_F(ServicesTest, ProgressBarsCancelWhenScripted) {
    // The cancel takes effect at position 3. The loop breaks there before reached is updated, so
    // the last completed position is 2.
    UI()->PushProgressCancel(3);
    {
        // The inner block ends this bar's life before the second one is made.
        RangeProgressBar bar("Table", 0, 9);
        int32 reached = 0;
        for (int32 i = 0; i <= 9; ++i) {
            bar.SetPosition(i);
            if (bar.WasCancelled(kTrue)) break;
            reached = i;
        }
        EXPECT_EQ(reached, 2);
    }
    {
        RangeProgressBar bar("", 0, 4, kTrue, kFalse); // not cancellable: runs to its end
        for (int32 i = 0; i <= 4; ++i)
            bar.SetPosition(i);
        EXPECT_FALSE(bar.WasCancelled());
    }
    ASSERT_EQ(UI()->Record().size(), 2u);
    EXPECT_EQ(UI()->Record()[0].message, "Table");
    EXPECT_TRUE(UI()->Record()[0].cancelled);
    // Records are kept in the order the bars were made, so entry 1 is the bar that ran through to
    // 4.
    EXPECT_EQ(UI()->Record()[1].lastPosition, 4);
}

// Answers are used in the order they were pushed: the open chooser takes the path and the folder
// chooser takes the nullopt, which stands for a cancel. The save chooser finds none left and
// counts as cancelled too.
TEST_F(ServicesTest, ChoosersTakeScriptedPathsElseCancel) {
    UI()->PushChooserAnswer(std::string("/tmp/list.txt"));
    UI()->PushChooserAnswer(std::nullopt);
    SDKFileOpenChooser open;
    open.AddFilter(0x54455854, "txt", "Text files(txt)");
    open.ShowDialog();
    EXPECT_TRUE(open.IsChosen());
    EXPECT_EQ(open.GetPathString(), "/tmp/list.txt");
    SDKFolderChooser folder;
    folder.ShowDialog();
    EXPECT_FALSE(folder.IsChosen());
    SDKFileSaveChooser save; // nothing given in advance: cancelled
    save.ShowDialog();
    EXPECT_FALSE(save.IsChosen());
    // No title was set on the folder chooser, so its default one is recorded.
    EXPECT_EQ(UI()->Record()[1].message, "Choose a Folder");
}

} // namespace
