/*
 * Hands the list number to FormatChineseCapitalNumeral and wraps the wide string it fills as the
 * converter's text, under a fixed menu name that the host leaves untranslated.
 */
#include "chinese/ChineseCapitalNumberConverter.h"

#include "chinese/ChineseNumerals.h"
#include "plugin/ImplementationList.h"

bool16 ChineseNUMberConverter::IsAvailable() const {
    return kTrue;
}

void ChineseNUMberConverter::GetName(PMString& name) const {
    name = PMString("vusk2,1,2,3,4", PMString::kDontTranslateDuringCall);
}

void ChineseNUMberConverter::Convert(int32 number, PMString& text) const {
    WideString numeral;
    FormatChineseCapitalNumeral(number, numeral);
    text = PMString(numeral);
}

CREATE_PMINTERFACE(ChineseNUMberConverter, ChineseNUMberConverter::kImplementationID);
