// The geometric drawing dialog's observer: keeps its radio groups exclusive,
// picks and shows the motif points B and C, swaps them, and runs each drawing
// button's command as one named step that is rolled back on failure.

#include "frame/CommandSequenceRunner.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/ui/WidgetUtils.h"
#include "geometry/GeometryServices.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Widgets.h"
#include "plugin/ImplementationList.h"

#include "frame/FrameIDs.h"
#include "geometry/GeometryIDs.h"
#include <array>
#include <functional>
#include <utility>

namespace {

// Marks the string as not to be translated, so button labels and sequence names appear exactly as
// written here.
PMString Text(const char* s) {
    return PMString(s, PMString::kDontTranslateDuringCall);
}

// In this array and the three below, element 0 is the button RefreshBcStatus selects when the
// dialog opens, so reordering an array changes its default. The triangle group lists odd passes
// first, unlike the other two pass groups.
const WidgetID kContainerTilingChoices[] = {kPenroseContainerEvenPassesRadioWidgetID,
                                            kPenroseContainerOddPassesRadioWidgetID};
const WidgetID kWaveChoices[] = {kCurveCosineRadioWidgetID, kCurveSineRadioWidgetID};
const WidgetID kRhombMotifChoices[] = {kRhombMotifEvenPassesRadioWidgetID,
                                       kRhombMotifOddPassesRadioWidgetID};
const WidgetID kTriangleMotifChoices[] = {kTriangleMotifOddPassesRadioWidgetID,
                                          kTriangleMotifEvenPassesRadioWidgetID};

// Each gate is the draw group of one motif panel. RefreshGroup enables it only when
// PanelPointsExist accepts both pairs of that panel.
const WidgetID kRhombGate = kRhombMotifDrawGroupWidgetID;
const WidgetID kTriangleGate = kTriangleMotifDrawGroupWidgetID;

// The pick and swap buttons of one pair of points.
struct PickButtons {
    // Row i of kPickButtons serves pairs_[i], counted from 0, so the two arrays must keep the same
    // order.
    WidgetID b, c, swap;
};
// Pairs 1 and 2 belong to the rhomb panel, 3 and 4 to the triangle panel.
const PickButtons kPickButtons[4] = {
    {kRhombMotifThinNoBButtonWidgetID, kRhombMotifThinNoCButtonWidgetID,
     kRhombMotifThinSwapButtonWidgetID},
    {kRhombMotifThickNoBButtonWidgetID, kRhombMotifThickNoCButtonWidgetID,
     kRhombMotifThickSwapButtonWidgetID},
    {kTriangleMotifAcuteNoBButtonWidgetID, kTriangleMotifAcuteNoCButtonWidgetID,
     kTriangleMotifAcuteSwapButtonWidgetID},
    {kTriangleMotifObtuseNoBButtonWidgetID, kTriangleMotifObtuseNoCButtonWidgetID,
     kTriangleMotifObtuseSwapButtonWidgetID}};

// A UID identifies an item only within its own database, so both parts must match. Two invalid
// refs also compare equal, which is why CheckEnd tests for existence as well.
bool SameItem(const UIDRef& a, const UIDRef& b) {
    return a.GetDataBase() == b.GetDataBase() && a.GetUID() == b.GetUID();
}

void SetWidgetEnabled(IPanelControlData* panel, WidgetID id, bool on) {
    if (on)
        EnableWidget(panel, id);
    else
        DisableWidget(panel, id);
}

} // namespace

// The picked pairs and the two container refs live in this object, not in widgets, so they carry
// over from one button click to the next.
class DuvuZodDialogObserver : public WatchingDialogObserver {
public:
    using PanelHandler = std::function<int32(IPanelControlData*)>;
    using Handler = int32 (DuvuZodDialogObserver::*)(IPanelControlData*);

protected:
    // Built from the same tables that WidgetChanged searches, so a new row in kButtons is both
    // watched and dispatched.
    std::vector<WatchedWidget> WatchedWidgets() const override {
        std::vector<WatchedWidget> out;
        ForObservedWidgets([&](WidgetID id, PMIID protocol) { out.push_back({id, protocol}); });
        return out;
    }
    void SetUpWidgets(IPanelControlData* panel) override { RefreshBcStatus(panel); }
    // The radio groups see every change, while push buttons act only on the switch to the true
    // state. Button ids are looked up first in kButtons and then in kPickButtons, and the first
    // match ends the call.
    void WidgetChanged(IPanelControlData* panel, WidgetID id, const ClassID& change) override {
        UpdateRadioGroup(panel, id, change, kPenroseChoiceRadios.data(),
                         static_cast<int32>(kPenroseChoiceRadios.size()));
        UpdateRadioGroup(panel, id, change, kContainerTilingChoices, 2);
        UpdateRadioGroup(panel, id, change, kWaveChoices, 2);
        UpdateRadioGroup(panel, id, change, kRhombMotifChoices, 2);
        UpdateRadioGroup(panel, id, change, kTriangleMotifChoices, 2);
        if (change != kTrueStateMessage) return;
        for (const auto& button : kButtons)
            if (id == button.id) return Run(button.handler, button.sequence, panel);
        // A click on kTriangleMotifAcuteNoCButtonWidgetID, for example, matches row 2 and so picks
        // into pairs_[2].c.
        for (size_t i = 0; i < pairs_.size(); ++i) {
            BcPair& pair = pairs_[i];
            // The end being picked goes first and its partner second, so the C branch below passes
            // the same two points in reverse.
            if (id == kPickButtons[i].b)
                return PickBcPoint(panel, id, pair.b, pair.c, Text("Ready"), Text("NO B"), Gates());
            if (id == kPickButtons[i].c)
                return PickBcPoint(panel, id, pair.c, pair.b, Text("Ready"), Text("NO C"), Gates());
            if (id == kPickButtons[i].swap) return SwapPair(pair);
        }
    }

