/*
 * Stores class definitions and add-ins separately and merges them into one interface list per
 * class when first asked. InterfacesOf returns the cached list or has Resolve build it, walking
 * the parents through Find. Define and AddIn drop the cache, so later requests see the change.
 */
#include "host/object/ClassRegistry.h"

#include <algorithm>

// The first definition of an ID wins; a second one fails and changes nothing, so the cache can
// stay.
ErrorCode ClassRegistry::Define(BossClass cls) {
    if (!cls.id.IsValid()) return kInvalidParameterError;
    auto [it, inserted] = classes_.try_emplace(cls.id, std::move(cls));
    if (inserted) resolved_.clear();
    return inserted ? kSuccess : kFailure;
}

void ClassRegistry::AddIn(ClassID cls, PMIID iid, ImplementationID impl) {
    addIns_[cls].emplace_back(iid, impl);
    resolved_.clear();
}

const BossClass* ClassRegistry::Find(ClassID id) const {
    auto it = classes_.find(id);
    return it == classes_.end() ? nullptr : &it->second;
}

ClassID ClassRegistry::FindByName(const std::string& name) const {
    for (const auto& [id, cls] : classes_)
        if (cls.name == name) return id;
    return kInvalidClass;
}

const ClassRegistry::InterfaceList& ClassRegistry::InterfacesOf(ClassID id) const {
    auto it = resolved_.find(id);
    if (it == resolved_.end()) it = resolved_.emplace(id, Resolve(id)).first;
    return it->second;
}

// Later entries win but keep the earlier position. A parent with A=1, B=2 and a child with B=3,
// C=4 give A=1, B=3, C=4. An unknown class gives an empty list, even if it has add-ins.
ClassRegistry::InterfaceList ClassRegistry::Resolve(ClassID id) const {
    InterfaceList out;
    auto merge = [&out](const std::vector<std::pair<PMIID, ImplementationID>>& entries) {
        for (const auto& entry : entries) {
            auto same = std::find_if(out.begin(), out.end(),
                                     [&](const auto& e) { return e.first == entry.first; });
            if (same != out.end())
                same->second = entry.second;
            else
                out.push_back(entry);
        }
    };
    std::vector<const BossClass*> chain;
    // The limit of 64 ends the walk if parents form a loop.
    for (const BossClass* c = Find(id); c && chain.size() < 64; c = Find(c->parent))
        chain.push_back(c);
    // Going from root to child, each class's add-ins follow its own interfaces, so an add-in
    // overrides its class but yields to a subclass.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        merge((*it)->interfaces);
        if (auto addIn = addIns_.find((*it)->id); addIn != addIns_.end()) merge(addIn->second);
    }
    return out;
}

bool ClassRegistry::IsA(ClassID cls, ClassID base) const {
    int depth = 0;
    for (const BossClass* c = Find(cls); c && depth < 64; c = Find(c->parent), ++depth)
        if (c->id == base) return true;
    return false;
}
