#pragma once
// The session's find/change options. The session boss is also the session's
// workspace (as a document is its own), so the options are an add-in of
// kSessionBoss, saved with the session's data.
//
// Only what the plug-in writes is modelled so far: the state of the find
// service's search, which callers set to -1 once a batch of find/change runs
// is over so that the next find starts a search of its own.

#include "host/object/IPMUnknown.h"
#include "host/session/SessionIDs.h"

constexpr PMIID IID_IFINDCHANGEOPTIONS = qhost::ids::S + 0x70;
constexpr ImplementationID kFindChangeOptionsImpl = qhost::ids::S + 0x70;

class IFindChangeOptions : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IFINDCHANGEOPTIONS;
    virtual int32 GetSearchState() const = 0;
    virtual void SetSearchState(int32 state) = 0;
};
