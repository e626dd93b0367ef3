/*
 * Keeps the find/change search state as an add-in of the session boss and registers its interface
 * ID by name.
 */
#include "host/session/FindChangePrefs.h"

#include "host/object/IPMStream.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/ObjectModel.h"
#include "host/session/HostModule.h"
#include "host/session/Resources.h"

namespace {

class FindChangeOptions : public IFindChangeOptions {
public:
    int32 GetSearchState() const override { return state_; }
    void SetSearchState(int32 state) override {
        // Comes before the assignment, and runs even when the state stays the same.
        PreDirty();
        state_ = state;
    }
    // The stored form is this one int32; another field placed before it would misread data saved
    // earlier.
    void ReadWrite(IPMStream* s, ImplementationID) override { s->XferInt32(state_); }

private:
    int32 state_ = 0;
};

void InstallFindChangePrefs(ObjectModel& model) {
    model.classes.AddIn(kSessionBoss, IID_IFINDCHANGEOPTIONS, kFindChangeOptionsImpl);
    qhost::RegisterNamedID("IID_IFINDCHANGEOPTIONS", IID_IFINDCHANGEOPTIONS.Get());
}

} // namespace

HOST_PERSISTENT_IMPLEMENTATION(FindChangeOptions, kFindChangeOptionsImpl);
HOST_MODULE(findchangeprefs, InstallFindChangePrefs);
