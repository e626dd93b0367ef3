// A loaded document's page-item tree must be a tree: drawing, hit-testing and
// every walk over the hierarchy recurse into children, so an item inside
// itself (or inside its own child) would recurse without end, and a child
// that is not there would be dereferenced. Such a file is refused at load.

#include "host/io/DocumentFile.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

std::string Name(UID uid) {
    return "object " + std::to_string(uid.Get());
}

std::string CheckChildren(IDataBase& db, UID uid, const IHierarchy& node,
                          std::unordered_map<UID, UID>& listedBy) {
    for (UID child : node.GetChildren()) {
        if (child == uid) return Name(uid) + " lists itself as its own child";
        if (!db.IsValidUID(child))
            return Name(uid) + " lists " + Name(child) + " as a child, which is missing";
        InterfacePtr<IHierarchy> inner(&db, child, IID_IHIERARCHY);
        if (!inner)
            return Name(uid) + " lists " + Name(child) + " as a child, which is not a page item";
        if (auto [it, added] = listedBy.emplace(child, uid); !added)
            return Name(child) + " is listed as a child of both " + Name(it->second) + " and " +
                   Name(uid);
        if (inner->GetParentUID() != uid)
            return Name(uid) + " lists " + Name(child) + " as a child, but its parent is " +
                   Name(inner->GetParentUID());
    }
    return {};
}

// Follows parents from every item; an item met again on its own way up is
// inside itself.
std::string CheckForCycles(const std::unordered_map<UID, UID>& parents) {
    enum State { kOnPath = 1, kDone = 2 };
    std::unordered_map<UID, int> state;
    for (const auto& [start, ignored] : parents) {
        std::vector<UID> path;
        UID at = start;
        while (at.IsValid() && !state.count(at)) {
            state[at] = kOnPath;
            path.push_back(at);
            auto up = parents.find(at);
            at = up == parents.end() ? kInvalidUID : up->second;
        }
        if (at.IsValid() && state[at] == kOnPath) {
            std::string names;
            for (auto it = std::find(path.begin(), path.end(), at); it != path.end(); ++it)
                names += (names.empty() ? "" : ", ") + std::to_string(it->Get());
            return "objects " + names + " contain each other (an item cannot be inside itself)";
        }
        for (UID done : path)
            state[done] = kDone;
    }
    return {};
}

std::string CheckHierarchy(IDataBase& db) {
    std::unordered_map<UID, UID> listedBy, parents;
    for (UID uid : db.AllUIDs()) {
        InterfacePtr<IHierarchy> node(&db, uid, IID_IHIERARCHY);
        if (!node) continue;
        const UID parent = node->GetParentUID();
        if (parent.IsValid() && !db.IsValidUID(parent))
            return Name(uid) + " names " + Name(parent) + " as its parent, which is missing";
        if (parent == uid) return Name(uid) + " names itself as its parent";
        parents[uid] = parent;
        if (std::string error = CheckChildren(db, uid, *node, listedBy); !error.empty())
            return error;
    }
    return CheckForCycles(parents);
}

const qhost::ObjectGraphCheckRegistrar kHierarchyCheck(CheckHierarchy);

} // namespace
