/*
 * Writes a footnote number as decimal digits and measures its length along the line, from the
 * digits' advances or, when vertical, from the point size alone.
 */
#include "host/compose/FootnoteReference.h"

#include "host/compose/FontManager.h"

#include <string>

WideString FootnoteReferenceText(int32 number) {
    return WideString::FromUTF8(std::to_string(number));
}

PMReal FootnoteReferenceAdvance(const Font& font, PMReal pointSize, int32 number, bool vertical) {
    // At 10 points, 7 and 12 both take 5.5.
    if (vertical) return pointSize * kFootnoteReferenceScale;
    const WideString digits = FootnoteReferenceText(number);
    PMReal width = 0;
    int32 n = 1;
    for (int32 i = 0; i < digits.Length(); i += n)
        width += font.Advance(digits.CharAt(i, &n));
    return width * pointSize * kFootnoteReferenceScale;
}
