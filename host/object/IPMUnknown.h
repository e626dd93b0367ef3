#pragma once
// The root of every interface. An interface lives on a boss (an object built
// from a boss class); it reaches its siblings by interface ID, and reference
// counts are kept on the boss as a whole.

#include "host/base/IDs.h"
#include "host/base/UID.h"

class Boss;
class IPMStream;
class IDataBase;

class IPMUnknown {
public:
    IPMUnknown() = default;
    IPMUnknown(const IPMUnknown&) = delete;
    IPMUnknown& operator=(const IPMUnknown&) = delete;
    virtual ~IPMUnknown() = default;

    // The sibling interface with that ID, with a reference added; null when the
    // boss does not aggregate it.
    IPMUnknown* QueryInterface(PMIID iid) const;
    void AddRef() const;
    void Release() const;

    Boss* GetBoss() const { return boss_; }
    PMIID GetInterfaceID() const { return iid_; }
    ImplementationID GetImplementationID() const { return impl_; }

    // Persistent implementations stream their fields in declared order; the
    // same call reads or writes, as the stream says.
    virtual void ReadWrite(IPMStream* /*s*/, ImplementationID /*prop*/) {}

    // A persistent implementation calls this before every change so that the
    // host records its before-image for undo and marks its data changed.
    void PreDirty();

private:
    friend class Boss;
    Boss* boss_ = nullptr;
    PMIID iid_;
    ImplementationID impl_;
};

// The host's implementation base: an interface with the reference counting and
// boss access of IPMUnknown.
template <class I> class CPMUnknown : public I {
public:
    using I::I;
};

IDataBase* GetDataBase(const IPMUnknown* i);
UID GetUID(const IPMUnknown* i);
UIDRef GetUIDRef(const IPMUnknown* i);
