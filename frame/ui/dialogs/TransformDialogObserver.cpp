// Keeps the option groups of the transform dialog in step and, while the
// preview box is ticked, shows the transform of the current settings inside
// the open sequence "transform Items", rolled back before every new run. OK
// runs the current settings once more as the one undo step; every other way
// of closing the dialog rolls the preview back.

#include "frame/ui/PreviewDialogObserver.h"
#include "frame/ui/WidgetUtils.h"
#include "host/object/InterfacePtr.h"
#include "items/ItemDialogIDs.h"
#include "items/ItemsServices.h"
#include "plugin/ImplementationList.h"

#include "frame/FrameIDs.h"
#include <vector>

namespace {

// The 16 boxes whose ticks are watched, the preview box among them. A new option box belongs here
// too, or WatchedWidgets does not list it.
constexpr WidgetID kCheckBoxes[] = {
    kTransformArrangeWidgetID,    kTransformCircleWidgetID,    kTransformRotateWidgetID,
    kTransformKeepTurnWidgetID,   kTransformKeyCentreWidgetID, kTransformUnionCentreWidgetID,
    kTransformPreviewWidgetID,    kTransformSortXWidgetID,     kTransformSortYWidgetID,
    kTransformSortUIDWidgetID,    kTransformReverseWidgetID,   kTransformDistributeWidgetID,
    kTransformHorizontalWidgetID, kTransformVerticalWidgetID,  kTransformAddAngleWidgetID,
    kTransformOffsetWidgetID};
// Used twice: InitTransformDialog gives each the same starting point, and WatchedWidgets lists
// them as reference-point widgets.
constexpr WidgetID kProxies[] = {kTransformArrangeProxyWidgetID, kTransformRotateProxyWidgetID,
                                 kTransformDistributeProxyWidgetID};
// Number fields, watched for their text, so an edit refreshes a running preview.
constexpr WidgetID kFields[] = {kTransformStepXWidgetID,  kTransformStepYWidgetID,
                                kTransformAngleWidgetID,  kTransformStartAngleWidgetID,
                                kTransformRadiusWidgetID, kTransformOffsetYWidgetID,
                                kTransformOffsetXWidgetID};

// What turning an option on or off does to the others.
struct OptionRule {
    // The box whose change triggers the rule; it is the lookup key in ApplyOptionRules.
    WidgetID option;
    // Applied in this order when the box is ticked: clear the rival boxes, enable the option's own
    // group, then disable the rivals' groups.
    std::vector<WidgetID> deselectOnOn, enableOnOn, disableOnOn;
    // Unticking only disables; no rival box or group comes back by itself.
    std::vector<WidgetID> disableOnOff;
};

// The table is built on the first call and then shared, so the returned reference stays valid for
// later calls.
const std::vector<OptionRule>& OptionRules() {
    // A rule that clears a box owning a group also disables that group, so keep the two lists
    // paired. Ticking Distribute, for example, clears Arrange, Rotate and Circle, enables its own
    // group and disables theirs. Rotate can stay ticked beside Arrange or Circle, as neither
    // clears the other.
    static const std::vector<OptionRule> rules = {
        {kTransformArrangeWidgetID,
         {kTransformCircleWidgetID, kTransformKeepTurnWidgetID, kTransformDistributeWidgetID},
         {kTransformArrangeGroupWidgetID},
         {kTransformCircleGroupWidgetID, kTransformDistributeGroupWidgetID},
         {kTransformArrangeGroupWidgetID}},
        {kTransformRotateWidgetID,
         {kTransformKeepTurnWidgetID, kTransformDistributeWidgetID},
         {kTransformRotateGroupWidgetID},
         {kTransformDistributeGroupWidgetID},
         {kTransformRotateGroupWidgetID}},
        {kTransformCircleWidgetID,
         {kTransformArrangeWidgetID, kTransformDistributeWidgetID},
         {kTransformCircleGroupWidgetID},
         {kTransformArrangeGroupWidgetID, kTransformDistributeGroupWidgetID},
         {kTransformCircleGroupWidgetID}},
        {kTransformKeyCentreWidgetID, {kTransformUnionCentreWidgetID}, {}, {}, {}},
        {kTransformUnionCentreWidgetID, {kTransformKeyCentreWidgetID}, {}, {}, {}},
        {kTransformKeepTurnWidgetID,
         {kTransformRotateWidgetID},
         {},
         {kTransformRotateGroupWidgetID},
         {}},
        {kTransformSortXWidgetID, {kTransformSortYWidgetID, kTransformSortUIDWidgetID}, {}, {}, {}},
        {kTransformSortYWidgetID, {kTransformSortXWidgetID, kTransformSortUIDWidgetID}, {}, {}, {}},
        {kTransformSortUIDWidgetID, {kTransformSortXWidgetID, kTransformSortYWidgetID}, {}, {}, {}},
        {kTransformDistributeWidgetID,
         {kTransformArrangeWidgetID, kTransformRotateWidgetID, kTransformCircleWidgetID},
         {kTransformDistributeGroupWidgetID},
         {kTransformArrangeGroupWidgetID, kTransformRotateGroupWidgetID,
          kTransformCircleGroupWidgetID},
         {kTransformDistributeGroupWidgetID}},
        {kTransformOffsetWidgetID,
         {},
         {kTransformOffsetGroupWidgetID},
         {},
         {kTransformOffsetGroupWidgetID}},
    };
    return rules;
}

// Touches only the widgets named in the rule for id. A box without a rule, such as Reverse or the
// preview box, changes nothing here.
void ApplyOptionRules(IPanelControlData* panel, WidgetID id, bool on) {
    for (const OptionRule& rule : OptionRules()) {
        if (rule.option != id) continue;
        if (on) {
            for (WidgetID w : rule.deselectOnOn)
                DeselectWidget(panel, w, kFalse);
            for (WidgetID w : rule.enableOnOn)
                EnableWidget(panel, w);
            for (WidgetID w : rule.disableOnOn)
                DisableWidget(panel, w);
        } else {
            for (WidgetID w : rule.disableOnOff)
                DisableWidget(panel, w);
        }
    }
}

// Turns the host's bool16 answer into a plain bool, counting every value but kFalse as selected.
bool On(IPanelControlData* panel, WidgetID id) {
    return IsWidgetSelected(panel, id) != kFalse;
}

// Takes a snapshot of the whole dialog without changing it. Values are read even when their option
// is off, so the flags beside them tell which ones apply.
TransformSettings ReadSettings(IPanelControlData* panel) {
    TransformSettings s;
    // The first ticked box wins, in the order X, Y, UID. The rules keep at most one ticked, but
    // unticking that one selects no other, and the result is then kNone.
    s.sort = On(panel, kTransformSortXWidgetID)     ? TransformSettings::Sort::kByX
             : On(panel, kTransformSortYWidgetID)   ? TransformSettings::Sort::kByY
             : On(panel, kTransformSortUIDWidgetID) ? TransformSettings::Sort::kByUID
                                                    : TransformSettings::Sort::kNone;
    s.reverse = On(panel, kTransformReverseWidgetID);
    s.rotate = On(panel, kTransformRotateWidgetID);
    s.rotateProxy = GetWidgetReferencePoint(panel, kTransformRotateProxyWidgetID);
    s.angle = GetWidgetValue(panel, kTransformAngleWidgetID);
    s.addAngle = On(panel, kTransformAddAngleWidgetID);
    s.arrange = On(panel, kTransformArrangeWidgetID);
    s.arrangeProxy = GetWidgetReferencePoint(panel, kTransformArrangeProxyWidgetID);
    s.stepX = GetWidgetValue(panel, kTransformStepXWidgetID);
    s.stepY = GetWidgetValue(panel, kTransformStepYWidgetID);
    s.circle = On(panel, kTransformCircleWidgetID);
    // Only the key-centre box is read. The union-centre box is its opposite in the rules, so it is
    // covered by false here, as is the case with neither box ticked.
    s.aroundKeyItem = On(panel, kTransformKeyCentreWidgetID);
    s.keepCircleTurn = On(panel, kTransformKeepTurnWidgetID);
    s.radius = GetWidgetValue(panel, kTransformRadiusWidgetID);
    s.startAngle = GetWidgetValue(panel, kTransformStartAngleWidgetID);
    s.distribute = On(panel, kTransformDistributeWidgetID);
    s.horizontally = On(panel, kTransformHorizontalWidgetID);
    s.vertically = On(panel, kTransformVerticalWidgetID);
    s.distributeProxy = GetWidgetReferencePoint(panel, kTransformDistributeProxyWidgetID);
    s.offset = On(panel, kTransformOffsetWidgetID);
    s.dx = GetWidgetValue(panel, kTransformOffsetXWidgetID);
    s.dy = GetWidgetValue(panel, kTransformOffsetYWidgetID);
    return s;
}

// A new dialog turns each item to 0° about its centre, sorts by UID and
// shows no preview.
void InitTransformDialog(IPanelControlData* panel) {
    // Sets boxes and groups directly rather than through ApplyOptionRules, so the state written
    // here has to agree with the rules by hand.
    DeselectWidget(panel, kTransformCircleWidgetID, kFalse);
    for (WidgetID id : kProxies)
        SetWidgetReferencePoint(panel, id, 4);
    DeselectWidget(panel, kTransformArrangeWidgetID, kFalse);
    DisableWidget(panel, kTransformCircleGroupWidgetID);
    DisableWidget(panel, kTransformArrangeGroupWidgetID);
    // Rotate is the one option of the rule table that starts on with a group of its own, so that
    // group is enabled while the other four are disabled.
    SelectWidget(panel, kTransformRotateWidgetID, kFalse);
    EnableWidget(panel, kTransformRotateGroupWidgetID);
    for (WidgetID id :
         {kTransformKeyCentreWidgetID, kTransformKeepTurnWidgetID, kTransformPreviewWidgetID,
          kTransformSortXWidgetID, kTransformSortYWidgetID, kTransformReverseWidgetID,
          kTransformDistributeWidgetID, kTransformHorizontalWidgetID, kTransformVerticalWidgetID,
          kTransformOffsetWidgetID})
        DeselectWidget(panel, id, kFalse);
    // Completes the pair whose other box, key centre, was cleared in the loop above.
    SelectWidget(panel, kTransformUnionCentreWidgetID, kFalse);
    // Sort X and Y were cleared above, so exactly one sort box is ticked at the start.
    SelectWidget(panel, kTransformSortUIDWidgetID, kFalse);
    DisableWidget(panel, kTransformDistributeGroupWidgetID);
    DisableWidget(panel, kTransformOffsetGroupWidgetID);
    // Only the two angles are reset; the step, radius and offset fields are left as they are.
    SetWidgetValue(panel, kTransformAngleWidgetID, 0, kFalse);
    SetWidgetValue(panel, kTransformStartAngleWidgetID, 0, kFalse);
}

} // namespace

