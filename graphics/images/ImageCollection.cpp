/*
 * Gathers the image items a conversion run can work on, either from the layout selection or from
 * every spread of the front document. Both routes walk the item hierarchy with a stack of UIDs and
 * put each item through the same test for class, link and stored data. The selection route guards
 * against duplicates, because one selected item can lie inside another. The document route starts
 * at the spreads and appends without that lookup.
 */
#include "graphics/images/ImageCollection.h"

#include "frame/document/FrontDocumentUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/ModelIDs.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/StoredGraphics.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"

#include <system_error>
#include <vector>

namespace {

// The error_code overload makes an unreachable path answer false instead of throwing.
bool IsRegularFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// A negative Location means the UID is not in the list yet.
void AppendOnce(UIDList& images, UID uid) {
    if (images.Location(uid) < 0) images.Append(uid);
}

// An item without a hierarchy yields no children, so the walks treat it as a leaf.
std::vector<UID> ChildrenOf(IDataBase* db, UID uid) {
    InterfacePtr<IHierarchy> hierarchy(db, uid, IID_IHIERARCHY);
    if (!hierarchy) return {};
    return std::vector<UID>(hierarchy->GetChildren().begin(), hierarchy->GetChildren().end());
}

} // namespace

std::filesystem::path LinkedFileOf(const UIDRef& image) {
    InterfacePtr<IPlacedContent> placed(image, IID_IPLACEDCONTENT);
    if (!placed || placed->GetLinkPath().empty()) return {};
    return std::filesystem::u8path(placed->GetLinkPath());
}

bool IsConvertibleImage(const UIDRef& item) {
    IDataBase* db = item.GetDataBase();
    // The class is tested first, so a frame or group is turned down before its link is looked at;
    // the walks still go on to its children.
    if (!db || db->GetClass(item.GetUID()) != kImageItemBoss) return false;
    const std::filesystem::path file = LinkedFileOf(item);
    if (file.empty() || !IsRegularFile(file)) return false; // no link, or a missing one
    InterfacePtr<IStoredGraphic> stored(item, IID_ISTOREDGRAPHIC);
    // The link alone is not enough: an image whose stored graphic is absent or holds no data is
    // left out.
    return stored && stored->HasData();
}

void CollectImagesInItem(const UIDRef& item, UIDList& images) {
    IDataBase* db = item.GetDataBase();
    if (!db) return;
    std::vector<UID> stack = {item.GetUID()};
    while (!stack.empty()) {
        const UID uid = stack.back();
        stack.pop_back();
        if (IsConvertibleImage(UIDRef(db, uid))) AppendOnce(images, uid);
        for (UID child : ChildrenOf(db, uid))
            stack.push_back(child);
    }
}

UIDList CollectSelectedImages() {
    const UIDList selected = GetSelectedItems(IID_ILAYOUTSELECTION);
    // The list is bound to the selection's database, from which the UIDs come.
    UIDList images(selected.GetDataBase());
    for (int32 i = 0; i < selected.Length(); ++i)
        CollectImagesInItem(selected.GetRef(i), images);
    return images;
}

UIDList CollectDocumentImages() {
    IDocument* doc = GetFrontDocument();
    IDataBase* db = doc ? doc->GetDocDataBase() : nullptr;
    UIDList images(db);
    InterfacePtr<ISpreadList> spreads(doc, IID_ISPREADLIST);
    if (!db || !spreads) return images;
    for (UID spread : spreads->GetSpreads()) {
        // Children are pushed last first, so that the walk meets them in order.
        std::vector<UID> stack = {spread};
        while (!stack.empty()) {
            const UID uid = stack.back();
            stack.pop_back();
            // An item has one parent: the walk meets each item once.
            if (IsConvertibleImage(UIDRef(db, uid))) images.Append(uid);
            const std::vector<UID> children = ChildrenOf(db, uid);
            // With children A, B, C the stack receives C, B, A; A is popped next, and A's own
            // children come before B.
            stack.insert(stack.end(), children.rbegin(), children.rend());
        }
    }
    return images;
}
