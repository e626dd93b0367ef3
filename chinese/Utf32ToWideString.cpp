#include "chinese/Utf32ToWideString.h"

WideString Utf32ToWideString(std::u32string_view text) {
    WideString out;
    // At least one unit per code point; surrogate pairs may grow it further.
    out.Units().reserve(text.size());
    for (char32_t c : text)
        out.Append(c);
    return out;
}
