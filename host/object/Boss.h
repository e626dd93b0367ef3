#pragma once
// An object built from a boss class: one implementation per interface ID,
// created through the implementation registry. Interfaces keep the boss alive
// through its reference count; a database holds one reference on each of its
// objects.

#include "host/base/IDs.h"
#include "host/base/UID.h"
#include "host/object/ImplementationRegistry.h"

#include <cstdint>
#include <functional>
#include <vector>

class IPMUnknown;
class IDataBase;
struct ObjectModel;

class Boss {
public:
    // A new boss with one reference, held by its creator.
    Boss(const ObjectModel& model, ClassID cls);
    Boss(const Boss&) = delete;
    Boss& operator=(const Boss&) = delete;

    ClassID GetClass() const { return class_; }
    IDataBase* GetDataBase() const { return db_; }
    UID GetUID() const { return uid_; }
    const ObjectModel& Model() const { return model_; }

    // The interface with that ID with a reference added, or null.
    IPMUnknown* Query(PMIID iid) const;
    bool Has(PMIID iid) const;

    void AddRef() const { ++refs_; }
    void Release() const;

    // Adds or removes an interface after creation (tests build objects that
    // lack a facet this way).
    [[nodiscard]] ErrorCode AddInterface(PMIID iid, ImplementationID impl);
    void RemoveInterface(PMIID iid);
    // Adds the interfaces its class has gained since it was built (add-ins of
    // plug-ins registered after the boss was made).
    void CompleteInterfaces();

    // The persistent interfaces in aggregation order.
    void
    ForEachPersistent(const std::function<void(IPMUnknown*, const ImplementationRecord&)>& f) const;

private:
    friend class IDataBase;
    ~Boss();
    // The record is copied: a boss that a caller still holds when the
    // session and its registry have gone can still destroy its parts.
    struct Entry {
        PMIID iid;
        ImplementationRecord record;
        IPMUnknown* object;
    };

    const ObjectModel& model_;
    ClassID class_;
    IDataBase* db_ = nullptr;
    UID uid_;
    mutable std::int64_t refs_ = 1;
    std::vector<Entry> entries_;
};

// Creates a boss outside any database and returns its interface `iid` (null,
// and nothing left behind, when the class lacks it).
IPMUnknown* CreateObject(const ObjectModel& model, ClassID cls, PMIID iid);
