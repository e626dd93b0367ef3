#pragma once
// Smart pointer over an interface: queries an interface of a boss by ID and
// holds one reference on the boss for as long as it lives. A missing interface
// gives a null pointer, never an error.

#include "host/object/Boss.h"
#include "host/object/IDataBase.h"
#include "host/object/IPMUnknown.h"

#include <utility>

enum UseDefaultIID { UseDefaultIID };

template <class T> class InterfacePtr {
public:
    InterfacePtr() = default;
    // Adopts an interface that already carries a reference (a query's result).
    explicit InterfacePtr(T* adopted) : p_(adopted) {}
    InterfacePtr(const IPMUnknown* from, PMIID iid) : p_(Query(from, iid)) {}
    InterfacePtr(const IPMUnknown* from, enum UseDefaultIID) : p_(Query(from, T::kDefaultIID)) {}
    InterfacePtr(const UIDRef& ref, PMIID iid)
        : InterfacePtr(ref.GetDataBase(), ref.GetUID(), iid) {}
    InterfacePtr(const UIDRef& ref, enum UseDefaultIID) : InterfacePtr(ref, T::kDefaultIID) {}
    InterfacePtr(IDataBase* db, UID uid, PMIID iid) {
        if (Boss* boss = db ? db->GetBoss(uid) : nullptr) p_ = static_cast<T*>(boss->Query(iid));
    }
    InterfacePtr(IDataBase* db, UID uid, enum UseDefaultIID)
        : InterfacePtr(db, uid, T::kDefaultIID) {}

    InterfacePtr(const InterfacePtr& o) : p_(o.p_) {
        if (p_) p_->AddRef();
    }
    InterfacePtr(InterfacePtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    InterfacePtr& operator=(InterfacePtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    ~InterfacePtr() { reset(); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(std::nullptr_t) const { return p_ == nullptr; }
    operator T*() const { return p_; } // NOLINT: the host's smart pointers convert implicitly
    // Hands the reference to the caller.
    T* forget() { return std::exchange(p_, nullptr); }
    void reset(T* adopted = nullptr) {
        if (p_) p_->Release();
        p_ = adopted;
    }

private:
    static T* Query(const IPMUnknown* from, PMIID iid) {
        return from ? static_cast<T*>(from->QueryInterface(iid)) : nullptr;
    }
    T* p_ = nullptr;
};
