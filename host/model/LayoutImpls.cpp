// The document's structure: spread and layer lists, spreads, pages, view and selection.

#include "host/command/ISubject.h"
#include "host/model/GeometryUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/ModelStream.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/Boss.h"
#include "host/object/IDataBase.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"

#include <cmath>
#include <limits>

using namespace qhost::model;

// An index below 0 or past the end appends: with three spreads, -1 and 7 both become 3.
void ISpreadList::Insert(UID spread, int32 index) {
    PreDirty();
    if (index < 0 || index > spreads_.Length()) index = spreads_.Length();
    spreads_.Insert(index, spread);
}

void ISpreadList::Remove(UID spread) {
    const int32 at = spreads_.Location(spread);
    // A spread that is not listed returns before PreDirty, so the list is left alone.
    if (at < 0) return;
    PreDirty();
    spreads_.Remove(at);
}

void ISpreadList::ReadWrite(IPMStream* s, ImplementationID) {
    XferUIDs(s, spreads_);
}

// Follows the same index rule as the spread list. The active layer stays as it was.
void ILayerList::Insert(UID layer, int32 index) {
    PreDirty();
    if (index < 0 || index > layers_.Length()) index = layers_.Length();
    layers_.Insert(index, layer);
}

void ILayerList::ReadWrite(IPMStream* s, ImplementationID) {
    // The layers come first and the active layer second, in reading as in writing; this order is
    // the stored layout.
    XferUIDs(s, layers_);
    XferUID(s, active_);
}

namespace {
// Visits pages in document order, spread by spread. When f returns false the whole walk ends, not
// just the current spread. The IPageList methods are built on this and keep no page table, so
// their answers follow the spreads as they are now.
template <class F> void ForEachPage(const IPMUnknown* doc, F f) {
    InterfacePtr<ISpreadList> spreads(doc, IID_ISPREADLIST);
    IDataBase* db = ::GetDataBase(doc);
    if (!spreads || !db) return;
    for (UID spreadUID : spreads->GetSpreads()) {
        InterfacePtr<ISpread> spread(db, spreadUID, IID_ISPREAD);
        if (!spread) continue;
        for (int32 i = 0; i < spread->GetNumPages(); ++i)
            if (!f(spread->GetNthPageUID(i))) return;
    }
}
} // namespace

int32 IPageList::GetPageCount() const {
    int32 n = 0;
    ForEachPage(this, [&](UID) {
        ++n;
        return true;
    });
    return n;
}

// With spreads of 1, 2 and 2 pages, index 3 is the first page of the third spread. A negative or
// too large index matches no page and leaves `found` at its default.
UID IPageList::GetNthPageUID(int32 index) const {
    UID found;
    int32 n = 0;
    ForEachPage(this, [&](UID page) {
        if (n++ == index) {
            found = page;
            return false;
        }
        return true;
    });
    return found;
}

// Gives the index that GetNthPageUID takes, or -1 for a page that is in none of the listed
// spreads.
int32 IPageList::GetPageIndex(UID page) const {
    int32 n = 0, found = -1;
    ForEachPage(this, [&](UID p) {
        if (p == page) {
            found = n;
            return false;
        }
        ++n;
        return true;
    });
    return found;
}

// ISpread

UID ISpread::GetPagesLayerUID() const {
    // Pages are the children of one marked layer of the spread. The page accessors below go
    // through this lookup, and without such a layer they report 0 pages, kInvalidUID or -1.
    InterfacePtr<IHierarchy> h(this, IID_IHIERARCHY);
    IDataBase* db = ::GetDataBase(this);
    if (!h || !db) return kInvalidUID;
    for (UID child : h->GetChildren()) {
        InterfacePtr<ISpreadLayer> layer(db, child, IID_ISPREADLAYER);
        if (layer && layer->IsPagesLayer()) return child;
    }
    return kInvalidUID;
}

int32 ISpread::GetNumPages() const {
    InterfacePtr<IHierarchy> pages(::GetDataBase(this), GetPagesLayerUID(), IID_IHIERARCHY);
    return pages ? pages->GetChildCount() : 0;
}

UID ISpread::GetNthPageUID(int32 i) const {
    InterfacePtr<IHierarchy> pages(::GetDataBase(this), GetPagesLayerUID(), IID_IHIERARCHY);
    return pages ? pages->GetChildUID(i) : kInvalidUID;
}

int32 ISpread::GetPageIndex(UID page) const {
    InterfacePtr<IHierarchy> pages(::GetDataBase(this), GetPagesLayerUID(), IID_IHIERARCHY);
    return pages ? pages->GetChildIndex(page) : -1;
}