// Ties the dialog to one command sequence. AutoAttach sets the starting state, Update reacts to
// each change, and RunAgain replaces the shown transform. While preview_ is true, the sequence
// stays open between changes, so each path that ends the preview has to end the sequence as well.
class TransformDialogObserver : public PreviewDialogObserver {
public:
    TransformDialogObserver() : PreviewDialogObserver("transform Items") {}
    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override;
    void AutoAttach() override;

private:
    std::vector<WatchedWidget> WatchedWidgets() const override;
    // Keeps the result for the OK branch, which decides on it; a preview run does not look at it.
    void Run(IPanelControlData* panel) { lastResult_ = TransformItems(ReadSettings(panel)); }
    // Runs the current settings in a fresh sequence begun at the document as
    // it was before any preview.
    void RunAgain(IPanelControlData* panel) {
        // The rollback has to come before the new run, or previews would pile up: an offset of 5
        // shown twice would move the items by 10. It is also called when no preview is open, as on
        // OK with the box unticked.
        sequence_.EndAndRollBack();
        // Begun before Run so that the commands of the transform fall inside the sequence and can
        // be rolled back together.
        sequence_.Begin();
        Run(panel);
    }

    // Starts as a failure, so nothing counts as done until a run has returned kSuccess.
    ErrorCode lastResult_ = kFailure;
};

