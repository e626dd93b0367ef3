#pragma once
// The number converter that numbered lists offer as "vusk2,1,2,3,4": list
// numbers written as capital Chinese numerals (壹, 貳, 拾 …). It holds no
// state; the host makes one whenever it needs it.

#include "chinese/ChineseIDs.h"
#include "host/object/IPMUnknown.h"
#include "host/text/story/NumberedLists.h"

class ChineseNUMberConverter : public CPMUnknown<INumberConverter> {
public:
    static constexpr ImplementationID kImplementationID = kChineseNUMberConverterImpl;

    bool16 IsAvailable() const override;
    void GetName(PMString& name) const override;
    void Convert(int32 number, PMString& text) const override;
};
