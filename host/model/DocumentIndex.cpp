/*
 * Answers look-ups by name and by page number from maps that are refreshed on demand. Each public
 * call runs Update first, which takes the touched objects from the database and re-reads only
 * those, or everything on the first call or after an overflow. Names are corrected at once, while
 * the page list is only marked stale and rebuilt when a page or the count is asked for. Objects
 * sharing a name are all kept, and their places in the document are compared at look-up.
 */
#include "host/model/DocumentIndex.h"

#include "host/model/LayoutInterfaces.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/Boss.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"
#include "host/session/HostModule.h"
#include "host/session/IDocument.h"

#include <algorithm>

namespace {

// As deep as a walk of the spreads looks for a name.
constexpr int kMaxDepth = 66;

} // namespace

UID IDocumentIndex::FindItemByName(const std::string& name) {
    Update();
    const auto found = byName_.find(name);
    if (found == byName_.end()) return kInvalidUID;
    UID first;
    std::vector<int32> firstPlace;
    for (UID uid : found->second) {
        std::vector<int32> place = PlaceInWalk(uid);
        if (place.empty()) continue;
        // Places compare number by number, and a prefix comes first: {0, 1} (a group) precedes {0,
        // 1, 5} (an item in it), which precedes {0, 2}.
        if (!first.IsValid() || place < firstPlace) {
            first = uid;
            firstPlace = std::move(place);
        }
    }
    return first;
}

UID IDocumentIndex::GetNthPage(int32 index) {
    Update();
    // Tested after Update, which may have just set the flag.
    if (pagesStale_) RebuildPages();
    return index >= 0 && index < static_cast<int32>(pages_.size())
               ? pages_[static_cast<std::size_t>(index)]
               : kInvalidUID;
}

int32 IDocumentIndex::GetPageCount() {
    Update();
    if (pagesStale_) RebuildPages();
    return static_cast<int32>(pages_.size());
}

void IDocumentIndex::Update() {
    IDataBase* db = ::GetDataBase(this);
    if (!db) return;
    IDataBase::Touches touched = db->TakeTouched();
    if (!built_ || touched.overflowed) {
        Rebuild();
        return;
    }
    // Sorting brings repeats together, as unique drops only neighbours; an object touched many
    // times is then read once.
    std::sort(touched.uids.begin(), touched.uids.end());
    touched.uids.erase(std::unique(touched.uids.begin(), touched.uids.end()), touched.uids.end());
    for (UID uid : touched.uids) {
        // Asked of the structure as last built, so a deleted page is still recognised although
        // Learn no longer finds it. A new page is not in that set yet; Learn marks the list stale
        // for it.
        if (IsPageStructure(uid)) pagesStale_ = true;
        // The old name must go first. After a rename from "A" to "B", "A" would otherwise still
        // lead to the object, and nameOf_ would keep "A" because emplace does not overwrite. A
        // deleted object is forgotten and not learned again.
        Forget(uid);
        Learn(uid);
    }
}

void IDocumentIndex::Rebuild() {
    IDataBase* db = ::GetDataBase(this);
    byName_.clear();
    nameOf_.clear();
    for (UID uid : db->AllUIDs())
        Learn(uid);
    built_ = true;
    pagesStale_ = true;
}

void IDocumentIndex::Forget(UID uid) {
    // nameOf_ gives the name the object was filed under, which the object itself may no longer
    // have.
    const auto named = nameOf_.find(uid);
    if (named == nameOf_.end()) return;
    const auto list = byName_.find(named->second);
    if (list != byName_.end()) {
        std::erase(list->second, uid);
        if (list->second.empty()) byName_.erase(list);
    }
    nameOf_.erase(named);
}

