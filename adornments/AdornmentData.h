#pragma once
// The data object a switch report puts on a composed run with its adornment.
// It holds nothing itself: the values live in the generic data interfaces its
// boss aggregates beside it, which the value reports fill.

#include "host/compose/ITextAdornmentData.h"
#include "host/object/IPMUnknown.h"

class AdornmentData : public CPMUnknown<ITextAdornmentData> {
public:
    // A run's data object stays good for as long as the run holds it: the
    // host makes a new one whenever it composes the run again.
    bool16 IsValidForRun(int32) const override { return kTrue; }
    void RunChanged() override {}
};
