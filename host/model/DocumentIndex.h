#pragma once
// Page items by name and pages by number, kept with the document: a session
// that makes a book page by page asks for an item or a page at every step,
// and a walk of the document each time would make every step cost as much
// as the book. The index is brought up to date at each look-up from the
// objects the document changed since the last one (created, written,
// deleted, or put back by undo and redo), so a look-up costs as much as
// those changes, not as the document.

#include "host/base/UID.h"
#include "host/model/ModelIDs.h"
#include "host/object/IPMUnknown.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

constexpr PMIID IID_IDOCUMENTINDEX = qhost::ids::M + 0x1F8;
constexpr ImplementationID kDocumentIndexImpl = qhost::ids::M + 0x1F8;

class IDocumentIndex : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IDOCUMENTINDEX;

    // The page item of that name (the Layers panel's name) on a spread of the
    // document, in a group or not; of several, the one a walk finds first
    // (spread by spread, back to front, a group before what it holds).
    // kInvalidUID when none.
    UID FindItemByName(const std::string& name);
    // The page of that number from 0, in spread order; kInvalidUID when none.
    UID GetNthPage(int32 index);
    int32 GetPageCount();

private:
    void Update();
    void Rebuild();
    void Forget(UID uid);
    void Learn(UID uid);
    bool IsPageStructure(UID uid) const;
    void RebuildPages();
    // The item's place in a walk of the spreads (its spread's index, then its
    // index in each parent from the spread down); empty when it is not on a
    // spread of the document.
    std::vector<int32> PlaceInWalk(UID item) const;

    bool built_ = false;
    bool pagesStale_ = true;
    std::unordered_map<std::string, std::vector<UID>> byName_;
    std::unordered_map<UID, std::string> nameOf_;
    std::vector<UID> pages_;
    // The document, its spreads, their page layers and pages: a change to any
    // of them may renumber the pages.
    std::unordered_set<UID> pageStructure_;
    std::vector<UID> spreadsSeen_;
};