void IDocumentIndex::Learn(UID uid) {
    IDataBase* db = ::GetDataBase(this);
    Boss* boss = db->GetBoss(uid);
    if (!boss) return;
    if (boss->Has(IID_ISPREAD) || boss->Has(IID_IPAGE)) pagesStale_ = true;
    InterfacePtr<IPageItemName> name(db, uid, IID_IPAGEITEMNAME);
    if (!name) return;
    std::string text = name->GetName().GetPlatformString();
    // Any named object is filed, on a spread or not; FindItemByName passes over those without a
    // place.
    byName_[text].push_back(uid);
    nameOf_.emplace(uid, std::move(text));
}

// The document's own data changes often (stories, swatches, styles); its
// spread list alone numbers the pages.
bool IDocumentIndex::IsPageStructure(UID uid) const {
    IDataBase* db = ::GetDataBase(this);
    if (uid != db->GetRootUID()) return pageStructure_.count(uid) > 0;
    InterfacePtr<ISpreadList> spreads(db, uid, IID_ISPREADLIST);
    // Comparing the whole list also catches spreads that merely changed order.
    return !spreads || spreads->GetSpreads() != spreadsSeen_;
}

void IDocumentIndex::RebuildPages() {
    IDataBase* db = ::GetDataBase(this);
    pages_.clear();
    pageStructure_.clear();
    spreadsSeen_.clear();
    InterfacePtr<ISpreadList> spreads(db, db->GetRootUID(), IID_ISPREADLIST);
    if (spreads) spreadsSeen_ = spreads->GetSpreads();
    for (UID spreadUID : spreadsSeen_) {
        // Noted even if the spread cannot be read, so that a later change to it marks the pages
        // stale.
        pageStructure_.insert(spreadUID);
        InterfacePtr<ISpread> spread(db, spreadUID, IID_ISPREAD);
        if (!spread) continue;
        pageStructure_.insert(spread->GetPagesLayerUID());
        for (int32 i = 0; i < spread->GetNumPages(); ++i) {
            const UID page = spread->GetNthPageUID(i);
            pages_.push_back(page);
            pageStructure_.insert(page);
        }
    }
    pagesStale_ = false;
}

// Climbs from the item to its spread, noting the index at each level, then reverses. Child 4 of a
// group that is child 1 of a layer, itself child 0 of spread 2, collects 4, 1, 0, 2 and returns
// {2, 0, 1, 4}.
std::vector<int32> IDocumentIndex::PlaceInWalk(UID item) const {
    IDataBase* db = ::GetDataBase(this);
    InterfacePtr<ISpreadList> spreads(db, db->GetRootUID(), IID_ISPREADLIST);
    if (!spreads) return {};
    std::vector<int32> place;
    UID at = item;
    // The bound also ends the climb if parents form a loop; an item nested deeper counts as having
    // no place.
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        InterfacePtr<IHierarchy> h(db, at, IID_IHIERARCHY);
        if (!h) return {};
        const UID parent = h->GetParentUID();
        InterfacePtr<IHierarchy> parentH(db, parent, IID_IHIERARCHY);
        if (!parentH) return {};
        const int32 index = parentH->GetChildIndex(at);
        if (index < 0) return {}; // its parent does not hold it: no walk reaches it
        place.push_back(index);
        Boss* parentBoss = db->GetBoss(parent);
        if (parentBoss && parentBoss->Has(IID_ISPREAD)) {
            const int32 spread = spreads->GetSpreadIndex(parent);
            if (spread < 0) return {}; // a master spread
            place.push_back(spread);
            std::reverse(place.begin(), place.end());
            return place;
        }
        at = parent;
    }
    return {};
}

HOST_IMPLEMENTATION(IDocumentIndex, kDocumentIndexImpl);

namespace {
void InstallDocumentIndex(ObjectModel& model) {
    // Added to the document's class, so that each document carries an index over its own database.
    model.classes.AddIn(kDocBoss, IID_IDOCUMENTINDEX, kDocumentIndexImpl);
}
} // namespace

HOST_MODULE(documentindex, InstallDocumentIndex);