UID ISpread::QueryLayer(UID documentLayer) const {
    InterfacePtr<IHierarchy> h(this, IID_IHIERARCHY);
    IDataBase* db = ::GetDataBase(this);
    // An invalid UID is refused first, as it could otherwise match a spread layer that has no
    // document layer set.
    if (!h || !db || !documentLayer.IsValid()) return kInvalidUID;
    for (UID child : h->GetChildren()) {
        InterfacePtr<ISpreadLayer> layer(db, child, IID_ISPREADLAYER);
        if (layer && layer->GetDocLayerUID() == documentLayer) return child;
    }
    return kInvalidUID;
}

// The result is in spread coordinates, without the spread's own transform; GetPasteboardLine adds
// that itself.
PMRect ISpread::GetPagesBounds() const {
    IDataBase* db = ::GetDataBase(this);
    PMRect box;
    for (int32 i = 0; i < GetNumPages(); ++i) {
        InterfacePtr<IGeometry> g(db, GetNthPageUID(i), IID_IGEOMETRY);
        if (!g) continue;
        const PMRect r = g->GetBoundingBox(InnerToSpreadMatrix(g.get()));
        // Page 0 replaces the default rectangle instead of joining it. Pages spanning 0..600 and
        // 600..1200 give 0..1200.
        box = i == 0 ? r : box.Union(r);
    }
    return box;
}

