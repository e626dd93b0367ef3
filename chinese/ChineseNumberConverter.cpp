/*
 * Passes list numbers to the shared numeral formatter and registers the converter with the host.
 */
#include "chinese/ChineseNumberConverter.h"

#include "chinese/ChineseNumerals.h"
#include "plugin/ImplementationList.h"

bool16 ChineseNumberConverter::IsAvailable() const {
    return kTrue;
}

void ChineseNumberConverter::GetName(PMString& name) const {
    name = PMString("vusk,1,2,3,4", PMString::kDontTranslateDuringCall);
}

void ChineseNumberConverter::Convert(int32 number, PMString& text) const {
    WideString numeral;
    // This gives the lower-case numerals: 15 becomes 十五, 0 becomes 零, -15 becomes 负十五.
    FormatChineseNumeral(number, numeral);
    text = PMString(numeral);
}

CREATE_PMINTERFACE(ChineseNumberConverter, ChineseNumberConverter::kImplementationID);
