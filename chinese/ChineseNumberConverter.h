#pragma once
// The number converter that numbered lists offer as "vusk,1,2,3,4": list
// numbers written as Chinese numerals (一, 二, 十 …). It holds no state.
// Its registration with the host's numbered lists waits for the host's
// number-converter interface.

#include "host/base/IDs.h"
#include "host/base/PMString.h"

class ChineseNumberConverter {
public:
    static constexpr ImplementationID kImplementationID = kQuorvanePrefix + 0x40;

    void GetName(PMString& name) const;
    void Convert(int32 number, PMString& text) const;
};
