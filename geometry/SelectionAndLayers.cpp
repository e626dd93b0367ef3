/*
 * Reads the selection, the active layer and an item's parent from the document model. The layer
 * and parent lookups answer kInvalidUIDRef when a step on the way fails.
 */
#include "geometry/SelectionAndLayers.h"

#include "frame/document/FrontDocumentUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"

void GetSelectionWithoutKeyItem(UIDList& items, UIDRef& key) {
    UIDList selected(items.GetDataBase());
    key = GetSelectionKeyItem(&selected);
    if (!key.IsValid()) {
        key = kInvalidUIDRef;
        // With no key item nothing is appended, even if other items are selected.
        return;
    }
    for (int32 i = 0; i < selected.Length(); ++i) {
        const UIDRef item = selected.GetRef(i);
        // A UID identifies an item only within its database, so both parts must match before the
        // key is skipped.
        if (item.GetUID() == key.GetUID() && item.GetDataBase() == key.GetDataBase()) continue;
        items.Append(item);
    }
}

UIDRef GetActiveLayer(IDocument* document) {
    if (!document) return kInvalidUIDRef;
    IDataBase* db = document->GetDocDataBase();
    InterfacePtr<ILayerList> layers(db, db ? db->GetRootUID() : kInvalidUID, IID_ILAYERLIST);
    if (!layers || !layers->GetActiveLayerUID().IsValid()) return kInvalidUIDRef;
    return UIDRef(db, layers->GetActiveLayerUID());
}

UIDRef GetParentRef(const UIDRef& item) {
    if (!item.GetDataBase()) return kInvalidUIDRef;
    InterfacePtr<IHierarchy> hierarchy(item, IID_IHIERARCHY);
    if (!hierarchy) return kInvalidUIDRef;
    return UIDRef(item.GetDataBase(), hierarchy->GetParentUID());
}
