// The object-binding dialog's observer: dispatches its buttons to the
// binding operations, each change of binding data one named step.

#include "frame/CommandSequenceRunner.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/ui/WidgetUtils.h"
#include "host/model/ModelIDs.h"
#include "host/object/InterfacePtr.h"
#include "items/binding/BindDialogIDs.h"
#include "items/binding/BindObjectDialog.h"
#include "items/binding/CopyBoundItems.h"
#include "items/binding/IBindObjectData.h"
#include "plugin/ImplementationList.h"

#include "items/ItemsIDs.h"
#include <functional>
#include <tuple>

namespace {

// AutoAttach and AutoDetach both walk this list, so a button handled in Dispatch must also stand
// here or its clicks never arrive.
constexpr WidgetID kButtons[] = {kBindTakeSelected,
                                 kBindSelectCurrent,
                                 kBindToSelected,
                                 kBindUnbind,
                                 kBindClearBound,
                                 kBindApplyExpressions,
                                 kBindSelectCurrentsKey,
                                 kBindKeyAndSelection,
                                 kBindSelectKey,
                                 kBindRemember,
                                 kBindCopy};
// Update passes the length of this array as a literal 2, which must change along with it.
constexpr WidgetID kModeRadios[] = {kBindItemMode, kBindKeyMode};

// The step's answer decides its fate: zero keeps the changes as one named step, non-zero has them
// rolled back.
void RunStep(const char* name, const std::function<int32()>& step) {
    RunInAbortableSequence(step, PMString(name, PMString::kDontTranslateDuringCall));
}

} // namespace

// AutoAttach prepares the dialog and subscribes to its widgets, Update turns their messages into
// calls of Dispatch, and AutoDetach ends the same subscriptions. The fields themselves hold the
// current and key items, as UIDs; the one thing kept here between clicks is the remembered
// selection.
class BindObjectDialogObserver : public PanelListDialogObserver {
public:
    void AutoAttach() override {
        PanelListDialogObserver::AutoAttach();
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        if (!panel) return;
        if (InterfacePtr<IControlView> view(this, IID_ICONTROLVIEW); view)
            UpdateAndInvalidateView(view);
        // Done before the radios are attached below, as it may itself select key mode.
        BuildBindHelpText(panel);
        for (WidgetID id : kButtons)
            AttachWidgetObserver(panel, this, id, IID_IBOOLEANCONTROLDATA);
        // Radios report through the tri-state protocol and buttons through the boolean one;
        // AutoDetach must name the same protocol for each widget to undo this.
        for (WidgetID id : kModeRadios)
            AttachWidgetObserver(panel, this, id, IID_ITRISTATECONTROLDATA);
    }

    void AutoDetach() override {
        PanelListDialogObserver::AutoDetach();
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        if (!panel) return;
        for (WidgetID id : kButtons)
            DetachWidgetObserver(panel, this, id, IID_IBOOLEANCONTROLDATA);
        for (WidgetID id : kModeRadios)
            DetachWidgetObserver(panel, this, id, IID_ITRISTATECONTROLDATA);
    }

    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override {
        // The base class sees each message first, even those that the check below then ignores.
        PanelListDialogObserver::Update(change, subject, protocol, changedBy);
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        if (!panel || !subject) return;
        const WidgetID id = WidgetIDOf(subject);
        UpdateRadioGroup(panel, id, change, kModeRadios, 2);
        // Only a widget being switched on acts, so the radio that goes off when the other is
        // chosen starts nothing.
        if (change == kTrueStateMessage) Dispatch(panel, id);
    }

    // The reference is to the live member, so its content changes with the next kBindRemember
    // click.
    const UIDList& Remembered() const { return remembered_; }

private:
    void Dispatch(IPanelControlData* panel, WidgetID id) {
        // Branches that change binding data go through RunStep, so a refusal undoes them whole.
        // Those that only select, take, remember or switch the mode run directly and add no named
        // step.
        if (id == kBindApplyExpressions) {
            RunStep("BindObject", [&] { return StoreBindExpressions(panel); });
        } else if (id == kBindTakeSelected) {
            std::ignore = TakeSelectedItem(panel); // with no single selection the fields stay
        } else if (id == kBindSelectCurrent) {
            SelectAndTake(panel, BindItemFromField(panel, kBindCurrentUID));
        } else if (id == kBindSelectCurrentsKey) {
            SelectAndTake(panel, BindItemFromField(panel, kBindCurrentsKeyUID));
        } else if (id == kBindToSelected) {
            RunStep("Bind Object", [&] { return BindCurrentToSelected(panel); });
        } else if (id == kBindUnbind) {
            RunStep("Unbind Object", [&] { return UnbindCurrentItem(panel); });
        } else if (id == kBindClearBound) {
            RunStep("Unbind All Objects", [&] { return ClearCurrentBoundItems(panel); });
        } else if (id == kBindItemMode || id == kBindKeyMode) {
            ChooseBindMode(panel, id == kBindItemMode);
        } else if (id == kBindKeyAndSelection) {
            RunStep("Bind to Key Object", [&] { return SetKeyAndBindSelection(panel); });
        } else if (id == kBindSelectKey) {
            // The key item is only selected here; unlike the two select buttons above, this does
            // not make it the current item.
            SelectItemInLayout(BindItemFromField(panel, kBindKeyUID));
        } else if (id == kBindRemember) {
            // Replaces what was remembered before. The list holds UIDs, not the items' content, so
            // a later copy works on the items as they are by then.
            remembered_ = GetSelectedItems(IID_ILAYOUTSELECTION);
        } else if (id == kBindCopy) {
            RunStep("copyItems", [&] { return CopyBoundItems(remembered_); });
        }
    }

    static void SelectAndTake(IPanelControlData* panel, const UIDRef& item) {
        // The selection must come first, because TakeSelectedItem reads the item from it.
        SelectItemInLayout(item);
        std::ignore = TakeSelectedItem(panel); // with no single selection the fields stay
    }

    // Lives as long as this observer and is not saved; Dispatch does not clear it after a copy.
    UIDList remembered_;
};

CREATE_PMINTERFACE(BindObjectDialogObserver, kBindObjectDialogObserverImpl);
