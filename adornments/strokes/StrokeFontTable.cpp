#include "adornments/strokes/StrokeFontTable.h"

WideString ChooseStrokeFontFamily(const UTF32TextChar& c, bool16 song) {
    const uint32 cp = c.GetValue();
    if (cp < 0x4E00 || cp > 0x9FA5) return {};
    for (const StrokeFontRow& row : StrokeFontTable)
        if (row.song == (song != kFalse) && cp >= row.first && cp <= row.last)
            return WideString::FromUTF8(row.family);
    return {};
}

WideString StrokeFontFamilyOf(const WideString& fontName) {
    for (const StrokeFontRow& row : StrokeFontTable)
        if (fontName == WideString::FromUTF8(row.fontName)) return WideString::FromUTF8(row.family);
    return {};
}