    // The leading :: selects the free function. Without it, this member and the others that share
    // a free function's name and arguments would call themselves for ever.
    int32 DrawVoronoiDelaunay(IPanelControlData* panel) { return ::DrawVoronoiDelaunay(panel); }
    int32 DrawPenroseTiling(IPanelControlData* panel) { return ::DrawPenroseTiling(panel); }
    // Takes the same two members as FillTilingFromContainers. Both start as kInvalidUIDRef, and
    // nothing else in this class assigns them.
    int32 AddContainers(IPanelControlData*) {
        return ::AddContainers(fDartContainer, fKiteContainer);
    }
    int32 AddTemplates(IPanelControlData*) { return ::AddTemplates(); }
    int32 FillTilingFromContainers(IPanelControlData* panel) {
        return ::FillTilingFromContainers(panel, fDartContainer, fKiteContainer);
    }
    int32 DrawCosineCurve(IPanelControlData* panel) { return ::DrawCosineCurve(panel); }
    // This and the next three exist because a kButtons row can hold only a member with the Handler
    // signature, so the fixed argument has to be bound in a method of its own.
    int32 DrawRhombus36(IPanelControlData*) { return DrawRhombusAtViewCentre(36); }
    int32 DrawRhombus72(IPanelControlData*) { return DrawRhombusAtViewCentre(72); }
    int32 DrawTriangle36(IPanelControlData*) { return DrawTriangleAtViewCentre(36); }
    int32 DrawTriangle108(IPanelControlData*) { return DrawTriangleAtViewCentre(108); }
    int32 DrawMotifsOnRhombs(IPanelControlData* panel) {
        return ::DrawMotifsOnRhombs(panel, pairs_[0], pairs_[1]);
    }
    int32 DrawMotifsOnTriangles(IPanelControlData* panel) {
        return ::DrawMotifsOnTriangles(panel, pairs_[2], pairs_[3]);
    }

private:
    // The sequence text becomes the name of the step Run opens. It need not be unique: several
    // rows share "Draw".
    struct HandlerButton {
        WidgetID id;
        Handler handler;
        const char* sequence;
    };
    // The initialiser of a static member sees only what is declared above it, so the handler
    // methods must stay ahead of this table.
    static constexpr HandlerButton kButtons[] = {
        {kVoronoiDrawButtonWidgetID, &DuvuZodDialogObserver::DrawVoronoiDelaunay, "Voronoi"},
        {kPenroseDrawButtonWidgetID, &DuvuZodDialogObserver::DrawPenroseTiling, "Penrose Tiling"},
        {kPenroseContainerAddContainersButtonWidgetID, &DuvuZodDialogObserver::AddContainers,
         "Add Containers"},
        {kPenroseContainerAddTemplatesButtonWidgetID, &DuvuZodDialogObserver::AddTemplates,
         "Add Templates"},
        {kPenroseContainerFillButtonWidgetID, &DuvuZodDialogObserver::FillTilingFromContainers,
         "Penrose Tiling"},
        {kCurveDrawButtonWidgetID, &DuvuZodDialogObserver::DrawCosineCurve, "Cosine"},
        {kCurveRhomb36ButtonWidgetID, &DuvuZodDialogObserver::DrawRhombus36, "Draw"},
        {kCurveRhomb72ButtonWidgetID, &DuvuZodDialogObserver::DrawRhombus72, "Draw"},
        {kRhombMotifDrawButtonWidgetID, &DuvuZodDialogObserver::DrawMotifsOnRhombs, "Draw"},
        {kCurveTriangle36ButtonWidgetID, &DuvuZodDialogObserver::DrawTriangle36, "Draw"},
        {kCurveTriangle108ButtonWidgetID, &DuvuZodDialogObserver::DrawTriangle108, "Draw"},
        {kTriangleMotifDrawButtonWidgetID, &DuvuZodDialogObserver::DrawMotifsOnTriangles, "Draw"},
    };

