/*
 * Records picked path parts per item in two parallel lists and judges whether they still match the
 * document's layout selection. The module adds the selection to the document boss, which is where
 * the query for the front document looks for it.
 */
#include "host/model/PathPointSelection.h"

#include "host/model/LayoutInterfaces.h"
#include "host/model/LayoutUtils.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"
#include "host/session/HostModule.h"
#include "host/session/IDocument.h"

K2Vector<PointSelector> PathSelectionList::GetComponentList(UID item) const {
    const int32 at = items_.Location(item);
    return at < 0 ? K2Vector<PointSelector>() : parts_[static_cast<size_t>(at)];
}

void PathSelectionList::Add(UID item, const PointSelector& part) {
    int32 at = items_.Location(item);
    // A new item grows both lists together, because one index must address the item and its parts.
    if (at < 0) {
        items_.Append(item);
        parts_.emplace_back();
        at = items_.Length() - 1;
    }
    K2Vector<PointSelector>& parts = parts_[static_cast<size_t>(at)];
    if (parts.Location(part) < 0) parts.push_back(part);
}

bool16 IPathPointSelection::IsStale() const {
    if (list_.IsEmpty()) return kFalse;
    InterfacePtr<ILayoutSelection> layout(this, IID_ILAYOUTSELECTION);
    if (!layout) return kTrue;
    const UIDList shown = layout->GetItems();
    const UIDList& picked = list_.GetItemList();
    // Equal lengths make picked[i] valid in the loop. Order counts too: picked 5, 9 against shown
    // 9, 5 is stale.
    if (shown.Length() != picked.Length()) return kTrue;
    for (int32 i = 0; i < shown.Length(); ++i)
        if (shown[i] != picked[i]) return kTrue;
    return kFalse;
}

IPathPointSelection* SelectionUtils::QueryActivePathPointSelection() {
    InterfacePtr<IPathPointSelection> points(LayoutUtils::GetFrontDocument(),
                                             IID_IPATHPOINTSELECTION);
    // Gives up the pointer's reference to the caller; otherwise its destructor would release it on
    // return.
    return points.forget();
}

HOST_IMPLEMENTATION(IPathPointSelection, kPathPointSelectionImpl);

namespace {
void InstallPathPointSelection(ObjectModel& model) {
    model.classes.AddIn(kDocBoss, IID_IPATHPOINTSELECTION, kPathPointSelectionImpl);
}
} // namespace

HOST_MODULE(pathpointselection, InstallPathPointSelection);
