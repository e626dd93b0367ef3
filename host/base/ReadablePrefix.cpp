/*
 * Steps over whole UTF-8 characters, a first byte plus its continuation bytes, so the cut never
 * splits one.
 */
#include "host/base/ReadablePrefix.h"

namespace {

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string ReadablePrefix(std::string_view text, std::size_t characters) {
    std::size_t at = 0, counted = 0;
    while (at < text.size() && counted < characters) {
        ++at;
        while (at < text.size() && IsContinuationByte(text[at]))
            ++at;
        ++counted;
    }
    // Text with exactly the permitted number of characters also ends here, without an ellipsis.
    if (at >= text.size()) return std::string(text);
    return std::string(text.substr(0, at)) + "\xE2\x80\xA6"; // …
}
