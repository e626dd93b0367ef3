#pragma once
// One saved yes/no setting. The session carries two: InnerUseFlag
// (IID_INNERUSEFLAG) and HubIndicatorFlag (IID_HUBINDICATORFLAG).

#include "frame/FrameIDs.h"
#include "host/object/IPMUnknown.h"

class IPersistBoolData : public IPMUnknown {
public:
    // Marks the data changed, also when the value stays the same.
    virtual void Set(bool16 value) = 0;
    // The stored value, read through the pointer.
    virtual const bool16* Get() const = 0;
};
