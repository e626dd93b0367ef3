#pragma once
// The user's tool settings on the session: the tool names in the user's order,
// each followed by ",", and one flag character per name ("1" shown, "0" hidden).

#include "frame/FrameIDs.h"
#include "host/base/WideString.h"
#include "host/object/IPMUnknown.h"

class IMenuSetData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IMENUSETDATA;

    virtual WideString GetFlags() const = 0;
    virtual WideString GetNames() const = 0;
    virtual void SetFlags(const WideString& flags) = 0;
    virtual void SetNames(const WideString& names) = 0;
};
