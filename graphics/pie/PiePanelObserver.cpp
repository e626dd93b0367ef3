// The pie panel: draws the chart from the entry list (one step "Pie"),
// redraws it (the chart drawn last goes, a new one comes, also one step),
// and takes a typed list of numbers as the new entries.

#include "frame/CommandSequenceRunner.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "graphics/GraphicsIDs.h"
#include "graphics/pie/PieChart.h"
#include "graphics/pie/PieEntryList.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/ActiveSelectionObserver.h"
#include "plugin/ImplementationList.h"

namespace {

// Attaching and detaching both walk this table, so a button added here is observed and released in
// pairs.
constexpr WidgetID kButtons[] = {kPieLoadNumbersWidgetID, kPieDrawWidgetID, kPieRedrawWidgetID,
                                 kPieRefreshWidgetID};

WidgetID WidgetOf(ISubject* subject) {
    InterfacePtr<IControlView> view(subject, IID_ICONTROLVIEW);
    return view ? view->GetWidgetID() : kInvalidWidgetID;
}

} // namespace

// The panel's buttons all report to Update, which picks the action by widget ID. Loading and
// refreshing work on the entry tree, while drawing and redrawing go through Draw and one abortable
// sequence. The only state kept between presses is the last chart that stayed, which the next
// redraw replaces.
class PiePanelObserver : public ActiveSelectionObserver {
public:
    PiePanelObserver() : ActiveSelectionObserver(IID_IOBSERVER) {}

    void AutoAttach() override {
        ActiveSelectionObserver::AutoAttach();
        InterfacePtr<IPanelControlData> panel = ShownPanel(this);
        if (!panel) return;
        RefreshTreeView(panel, kPieTreeWidgetID);
        for (WidgetID id : kButtons)
            AttachWidgetObserver(panel, this, id, IID_IBOOLEANCONTROLDATA);
    }
    void AutoDetach() override {
        ActiveSelectionObserver::AutoDetach();
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        if (!panel) return;
        for (WidgetID id : kButtons)
            DetachWidgetObserver(panel, this, id, IID_IBOOLEANCONTROLDATA);
    }
    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override {
        // The base class gets every message first, including those the filter below drops.
        ActiveSelectionObserver::Update(change, subject, protocol, changedBy);
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        // Only the change to the pressed state counts, so a button going back to false does not
        // run its action again.
        if (!panel || !subject || change != kTrueStateMessage) return;
        const WidgetID id = WidgetOf(subject);
        if (id == kPieLoadNumbersWidgetID) LoadTypedNumbers(panel);
        if (id == kPieRefreshWidgetID) RefreshTreeView(panel, kPieTreeWidgetID);
        if (id == kPieDrawWidgetID) Draw(panel, false);
        if (id == kPieRedrawWidgetID) Draw(panel, true);
    }

private:
    void LoadTypedNumbers(IPanelControlData* panel) {
        const TypedNumbers typed =
            ParseTypedNumbers(GetWidgetText(panel, kPieNumbersWidgetID).ToWideString());
        // One bad token refuses the whole text and leaves the entries as they were. For "3 x 4"
        // the alert names "x", and the 3 is not loaded either.
        if (!typed.refused.empty()) {
            ShowInfoAlert(PMString("Not a number of 0 or more: " + typed.refused,
                                   PMString::kDontTranslateDuringCall));
            return;
        }
        PieEntryLists lists(panel->FindWidget(kPieTreeWidgetID, 9999));
        // An empty text field is not refused: it gives no values, so this call removes every entry
        // and leaves just the header row. If the tree widget was not found, the lists are
        // incomplete and nothing changes.
        LoadPieEntries(lists, typed.values);
        // LoadPieEntries changes only the data, so the rows have to be refreshed here.
        RefreshTreeView(panel, kPieTreeWidgetID);
    }

    // The chart remembered for the next redraw changes only when a drawing
    // stays: after a roll-back the one drawn before is still the last chart.
    void Draw(IPanelControlData* panel, bool redraw) {
        UIDList drawn(GetDatabaseOrFront(nullptr));
        // Starts as a failure, so that `remembered_` stays untouched if the sequence ends without
        // running the drawing.
        int32 result = 1;
        RunInAbortableSequence(
            [&] {
                result =
                    redraw ? RedrawPieChart(panel, remembered_, drawn) : DrawPieChart(panel, drawn);
                // The sequence runner and the test after it go by the same code: 0 means the
                // drawing stays.
                return result;
            },
            PMString("Pie", PMString::kDontTranslateDuringCall));
        if (result == 0) remembered_ = drawn;
    }

    // Empty until a first drawing succeeds, and lost with this observer, since it is not saved
    // anywhere.
    UIDList remembered_;
};

CREATE_PMINTERFACE(PiePanelObserver, kPiePanelObserverImpl);
