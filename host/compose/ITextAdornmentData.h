#pragma once
// The data object an attribute report puts on a composed run with its
// adornment. The run holds it for as long as the run lives; the adornment
// reads it each time it draws the run. Plug-ins make data bosses of their own
// that aggregate this interface and the generic data interfaces of
// GenericData.h.

#include "host/compose/TextAdornmentIDs.h"
#include "host/object/IPMUnknown.h"

class ITextAdornmentData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITEXTADORNMENTDATA;
    // Whether the data still fits the run it was made for after the run
    // changed; the host asks nothing of it yet and recomposes the run instead.
    virtual bool16 IsValidForRun(int32 textIndex) const = 0;
    // Tells the data its run is about to be drawn again; the host calls it
    // nowhere yet.
    virtual void RunChanged() = 0;
};
