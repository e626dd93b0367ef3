// The geometric drawing dialog's observer: keeps its radio groups exclusive,
// shows the state of the picked template points, swaps them, and runs each
// drawing button's command as one named step that is rolled back on failure.

#include "frame/CommandSequenceRunner.h"
#include "frame/ImplementationList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/ui/WidgetUtils.h"
#include "geometry/DrawingSwatches.h"
#include "geometry/PenroseTilingCommand.h"
#include "geometry/VoronoiDelaunayDrawing.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Widgets.h"

#include <array>
#include <functional>
#include <utility>

namespace {

constexpr WidgetID W(uint32 n) {
    return WidgetID(kQuorvanePrefix + n);
}

PMString Text(const char* s) {
    return PMString(s, PMString::kDontTranslateDuringCall);
}

const WidgetID kPenroseChoices[] = {W(822), W(823), W(824), W(825), W(826),
                                    W(827), W(828), W(829), W(830), W(831)};
const WidgetID kContainerChoices[] = {W(842), W(843)};
const WidgetID kWaveChoices[] = {W(893), W(894)};
const WidgetID kFirstTemplateChoices[] = {W(871), W(872)};
const WidgetID kSecondTemplateChoices[] = {W(887), W(888)};

// The drawing buttons of the commands built here.
const WidgetID kVoronoiButton = W(805);
const WidgetID kPenroseButton = W(815);

// One end of a pick pair: the item the anchor was picked on, the anchor on
// the pasteboard and where it lies in the item's paths.
struct BcPick {
    UIDRef item = kInvalidUIDRef;
    PMPoint point{0, 0};
    int32 pathIndex = 0;
    int32 pointIndex = 0;
};

struct PickPair {
    BcPick b, c;
    WidgetID bButton, cButton, swapButton;
};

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

class DuvuZodDialogObserver : public WatchingDialogObserver {
public:
    using PanelHandler = std::function<int32(IPanelControlData*)>;

protected:
    std::vector<WatchedWidget> WatchedWidgets() const override {
        std::vector<WatchedWidget> out;
        ForObservedWidgets([&](WidgetID id, PMIID protocol) { out.push_back({id, protocol}); });
        return out;
    }
    void SetUpWidgets(IPanelControlData* panel) override { RefreshBcStatus(panel); }
    void WidgetChanged(IPanelControlData* panel, WidgetID id, const ClassID& change) override {
        const bool on = change == kTrueStateMessage;
        if (on && id == kVoronoiButton)
            Run(&DuvuZodDialogObserver::DrawVoronoiDelaunay, "Voronoi", panel);
        UpdateRadioGroup(panel, id, change, kPenroseChoices, 10);
        if (on && id == kPenroseButton)
            Run(&DuvuZodDialogObserver::DrawPenroseTiling, "Penrose Tiling", panel);
        UpdateRadioGroup(panel, id, change, kContainerChoices, 2);
        UpdateRadioGroup(panel, id, change, kWaveChoices, 2);
        UpdateRadioGroup(panel, id, change, kFirstTemplateChoices, 2);
        UpdateRadioGroup(panel, id, change, kSecondTemplateChoices, 2);
        if (on)
            for (PickPair& pair : pairs_)
                if (id == pair.swapButton) SwapPair(pair);
    }

    int32 DrawVoronoiDelaunay(IPanelControlData* panel) { return ::DrawVoronoiDelaunay(panel); }
    int32 DrawPenroseTiling(IPanelControlData* panel) { return ::DrawPenroseTiling(panel); }

private:
    template <class F> static void ForObservedWidgets(F f) {
        f(kVoronoiButton, IID_IBOOLEANCONTROLDATA);
        f(kPenroseButton, IID_IBOOLEANCONTROLDATA);
        for (WidgetID id : kPenroseChoices)
            f(id, IID_ITRISTATECONTROLDATA);
        for (const auto* group :
             {&kContainerChoices, &kWaveChoices, &kFirstTemplateChoices, &kSecondTemplateChoices})
            for (WidgetID id : *group)
                f(id, IID_ITRISTATECONTROLDATA);
        for (WidgetID id : {W(896), W(897), W(898), W(899)})
            f(id, IID_IBOOLEANCONTROLDATA);
    }

    void Run(int32 (DuvuZodDialogObserver::*member)(IPanelControlData*), const char* name,
             IPanelControlData* panel) {
        RunPanelHandlerInAbortableSequence(std::bind_front(member, this), Text(name), panel);
    }

    static void RunPanelHandlerInAbortableSequence(const PanelHandler& handler,
                                                   const PMString& name, IPanelControlData* panel) {
        RunInAbortableSequence([&handler, panel]() { return handler(panel); }, name);
    }

    // Every opening starts from the first choice of each group and shows which
    // picked pairs still stand on one existing item.
    void RefreshBcStatus(IPanelControlData* panel) {
        SelectOnlyWidget(panel, kPenroseChoices[0], kPenroseChoices, 10);
        SelectOnlyWidget(panel, W(842), &kContainerChoices[1], 1);
        SelectOnlyWidget(panel, W(871), &kFirstTemplateChoices[1], 1);
        SelectOnlyWidget(panel, W(887), &kSecondTemplateChoices[1], 1);
        SelectOnlyWidget(panel, W(893), &kWaveChoices[1], 1);
        RefreshGroup(panel, pairs_[0], pairs_[1], W(868));
        RefreshGroup(panel, pairs_[2], pairs_[3], W(886));
    }

    static void RefreshGroup(IPanelControlData* panel, PickPair& first, PickPair& second,
                             WidgetID groupWidget) {
        CheckEnd(panel, first, first.b, first.c, first.bButton, "NO B");
        CheckEnd(panel, second, second.b, second.c, second.bButton, "NO B");
        CheckEnd(panel, first, first.c, first.b, first.cButton, "NO C");
        CheckEnd(panel, second, second.c, second.b, second.cButton, "NO C");
        SetWidgetEnabled(panel, groupWidget, GroupPicked(first, second));
    }

    static void CheckEnd(IPanelControlData* panel, PickPair& pair, const BcPick& end,
                         const BcPick& other, WidgetID button, const char* failure) {
        if (ItemExists(end.item) && SameItem(end.item, other.item)) {
            SetWidgetText(panel, button, Text("Ready"));
            return;
        }
        pair.b.item = kInvalidUIDRef;
        pair.c.item = kInvalidUIDRef;
        SetWidgetText(panel, button, Text(failure));
    }

    static bool GroupPicked(const PickPair& first, const PickPair& second) {
        return ItemExists(first.b.item) && ItemExists(first.c.item) && ItemExists(second.b.item) &&
               ItemExists(second.c.item);
    }

    static void SwapPair(PickPair& pair) {
        std::swap(pair.b.point, pair.c.point);
        std::swap(pair.b.pathIndex, pair.c.pathIndex);
        std::swap(pair.b.pointIndex, pair.c.pointIndex);
    }

    std::array<PickPair, 4> pairs_{{
        {{}, {}, W(866), W(867), W(897)},
        {{}, {}, W(869), W(870), W(896)},
        {{}, {}, W(882), W(883), W(898)},
        {{}, {}, W(881), W(885), W(899)},
    }};
};

CREATE_PMINTERFACE(DuvuZodDialogObserver, kQuorvanePrefix + 203);