void TransformDialogObserver::AutoAttach() {
    CDialogObserver::AutoAttach();
    InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
    if (!panel) return;
    // The preview box is cleared by the setup below, and this flag has to match it.
    preview_ = false;
    // Comes before Attach, so that setting the starting values does not reach Update as if the
    // user had changed them.
    InitTransformDialog(panel);
    Attach(panel, true);
}

// Pairs each widget with the protocol its kind reports on: 16 boxes, 3 proxies, 7 fields and 2
// buttons, 28 entries in all.
std::vector<PreviewDialogObserver::WatchedWidget> TransformDialogObserver::WatchedWidgets() const {
    std::vector<WatchedWidget> out;
    for (WidgetID id : kCheckBoxes)
        out.push_back({id, IID_ITRISTATECONTROLDATA});
    for (WidgetID id : kProxies)
        out.push_back({id, IID_IREFERENCEPOINTDATA});
    for (WidgetID id : kFields)
        out.push_back({id, IID_ITEXTCONTROLDATA});
    out.push_back({kOKButtonWidgetID, IID_IBOOLEANCONTROLDATA});
    out.push_back({kCancelButton_WidgetID, IID_IBOOLEANCONTROLDATA});
    return out;
}

// OK and Cancel return early, since they end the sequence and must not start another preview. Any
// other widget passes through three steps in order: option rules, preview switch, new run.
void TransformDialogObserver::Update(const ClassID& change, ISubject* subject,
                                     const PMIID& protocol, void* changedBy) {
    CDialogObserver::Update(change, subject, protocol, changedBy);
    InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
    if (!panel || !subject) return;
    const WidgetID id = WidgetIDOf(subject);
    // False for an "off" message and also for text and reference-point changes, so the code below
    // tests kFalseStateMessage where the difference matters.
    const bool on = change == kTrueStateMessage;
    if (id == kOKButtonWidgetID) {
        if (!on) return;
        // Always the settings the user sees now, never an older preview.
        RunAgain(panel);
        // The sequence is closed first and undone only if the run failed, so a failed OK leaves no
        // partial transform behind.
        sequence_.End();
        if (lastResult_ != kSuccess) sequence_.RollBack();
        // Keeps a later change message from opening a new sequence after the dialog's work is
        // done.
        preview_ = false;
        return;
    }
    if (id == kCancelButton_WidgetID) {
        // Takes back the shown preview.
        if (on) sequence_.EndAndRollBack();
        preview_ = false;
        return;
    }
    // Runs before the preview, so that ReadSettings sees the rival boxes already cleared. Text and
    // proxy changes skip it.
    if (on || change == kFalseStateMessage) ApplyOptionRules(panel, id, on);
    if (id == kTransformPreviewWidgetID) {
        preview_ = on;
        // Unticking the box restores the document at once and leaves no sequence open.
        if (!on) sequence_.EndAndRollBack();
    }
    // Also reached by the tick on the preview box itself, so the first preview appears without
    // another change.
    if (preview_) RunAgain(panel);
}

CREATE_PMINTERFACE(TransformDialogObserver, kTransformDialogObserverImpl);
