// A story's vertical-ruby mode, saved with the story.

#include "chinese/VerticalRuby.h"
#include "host/object/IPMStream.h"
#include "plugin/ImplementationList.h"

class VRubyData : public CPMUnknown<IVRubyData> {
public:
    bool16 IsMode1() const override { return mode_ == 1; }
    bool16 IsMode2() const override { return mode_ == 2; }
    bool16 IsMode0() const override { return mode_ == 0; }
    // PreDirty must come before the change, so that the host knows the object needs saving. The
    // number is stored unchecked; the panel passes 0, 1 or 2.
    void SetMode(const int32& mode) override {
        PreDirty();
        mode_ = mode;
    }
    // The same call both loads and saves the mode.
    void ReadWrite(IPMStream* s, ImplementationID) override { s->XferInt32(mode_); }

private:
    int32 mode_ = 0;
};

CREATE_PERSIST_PMINTERFACE(VRubyData, kVRubyDataImpl);
