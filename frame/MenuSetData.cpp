// The session's tool settings, saved with the session's data.

#include "frame/IMenuSetData.h"
#include "host/object/IPMStream.h"
#include "plugin/ImplementationList.h"

namespace {

class MenuSetData : public CPMUnknown<IMenuSetData> {
public:
    WideString GetFlags() const override { return flags_; }
    WideString GetNames() const override { return names_; }
    void SetFlags(const WideString& flags) override {
        PreDirty();
        flags_ = flags;
    }
    void SetNames(const WideString& names) override {
        PreDirty();
        names_ = names;
    }
    // Flags first, then names; stored sessions rely on this order.
    void ReadWrite(IPMStream* s, ImplementationID) override {
        flags_.ReadWrite(s);
        names_.ReadWrite(s);
    }

private:
    WideString flags_;
    WideString names_;
};

} // namespace

CREATE_PERSIST_PMINTERFACE(MenuSetData, kMenuSetDataImpl);
