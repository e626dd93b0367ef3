/*
 * Builds an object from its class's interface list, answers queries on it and destroys it when its
 * last reference goes. References are counted on the boss, not per interface: IPMUnknown forwards
 * its calls to the boss it belongs to, so holding one interface keeps all of them alive. The free
 * functions at the end find an interface's database and UID the same way.
 */
#include "host/object/Boss.h"

#include "host/object/IDataBase.h"
#include "host/object/IPMUnknown.h"
#include "host/object/ObjectModel.h"

#include <algorithm>
#include <tuple>

Boss::Boss(const ObjectModel& model, ClassID cls) : model_(model), class_(cls) {
    // An implementation no plug-in registered leaves its interface out:
    // asking for it finds nothing, as for any interface the class lacks.
    const auto& interfaces = model.classes.InterfacesOf(cls);
    entries_.reserve(interfaces.size());
    for (const auto& [iid, impl] : interfaces)
        std::ignore = AddInterface(iid, impl);
}

// Parts go in the reverse of the order in which they were added.
Boss::~Boss() {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        it->record.destroy(it->object);
}

void Boss::Release() const {
    if (--refs_ == 0) delete this;
}

IPMUnknown* Boss::Query(PMIID iid) const {
    for (const auto& e : entries_)
        if (e.iid == iid) {
            AddRef();
            return e.object;
        }
    return nullptr;
}

bool Boss::Has(PMIID iid) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [iid](const Entry& e) { return e.iid == iid; });
}

ErrorCode Boss::AddInterface(PMIID iid, ImplementationID impl) {
    // The record is looked up before the old entry is removed, so an unregistered implementation
    // leaves the present interface in place.
    const ImplementationRecord* record = model_.implementations.Find(impl);
    if (!record) return kFailure;
    RemoveInterface(iid);
    IPMUnknown* object = record->create();
    if (!object) return kOutOfMemoryError;
    // The back pointers are set only after create returns. Inside an implementation's constructor,
    // QueryInterface therefore finds nothing and PreDirty has no effect.
    object->boss_ = this;
    object->iid_ = iid;
    object->impl_ = impl;
    entries_.push_back({iid, *record, object});
    return kSuccess;
}

// The object is destroyed at once, whatever the boss's reference count, so a pointer to this
// interface must not be used afterwards.
void Boss::RemoveInterface(PMIID iid) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [iid](const Entry& e) { return e.iid == iid; });
    if (it == entries_.end()) return;
    it->record.destroy(it->object);
    entries_.erase(it);
}

// Interfaces already present keep their objects and their state; gained ones are appended, even if
// the class list now places them earlier.
void Boss::CompleteInterfaces() {
    for (const auto& [iid, impl] : model_.classes.InterfacesOf(class_))
        if (!Has(iid)) std::ignore = AddInterface(iid, impl); // as in the constructor
}

void Boss::ForEachPersistent(
    const std::function<void(IPMUnknown*, const ImplementationRecord&)>& f) const {
    for (const auto& e : entries_)
        if (e.record.readWrite) f(e.object, e.record);
}

IPMUnknown* CreateObject(const ObjectModel& model, ClassID cls, PMIID iid) {
    if (!model.classes.Find(cls)) return nullptr;
    auto* boss = new Boss(model, cls);
    // The count goes from 1 to 2 when the interface is found and back to 1 below. When it is not
    // found, the release takes it from 1 to 0 and deletes the boss.
    IPMUnknown* result = boss->Query(iid);
    boss->Release(); // the creator's reference: the query's keeps it alive
    return result;
}

IPMUnknown* IPMUnknown::QueryInterface(PMIID iid) const {
    return boss_ ? boss_->Query(iid) : nullptr;
}
void IPMUnknown::AddRef() const {
    if (boss_) boss_->AddRef();
}
void IPMUnknown::Release() const {
    if (boss_) boss_->Release();
}
// Must be called before the data changes, as the tracker may need the old state. For an object
// outside a database it does nothing.
void IPMUnknown::PreDirty() {
    if (boss_ && boss_->GetDataBase()) boss_->GetDataBase()->PreDirty(boss_->GetUID(), impl_);
}

IDataBase* GetDataBase(const IPMUnknown* i) {
    return i && i->GetBoss() ? i->GetBoss()->GetDataBase() : nullptr;
}
UID GetUID(const IPMUnknown* i) {
    return i && i->GetBoss() ? i->GetBoss()->GetUID() : kInvalidUID;
}
UIDRef GetUIDRef(const IPMUnknown* i) {
    return UIDRef(GetDataBase(i), GetUID(i));
}
