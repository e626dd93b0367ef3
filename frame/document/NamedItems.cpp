/*
 * Finds page items of the front document by exact name. Each page's items are flattened by
 * CollectItemTree, so names deep inside groups are found too, and GetItemName supplies the text to
 * compare.
 */
#include "frame/document/NamedItems.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"

#include <algorithm>
#include <unordered_set>

// An item without the name interface reads as an empty string, so searching for an empty name also
// matches such items.
PMString GetItemName(const UIDRef& item) {
    InterfacePtr<IPageItemName> name(item, IID_IPAGEITEMNAME);
    return name ? name->GetName() : PMString("", PMString::kDontTranslateDuringCall);
}

K2Vector<K2Vector<UID>> CollectNamedItemsByPage(const PMString& name) {
    K2Vector<K2Vector<UID>> pages;
    IDocument* doc = GetFrontDocument();
    if (!doc) return pages;
    IDataBase* db = doc->GetDocDataBase();
    InterfacePtr<ISpreadList> spreads(doc, IID_ISPREADLIST);
    if (!spreads) return pages;
    for (UID spreadUID : spreads->GetSpreads()) {
        InterfacePtr<ISpread> spread(db, spreadUID, IID_ISPREAD);
        if (!spread) continue;
        for (int32 p = 0; p < spread->GetNumPages(); ++p) {
            UIDList onPage(db), tree(db);
            spread->GetItemsOnPage(p, &onPage, kFalse, kFalse, kTrue);
            CollectItemTree(onPage, tree);
            // The set drops repeats within one page only; an item listed on two pages appears in
            // both entries.
            std::unordered_set<UID> kept;
            for (UID uid : tree)
                if (GetItemName(UIDRef(db, uid)) == name) kept.insert(uid);
            K2Vector<UID> entry(kept.begin(), kept.end());
            // Set order is arbitrary, so sorting makes the result repeatable. A page without
            // matches still adds its empty entry.
            std::sort(entry.begin(), entry.end());
            pages.push_back(std::move(entry));
        }
    }
    return pages;
}