    // Single source of the watched ids and their protocols: push buttons report through the
    // boolean interface, radios through the tri-state one.
    template <class F> static void ForObservedWidgets(F f) {
        for (const auto& button : kButtons)
            f(button.id, IID_IBOOLEANCONTROLDATA);
        for (const PickButtons& pick : kPickButtons)
            for (WidgetID id : {pick.b, pick.c, pick.swap})
                f(id, IID_IBOOLEANCONTROLDATA);
        for (WidgetID id : kPenroseChoiceRadios)
            f(id, IID_ITRISTATECONTROLDATA);
        // The braced list works because all four arrays have the same type, two WidgetIDs each. A
        // group of another size needs its own loop, as kPenroseChoiceRadios has.
        for (const auto* group :
             {&kContainerTilingChoices, &kWaveChoices, &kRhombMotifChoices, &kTriangleMotifChoices})
            for (WidgetID id : *group)
                f(id, IID_ITRISTATECONTROLDATA);
    }

    // bind_front fixes this object as the receiver, which turns the member pointer into a callable
    // that takes just the panel, as PanelHandler expects.
    void Run(Handler member, const char* name, IPanelControlData* panel) {
        RunPanelHandlerInAbortableSequence(std::bind_front(member, this), Text(name), panel);
    }

    // The lambda holds the handler by reference, so it must not be kept beyond this call. The
    // handler's int32 result is passed on to the sequence runner.
    static void RunPanelHandlerInAbortableSequence(const PanelHandler& handler,
                                                   const PMString& name, IPanelControlData* panel) {
        RunInAbortableSequence([&handler, panel]() { return handler(panel); }, name);
    }

    // Refilled on each call with pointers into pairs_. They stay valid as long as this object
    // does, because pairs_ is a member array that never reallocates.
    BcGate (&Gates())[2] {
        gates_[0] = {kRhombGate, &pairs_[0], &pairs_[1]};
        gates_[1] = {kTriangleGate, &pairs_[2], &pairs_[3]};
        return gates_;
    }

    // Every opening starts from the first choice of each group and shows which
    // picked pairs still stand on one existing item.
    void RefreshBcStatus(IPanelControlData* panel) {
        SelectOnlyWidget(panel, kPenroseChoiceRadios[0], kPenroseChoiceRadios.data(),
                         static_cast<int32>(kPenroseChoiceRadios.size()));
        // For a two-button group the list starts at element 1 with a count of 1, so it holds just
        // the button that is not chosen.
        SelectOnlyWidget(panel, kContainerTilingChoices[0], &kContainerTilingChoices[1], 1);
        SelectOnlyWidget(panel, kRhombMotifChoices[0], &kRhombMotifChoices[1], 1);
        SelectOnlyWidget(panel, kTriangleMotifChoices[0], &kTriangleMotifChoices[1], 1);
        SelectOnlyWidget(panel, kWaveChoices[0], &kWaveChoices[1], 1);
        RefreshGroup(panel, 0, 1, kRhombGate);
        RefreshGroup(panel, 2, 3, kTriangleGate);
    }

    // The gate is set last because CheckEnd may clear items that PanelPointsExist then looks at. A
    // failed B check clears both ends of its pair, so the C check that follows works on the
    // cleared refs.
    void RefreshGroup(IPanelControlData* panel, size_t first, size_t second, WidgetID gate) {
        CheckEnd(panel, pairs_[first], pairs_[first].b, pairs_[first].c, kPickButtons[first].b,
                 "NO B");
        CheckEnd(panel, pairs_[second], pairs_[second].b, pairs_[second].c, kPickButtons[second].b,
                 "NO B");
        CheckEnd(panel, pairs_[first], pairs_[first].c, pairs_[first].b, kPickButtons[first].c,
                 "NO C");
        CheckEnd(panel, pairs_[second], pairs_[second].c, pairs_[second].b, kPickButtons[second].c,
                 "NO C");
        SetWidgetEnabled(panel, gate, PanelPointsExist(pairs_[first], pairs_[second]));
    }

    // An end is ready only if its item still exists and the other end lies on that same item. The
    // references end and other point into pair, so they must not be read for the old item once
    // pair has been cleared.
    static void CheckEnd(IPanelControlData* panel, BcPair& pair, const BcPoint& end,
                         const BcPoint& other, WidgetID button, const char* failure) {
        if (ItemExists(end.item) && SameItem(end.item, other.item)) {
            SetWidgetText(panel, button, Text("Ready"));
            return;
        }
        // Both ends are dropped together, since a pair with one valid end cannot be used. The
        // stored point and index are left as they were.
        pair.b.item = kInvalidUIDRef;
        pair.c.item = kInvalidUIDRef;
        SetWidgetText(panel, button, Text(failure));
    }

    // The items are not exchanged: a pair that passes CheckEnd has the same item at both ends. For
    // the same reason the button labels need no refresh.
    static void SwapPair(BcPair& pair) {
        std::swap(pair.b.point, pair.c.point);
        std::swap(pair.b.index, pair.c.index);
    }

    UIDRef fDartContainer = kInvalidUIDRef;
    UIDRef fKiteContainer = kInvalidUIDRef;
    // Indexes 0 and 1 are the rhomb panel's pairs, 2 and 3 the triangle panel's. Gates,
    // RefreshGroup and the two motif handlers rely on this order.
    std::array<BcPair, 4> pairs_{};
    BcGate gates_[2]{};
};

// Ties the class to its implementation ID, through which the host creates it.
CREATE_PMINTERFACE(DuvuZodDialogObserver, kDuvuZodDialogObserverImpl);