// An item belongs to a page when its bounding box intersects the page, so one that crosses two
// pages is reported for both. An item that touches no page belongs to the page with the nearest
// centre and is added on request. Results are appended to what the list already holds, and a page
// index out of range adds nothing.
void ISpread::GetItemsOnPage(int32 pageIndex, UIDList* items, bool16 includePage,
                             bool16 includePasteboard, bool16 topLevelOnly) const {
    IDataBase* db = ::GetDataBase(this);
    if (!items || !db || pageIndex < 0 || pageIndex >= GetNumPages()) return;
    std::vector<PMRect> pages;
    for (int32 i = 0; i < GetNumPages(); ++i) {
        InterfacePtr<IGeometry> g(db, GetNthPageUID(i), IID_IGEOMETRY);
        // A page without geometry still gets an entry, so that positions in this vector stay equal
        // to page indexes.
        pages.push_back(g ? g->GetBoundingBox(InnerToSpreadMatrix(g.get())) : PMRect());
    }
    if (includePage) items->Append(UIDRef(db, GetNthPageUID(pageIndex)));
    auto nearestPage = [&](const PMPoint& c) {
        int32 best = 0;
        PMReal bestDistance = std::numeric_limits<PMReal>::max();
        for (int32 i = 0; i < static_cast<int32>(pages.size()); ++i) {
            const PMPoint d = pages[static_cast<size_t>(i)].GetCenter() - c;
            const PMReal distance = std::hypot(d.X(), d.Y());
            // The strict comparison gives a tie to the lower index: with centres at x = 300 and
            // 900, an item centred at 600 on the same height goes to page 0.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        return best;
    };
    // A std::function, because the lambda has to call itself by name. Descendants follow their
    // parent and are added without a position test of their own.
    std::function<void(UID)> addWithDescendants = [&](UID uid) {
        items->Append(UIDRef(db, uid));
        if (topLevelOnly) return;
        InterfacePtr<IHierarchy> h(db, uid, IID_IHIERARCHY);
        if (h)
            for (UID child : h->GetChildren())
                addWithDescendants(child);
    };
    InterfacePtr<IHierarchy> h(this, IID_IHIERARCHY);
    for (UID layerUID : h->GetChildren()) {
        InterfacePtr<ISpreadLayer> layer(db, layerUID, IID_ISPREADLAYER);
        InterfacePtr<IHierarchy> layerH(db, layerUID, IID_IHIERARCHY);
        if (!layer || layer->IsPagesLayer() || !layerH) continue;
        for (UID item : layerH->GetChildren()) {
            InterfacePtr<IGeometry> g(db, item, IID_IGEOMETRY);
            // Guides have no IGeometry and drop out here.
            if (!g) continue;
            const PMRect r = g->GetBoundingBox(InnerToSpreadMatrix(g.get()));
            bool touchesAny = false;
            for (const auto& page : pages)
                touchesAny = touchesAny || page.Intersects(r);
            const bool onThisPage = pages[static_cast<size_t>(pageIndex)].Intersects(r);
            // touchesAny looks at the other pages too, so an item lying on a neighbouring page
            // does not count as a pasteboard item of this one.
            if (onThisPage ||
                (includePasteboard && !touchesAny && nearestPage(r.GetCenter()) == pageIndex))
                addWithDescendants(item);
        }
    }
}

void ISpreadLayer::ReadWrite(IPMStream* s, ImplementationID) {
    XferUID(s, docLayer_);
}

// Name, visibility and lock are stored in this order, which reading relies on as well.
void IDocumentLayer::ReadWrite(IPMStream* s, ImplementationID) {
    XferString(s, name_);
    s->XferBool(visible_);
    s->XferBool(locked_);
}

void IPage::ReadWrite(IPMStream* s, ImplementationID) {
    XferUID(s, master_);
}

// Selection

UIDList ILayoutSelection::GetItems() const {
    IDataBase* db = ::GetDataBase(this);
    UIDList out(db);
    // Stored UIDs may outlive their objects, so those no longer in the database are left out on
    // reading; items_ itself is not pruned.
    for (UID uid : items_)
        if (db && db->IsValidUID(uid)) out.Append(uid);
    return out;
}

UIDRef ILayoutSelection::GetKeyItem() const {
    IDataBase* db = ::GetDataBase(this);
    // The key counts just while it exists and is still selected. This is tested here because an
    // item can be deleted without a call to Deselect.
    if (!db || !key_.IsValid() || !db->IsValidUID(key_) || items_.Location(key_) < 0)
        return kInvalidUIDRef;
    return UIDRef(db, key_);
}

namespace {
// Panels that show what is selected follow it through the document's subject.
void NotifySelectionChanged(const ILayoutSelection* selection) {
    InterfacePtr<ISubject> subject(selection, IID_ISUBJECT);
    if (subject) subject->Change(kLayoutSelectionChangedMessage, IID_ILAYOUTSELECTION);
}
} // namespace

void ILayoutSelection::Select(const UIDList& items, UID keyItem) {
    items_.clear();
    // Duplicates are dropped and the first occurrence keeps its place.
    for (UID uid : items)
        if (items_.Location(uid) < 0) items_.push_back(uid);
    // A key outside the new selection is cleared. The notice goes out after both fields are set,
    // so observers see a matching pair.
    key_ = items_.Location(keyItem) >= 0 ? keyItem : kInvalidUID;
    NotifySelectionChanged(this);
}

void ILayoutSelection::Add(UID item) {
    if (items_.Location(item) < 0) items_.push_back(item);
    NotifySelectionChanged(this);
}

void ILayoutSelection::Deselect(UID item) {
    if (int32 at = items_.Location(item); at >= 0) items_.Remove(at);
    // Dropping the key item ends its role as key; no other item takes over.
    if (key_ == item) key_ = kInvalidUID;
    NotifySelectionChanged(this);
}

void ILayoutSelection::DeselectAll() {
    items_.clear();
    key_ = kInvalidUID;
    NotifySelectionChanged(this);
}

bool16 ILayoutSelection::CanSetKeyItem(const UIDRef& item) const {
    // GetItems counts existing objects, so two stored UIDs of which one has been deleted are not
    // enough for a key item.
    return item.GetDataBase() == ::GetDataBase(this) && GetItems().Length() >= 2 &&
           GetItems().Location(item.GetUID()) >= 0;
}

ErrorCode ILayoutSelection::SetKeyItem(const UIDRef& item) {
    if (!CanSetKeyItem(item)) return kInvalidParameterError;
    key_ = item.GetUID();
    return kSuccess;
}

HOST_PERSISTENT_IMPLEMENTATION(ISpreadList, kSpreadListImpl);
HOST_PERSISTENT_IMPLEMENTATION(IMasterSpreadList, kMasterSpreadListImpl);
HOST_PERSISTENT_IMPLEMENTATION(ILayerList, kLayerListImpl);
// The page list and the spread work out their answers here from the spread list and the hierarchy,
// with no ReadWrite of their own, hence the registration without persistence.
HOST_IMPLEMENTATION(IPageList, kPageListImpl);
HOST_IMPLEMENTATION(ISpread, kSpreadImpl);
HOST_PERSISTENT_IMPLEMENTATION(ISpreadLayer, kSpreadLayerImpl);
HOST_PERSISTENT_IMPLEMENTATION(IDocumentLayer, kDocumentLayerImpl);
HOST_PERSISTENT_IMPLEMENTATION(IPage, kPageImpl);
HOST_IMPLEMENTATION(ILayoutView, kLayoutViewImpl);
HOST_IMPLEMENTATION(ILayoutSelection, kLayoutSelectionImpl);
