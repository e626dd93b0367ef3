// Dropping tool-visibility rows onto the list: the selected tools move, names
// and flags together, before the row they were dropped on (or after it, or to
// the end), and the new order is stored at once.

#include "frame/FrameIDs.h"
#include "frame/IMenuSetData.h"
#include "frame/MenuFeatures.h"
#include "frame/ui/nodes/SetMenuNodeID.h"
#include "frame/ui/toolvisibility/ToolVisibility.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"
#include "host/ui/DragDrop.h"
#include "host/ui/Widgets.h"
#include "plugin/ImplementationList.h"

// CouldAcceptTypes judges the drag and remembers the flavour, ProcessDragDropCommand checks again
// and internalizes the drag, and Reorder changes the stored list.
class SetMenuDragDropTarget : public CTreeViewDragDropTarget {
public:
    DragDrop::TargetResponse CouldAcceptTypes(DataObjectIterator* data,
                                              const IDragDropSource* source,
                                              const IDragDropController*) const override {
        if (!data) return DragDrop::kWontAcceptTargetResponse;
        const auto response = data->FlavorExistsWithPriorityInAllObjects(kListItemsDragDropFlavor);
        // Only rows of this very list may be dropped here: a drag from another
        // list would reorder this one by that list's selection.
        if (response == DragDrop::kWontAcceptTargetResponse || !IsOwnRow(source))
            return DragDrop::kWontAcceptTargetResponse;
        // Reached only for an accepted drag; ProcessDragDropCommand compares against this value.
        accepted_ = kListItemsDragDropFlavor;
        return response;
    }

    [[nodiscard]] ErrorCode ProcessDragDropCommand(IDragDropController* controller,
                                                   DragDrop::eCommandType) override {
        // The source is tested again because the remembered flavour comes from an earlier call.
        // InternalizeDrag runs last, only once the cheaper tests have passed.
        if (accepted_ != kListItemsDragDropFlavor || !controller ||
            !IsOwnRow(controller->GetDragSource()) ||
            controller->InternalizeDrag(kListItemsDragDropFlavor, kListItemsDragDropFlavor) !=
                kSuccess)
            return kSuccess;
        InterfacePtr<IDataExchangeHandler> handler(
            controller->QueryHandler(kListItemsDragDropFlavor));
        // Each path returns kSuccess, so a drop that is turned down leaves the list as it was and
        // reports no error.
        if (!handler) return kSuccess;
        Reorder();
        return kSuccess;
    }

private:
    // Climbs from the dragged row to the tree manager above it and compares that object with the
    // one this target sits on. A row without a parent or tree manager counts as foreign.
    bool IsOwnRow(const IDragDropSource* source) const {
        InterfacePtr<IWidgetParent> parent(source, IID_IWIDGETPARENT);
        InterfacePtr<ITreeViewMgr> list(
            parent ? static_cast<ITreeViewMgr*>(parent->QueryParentFor(IID_ITREEVIEWMGR))
                   : nullptr);
        return list && list->GetBoss() == GetBoss();
    }

    void Reorder() {
        InterfacePtr<ITreeViewController> list(this, IID_ITREEVIEWCONTROLLER);
        NodeIDList selected;
        if (list) list->GetSelectedItems(selected);
        InterfacePtr<IMenuSetData> data(GetExecutionContextSession(), UseDefaultIID);
        if (!data) return;
        const WideString flags = data->GetFlags();
        // With five flags, a selection of five rows stops here and nothing is stored; an empty
        // flag string stops every drop.
        if (selected.Length() >= flags.CharCount()) return;
        const K2Vector<WideString> names = SplitToWideStrings(data->GetNames(), U',');
        const int32 n = names.Length();

        std::vector<int32> moved;
        for (const NodeID& node : selected)
            if (const auto* tool = NodeCast<SetMenuNodeID>(node)) {
                // The index is used as a position in both the names and the flags. A tool that is
                // not found gives a negative index and stays where it is.
                const int32 index = FindMenuFeatureIndex(tool->GetName());
                if (index >= 0) moved.push_back(index);
            }

        // The end of the list is the default, kept when there is no drop row, when it is not a
        // tool row, or when its tool is not found.
        int32 insertion = n;
        NodeID dropRow;
        int32 position = 0;
        if (GetDropTarget(dropRow, position))
            if (const auto* tool = NodeCast<SetMenuNodeID>(dropRow)) {
                const int32 t = FindMenuFeatureIndex(tool->GetName());
                // A negative position means after the drop row: for row 2 it gives 3, otherwise 2.
                // After the last row this equals n, the end.
                if (t >= 0) insertion = position < 0 ? t + 1 : t;
            }

        // Both strings are rebuilt in one pass, so each flag stays with its name; store both or
        // neither.
        const auto [newFlags, newNames] = ReorderToolList(flags, names, moved, insertion);
        data->SetFlags(newFlags);
        data->SetNames(newNames);

        if (InterfacePtr<IStringListData> shown(this, IID_ISTRINGLISTDATA); shown) {
            // SetMenuTreeViewAdapter builds the rows from this string list, so it must hold the
            // new order before the tree refreshes.
            shown->SetStringList(SplitToPMStrings(newNames));
            InterfacePtr<ITreeViewMgr> tree(this, IID_ITREEVIEWMGR);
            if (tree) tree->Refresh(kTrue);
        }
    }

    // Mutable because the const CouldAcceptTypes has to leave it for the drop.
    mutable PMFlavor accepted_ = 0;
};

CREATE_PMINTERFACE(SetMenuDragDropTarget, kSetMenuDragDropTargetImpl);
