#pragma once
// Boss classes: which implementation serves which interface ID. A class may
// inherit from a parent, and add-ins (the plug-in's resources) add interfaces
// to classes defined elsewhere, the session boss among them.

#include "host/base/IDs.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct BossClass {
    ClassID id;
    ClassID parent;
    std::string name;
    std::vector<std::pair<PMIID, ImplementationID>> interfaces;
};

class ClassRegistry {
public:
    [[nodiscard]] ErrorCode Define(BossClass cls);
    // Adds an interface to a class defined now or later.
    void AddIn(ClassID cls, PMIID iid, ImplementationID impl);
    const BossClass* Find(ClassID id) const;
    ClassID FindByName(const std::string& name) const;
    using InterfaceList = std::vector<std::pair<PMIID, ImplementationID>>;
    // All interfaces of the class, its parents' first; a child's entry for an
    // interface ID replaces its parent's. Resolved once per class: every object
    // made (a data object per composed run among them) asks. The list stays
    // valid until the next Define or AddIn.
    const InterfaceList& InterfacesOf(ClassID id) const;
    bool IsA(ClassID cls, ClassID base) const;

private:
    InterfaceList Resolve(ClassID id) const;

    std::unordered_map<ClassID, BossClass> classes_;
    std::unordered_map<ClassID, std::vector<std::pair<PMIID, ImplementationID>>> addIns_;
    // A class's list depends on its parents' and their add-ins: any
    // definition or add-in empties the whole cache.
    mutable std::unordered_map<ClassID, InterfaceList> resolved_;
};
