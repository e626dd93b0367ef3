/*
 * Spreads a change to some items over everything bound to them, directly or through other bound
 * items. UpdateBoundItems gathers the dependants of each changed item with CollectBoundItems and
 * hands them in that order to EvaluateBindingAt, so a key item nearer the change is usually
 * settled before the items that follow it.
 */
#include "items/binding/BindingPropagation.h"

#include "host/object/InterfacePtr.h"
#include "items/FrameServices.h"
#include "items/binding/BindingEvaluation.h"
#include "items/binding/IBindObjectData.h"

#include <deque>
#include <unordered_map>
#include <unordered_set>

namespace {

UIDList BoundItemsOf(const UIDRef& item) {
    InterfacePtr<IBindObjectData> data(item, IID_IBINDOBJECTDATA);
    return data ? data->GetBoundItems() : UIDList();
}

} // namespace

UIDList CollectBoundItems(const UIDRef& start) {
    IDataBase* db = start.GetDataBase();
    UIDList result(db);
    if (!db) return result;
    std::deque<UID> queue;
    for (UID uid : BoundItemsOf(start))
        queue.push_back(uid);
    std::unordered_set<uint32> visited;
    while (!queue.empty()) {
        const UID uid = queue.front();
        queue.pop_front();
        // Ends cycles and drops repeats. If A lists B and C, and B lists C and A, the queue after
        // B is C, C, A: the second C is already visited and A is the start, so the result is B, C.
        if (uid == start.GetUID() || !visited.insert(uid.Get()).second) continue;
        result.Append(uid);
        for (UID next : BoundItemsOf(UIDRef(db, uid)))
            if (!visited.contains(next.Get())) queue.push_back(next);
    }
    return result;
}

// Looks at direct entries only, and an entry whose item has no binding data does not count.
bool HasBoundDependants(const UIDList& items) {
    if (!items.GetDataBase()) return false;
    for (int32 i = 0; i < items.Length(); ++i)
        if (!FilterBindableItems(BoundItemsOf(items.GetRef(i))).IsEmpty()) return true;
    return false;
}

// Each item is evaluated at most once a run, so that a cycle through several
// changed items ends; the first failure ends the run and the caller rolls
// its sequence back.
[[nodiscard]] ErrorCode UpdateBoundItems(IObserver*, const UIDList& changedItems) {
    IDataBase* db = changedItems.GetDataBase();
    if (!db) return kSuccess;
    std::unordered_set<uint32> evaluated;
    // A key item's positions are found once a run, not once per bound item.
    std::unordered_map<uint32, std::unordered_map<uint32, int32>> positions;
    // Gives the item's position N in its key item's list, or -1 if the list does not hold it.
    auto indexOf = [&](const UIDRef& key, const UIDRef& item) {
        auto it = positions.find(key.GetUID().Get());
        if (it == positions.end())
            it = positions.emplace(key.GetUID().Get(), BindableIndexes(key)).first;
        const auto found = it->second.find(item.GetUID().Get());
        return found != it->second.end() ? found->second : -1;
    };
    for (int32 i = 0; i < changedItems.Length(); ++i) {
        const UIDList dependants = CollectBoundItems(changedItems.GetRef(i));
        for (int32 k = 0; k < dependants.Length(); ++k) {
            const UIDRef item = dependants.GetRef(k);
            InterfacePtr<IBindObjectData> data(item, IID_IBINDOBJECTDATA);
            if (!data || !evaluated.insert(item.GetUID().Get()).second) continue;
            // The item is measured against its own master, which need not be the item through
            // whose list it was reached.
            const UIDRef key = data->GetMaster();
            if (EvaluateBindingAt(key, item, indexOf(key, item)) != kSuccess) return kFailure;
        }
    }
    return kSuccess;
}
