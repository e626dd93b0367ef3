/*
 * Implements the three generic data interfaces as plain in-memory holders, where Set replaces the
 * value and the getter returns it, and registers each under its implementation ID.
 */
#include "host/compose/GenericData.h"

#include "host/object/ImplementationRegistry.h"

namespace {

class UIDData : public IUIDData {
public:
    void Set(IDataBase* db, UID uid) override { ref_ = UIDRef(db, uid); }
    UIDRef GetRef() const override { return ref_; }

private:
    UIDRef ref_;
};

class StringData : public IStringData {
public:
    void Set(const PMString& value) override { value_ = value; }
    // The reference is to the member itself, so a later Set changes what the caller sees.
    const PMString& Get() const override { return value_; }

private:
    PMString value_{"", PMString::kDontTranslateDuringCall};
};

class RealNumberData : public IRealNumberData {
public:
    void Set(PMReal value) override { value_ = value; }
    PMReal Get() const override { return value_; }

private:
    PMReal value_ = 0;
};

} // namespace

HOST_IMPLEMENTATION(UIDData, kUIDDataImpl);
HOST_IMPLEMENTATION(StringData, kStringDataImpl);
HOST_IMPLEMENTATION(RealNumberData, kRealNumberDataImpl);
