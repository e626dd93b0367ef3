/*
 * Holds one boolean that is saved and loaded through the object's stream, and starts as false.
 */
#include "frame/IPersistBoolData.h"
#include "host/object/IPMStream.h"
#include "plugin/ImplementationList.h"

namespace {

class PersistBoolData : public CPMUnknown<IPersistBoolData> {
public:
    void Set(bool16 value) override {
        PreDirty();
        value_ = value;
    }
    // The pointer refers to the member itself, so it shows later changes and must not outlive this
    // object.
    const bool16* Get() const override { return &value_; }
    void ReadWrite(IPMStream* s, ImplementationID) override { s->XferBool(value_); }

private:
    bool16 value_ = kFalse;
};

} // namespace

CREATE_PERSIST_PMINTERFACE(PersistBoolData, kPersistBoolDataImpl);
