// The footnote dialog's observer: keeps the five conversions' option groups
// and style filters in step and runs the chosen conversion on OK (or the run
// button) as one undoable step "Footnotes OP", rolled back when it fails.

#include "frame/CommandSequenceRunner.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/ui/WidgetUtils.h"
#include "host/model/WorkspaceStyleTables.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Widgets.h"
#include "plugin/ImplementationList.h"
#include "styles/FootnoteDialogIDs.h"
#include "styles/StyleServices.h"

#include "frame/FrameIDs.h"
#include <array>
#include <vector>

namespace {

WidgetID W(uint32 n) {
    return FootnotesWidget(n);
}

// The radio groups whose members deselect each other.
const std::vector<std::vector<uint32>> kRadioGroups = {
    {315, 316, 317, 318, 319}, {331, 332},      {333, 334, 335}, {338, 339, 340}, {349, 350},
    {351, 352, 353},           {358, 359, 360}, {362, 363, 364}};
// Each style check box and the drop-down it enables.
constexpr std::array<std::pair<uint32, uint32>, 5> kStyleBoxes = {
    {{327, 328}, {329, 330}, {341, 342}, {345, 346}, {347, 348}}};

void InitFootnoteWidgets(IPanelControlData* panel) {
    SelectWidget(panel, W(315), kFalse);
    for (uint32 n = 316; n <= 319; ++n)
        DeselectWidget(panel, W(n), kFalse);
    EnableWidget(panel, W(320));
    for (uint32 n = 321; n <= 324; ++n)
        DisableWidget(panel, W(n));
    for (uint32 on : {332u, 333u, 338u, 350u, 351u, 358u, 362u})
        SelectWidget(panel, W(on), kFalse);
    for (uint32 off : {331u, 334u, 335u, 339u, 340u, 349u, 352u, 353u, 359u, 360u, 363u, 364u})
        DeselectWidget(panel, W(off), kFalse);
    for (const auto& [box, dropDown] : kStyleBoxes) {
        DeselectWidget(panel, W(box), kFalse);
        DisableWidget(panel, W(dropDown));
    }
    InitStyleDropDown(panel, W(328), IID_IPARASTYLETABLE, nullptr);
    InitStyleDropDown(panel, W(330), IID_ICHARSTYLETABLE, nullptr);
    InitStyleDropDown(panel, W(342), IID_ICHARSTYLETABLE, nullptr);
    InitStyleDropDown(panel, W(346), IID_IPARASTYLETABLE, nullptr);
    InitStyleDropDown(panel, W(348), IID_ICHARSTYLETABLE, nullptr);
    SelectWidget(panel, W(355), kFalse);
    for (uint32 n : {354u, 357u, 361u})
        FillStyleDropDown(panel, W(n), IID_IOBJECTSTYLETABLE, nullptr);
}

template <class F> void ForWatchedWidgets(F f) {
    for (const auto& group : kRadioGroups)
        for (uint32 n : group)
            f(W(n), IID_ITRISTATECONTROLDATA);
    for (const auto& [box, dropDown] : kStyleBoxes)
        f(W(box), IID_ITRISTATECONTROLDATA);
    f(kFootnotesRunButtonWidgetID, IID_IBOOLEANCONTROLDATA);
    f(kOKButtonWidgetID, IID_IBOOLEANCONTROLDATA);
}

void ChooseConversion(IPanelControlData* panel, uint32 chosen) {
    for (uint32 i = 0; i < 5; ++i) {
        const uint32 button = kFootnotesFirstConversionNumber + i;
        const WidgetID group = W(kFootnotesFirstGroupNumber + i);
        if (button == chosen) {
            EnableWidget(panel, group);
        } else {
            DeselectWidget(panel, W(button), kFalse);
            DisableWidget(panel, group);
        }
    }
}

} // namespace

class FootnotesDialogObserver : public WatchingDialogObserver {
protected:
    std::vector<WatchedWidget> WatchedWidgets() const override {
        std::vector<WatchedWidget> out;
        ForWatchedWidgets([&](WidgetID id, PMIID protocol) { out.push_back({id, protocol}); });
        return out;
    }
    void SetUpWidgets(IPanelControlData* panel) override { InitFootnoteWidgets(panel); }
    void WidgetChanged(IPanelControlData* panel, WidgetID id, const ClassID& change) override {
        const bool on = change == kTrueStateMessage;
        for (const auto& [box, dropDown] : kStyleBoxes)
            if (id == W(box)) {
                if (on)
                    EnableWidget(panel, W(dropDown));
                else
                    DisableWidget(panel, W(dropDown));
                return;
            }
        if (!on) return;
        if (id == kOKButtonWidgetID || id == kFootnotesRunButtonWidgetID) {
            RunInAbortableSequence([&] { return RunFootnoteConversion(this, panel); },
                                   PMString("Footnotes OP", PMString::kDontTranslateDuringCall));
            return;
        }
        for (uint32 i = 0; i < 5; ++i)
            if (id == W(kFootnotesFirstConversionNumber + i)) {
                ChooseConversion(panel, kFootnotesFirstConversionNumber + i);
                return;
            }
        for (const auto& group : kRadioGroups)
            for (uint32 n : group)
                if (id == W(n))
                    for (uint32 other : group)
                        if (other != n) DeselectWidget(panel, W(other), kFalse);
    }
};

CREATE_PMINTERFACE(FootnotesDialogObserver, kFootnotesDialogObserverImpl);
