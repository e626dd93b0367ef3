/*
 * Copies remembered items that take part in bindings to the spread in view and rebuilds the
 * bindings among the copies. CopyBoundItems works in two passes: the first makes the copies and
 * maps each old UID to its new one, the second translates the links through that map. The passes
 * cannot be merged, since an item may refer to one that is copied later.
 */
#include "items/binding/CopyBoundItems.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemGeometry.h"
#include "geometry/GeometryServices.h"
#include "host/command/CmdUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/ModelCommands.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"

#include <vector>

namespace {

// Goes by way of the spread layer, which belongs to one spread, to the document layer, which has a
// part on each spread and so can be looked up on another one.
UIDRef DocumentLayerOf(const UIDRef& item) {
    InterfacePtr<IHierarchy> hierarchy(item, IID_IHIERARCHY);
    if (!hierarchy) return kInvalidUIDRef;
    InterfacePtr<ISpreadLayer> layer(item.GetDataBase(), hierarchy->GetSpreadLayerUID(),
                                     IID_ISPREADLAYER);
    if (!layer || !layer->GetDocLayerUID().IsValid()) return kInvalidUIDRef;
    return UIDRef(item.GetDataBase(), layer->GetDocLayerUID());
}

// Copies onto that document layer's part of the spread under the view's centre.
[[nodiscard]] ErrorCode CopyOntoViewSpread(const UIDRef& item, const UIDRef& documentLayer,
                                           UIDRef* newItem) {
    if (!documentLayer.IsValid()) return kFailure;
    const UIDRef parent = GetSpreadLayerAtPoint(GetFrontViewBounds().GetCenter(), documentLayer);
    if (!parent.IsValid()) return kFailure;
    CopyCmd copy;
    copy.Data().items = UIDList(item);
    copy.Data().parent = parent;
    const ErrorCode result = CmdUtils::ProcessCommand(&copy);
    if (result != kSuccess) return result;
    // A command that succeeds without yielding an item counts as a failure, so on success there is
    // a first item to return.
    if (copy.GetItemList().IsEmpty()) return kFailure;
    if (newItem) *newItem = copy.GetItemList().GetRef(0);
    return kSuccess;
}

// A UID that was not copied has no entry and gives the invalid reference, which is how links out
// of the copied set are dropped.
UIDRef MappedOrInvalid(IDataBase* db, UID uid, const IBindObjectData::UIDMap& map) {
    const auto it = map.find(uid.Get());
    return it != map.end() ? UIDRef(db, UID(it->second)) : kInvalidUIDRef;
}

// The links of a source item, with UIDs that still belong to the source document and mean nothing
// in the other one until they are mapped.
struct Recorded {
    UIDList boundItems;
    UID keyItem;
    WideString expression;
};

} // namespace

[[nodiscard]] ErrorCode CopyItemToViewSpread(const UIDRef& item, UIDRef* newItem) {
    return CopyOntoViewSpread(item, DocumentLayerOf(item), newItem);
}

[[nodiscard]] ErrorCode CopyItemToFrontDocument(const UIDRef& item, UIDRef* newItem) {
    return CopyOntoViewSpread(item, GetActiveLayer(GetFrontDocument()), newItem);
}

// Translates the links the copy already holds. With items 10 and 11 copied to 20 and 21, a copy
// that lists 11 now lists 21, and one whose master is 10 now follows 20; an entry for an uncopied
// item 12 disappears.
void RemapCopiedBinding(const UIDRef& copy, const IBindObjectData::UIDMap& map) {
    InterfacePtr<IBindObjectData> data(copy, IID_IBINDOBJECTDATA);
    if (!data) return;
    const UIDList former = data->GetBoundItems();
    IDataBase* db = former.GetDataBase();
    data->SetMaster(MappedOrInvalid(db, data->GetMaster().GetUID(), map));
    if (former.IsEmpty()) return;
    data->ClearBoundItems();
    for (UID uid : former)
        if (const UIDRef mapped = MappedOrInvalid(db, uid, map); mapped.IsValid())
            data->AddBoundItem(mapped);
}

void ApplyRecordedBinding(const UIDRef& copy, const UIDList& boundItems, UID keyItem,
                          const WideString& expression, const IBindObjectData::UIDMap& map) {
    // Unlike RemapCopiedBinding, this takes the old links from the arguments and reads nothing
    // from the copy, whose own list is replaced.
    InterfacePtr<IBindObjectData> data(copy, IID_IBINDOBJECTDATA);
    if (!data) return;
    IDataBase* db = copy.GetDataBase();
    data->SetMaster(MappedOrInvalid(db, keyItem, map));
    data->ClearBoundItems();
    for (UID uid : boundItems)
        if (const UIDRef mapped = MappedOrInvalid(db, uid, map); mapped.IsValid())
            data->AddBoundItem(mapped);
    data->SetExpression(expression);
}

int32 CopyBoundItems(const UIDList& remembered) {
    if (remembered.IsEmpty()) return kSuccess;
    IDataBase* source = remembered.GetDataBase();
    IDocument* front = GetFrontDocument();
    const bool sameDocument = front && source == front->GetDocDataBase();
    IBindObjectData::UIDMap map;
    std::vector<UIDRef> copies;
    std::vector<Recorded> recorded;
    for (int32 i = 0; i < remembered.Length(); ++i) {
        const UIDRef item = remembered.GetRef(i);
        InterfacePtr<IBindObjectData> data(item, IID_IBINDOBJECTDATA);
        if (!data) continue;
        // An item with neither a key item nor bound items has no links to rebuild and is not
        // copied.
        if (!data->GetMaster().IsValid() && data->GetBoundItems().IsEmpty()) continue;
        UIDRef copy;
        const ErrorCode made =
            sameDocument ? CopyItemToViewSpread(item, &copy) : CopyItemToFrontDocument(item, &copy);
        // The first failure ends the run before any link is translated; copies made up to then are
        // not removed here.
        if (made != kSuccess) return kFailure;
        // If a UID is remembered twice, emplace keeps the first pair, so links lead to the first
        // copy.
        map.emplace(item.GetUID().Get(), copy.GetUID().Get());
        copies.push_back(copy);
        if (sameDocument) {
            InterfacePtr<IBindObjectData> copied(copy, IID_IBINDOBJECTDATA);
            if (!copied) continue;
            copied->AddBoundItems(data->GetBoundItems());
            copied->SetMaster(data->GetMaster());
            copied->SetExpression(data->GetExpression());
        } else {
            // Filled in step with copies in this branch, so that index i means the same item in
            // both below.
            recorded.push_back(
                {data->GetBoundItems(), data->GetMaster().GetUID(), data->GetExpression()});
        }
    }
    for (size_t i = 0; i < copies.size(); ++i) {
        if (sameDocument)
            RemapCopiedBinding(copies[i], map);
        else
            ApplyRecordedBinding(copies[i], recorded[i].boundItems, recorded[i].keyItem,
                                 recorded[i].expression, map);
    }
    return kSuccess;
}
