#pragma once
// The number converter that numbered lists offer as "vusk,1,2,3,4": list
// numbers written as Chinese numerals (一, 二, 十 …). It holds no state; the
// host makes one whenever it needs it.

#include "chinese/ChineseIDs.h"
#include "host/object/IPMUnknown.h"
#include "host/text/story/NumberedLists.h"

class ChineseNumberConverter : public CPMUnknown<INumberConverter> {
public:
    static constexpr ImplementationID kImplementationID = kChineseNumberConverterImpl;

    bool16 IsAvailable() const override;
    void GetName(PMString& name) const override;
    void Convert(int32 number, PMString& text) const override;
};
