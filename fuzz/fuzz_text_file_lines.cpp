// Feeds arbitrary bytes to the text-file line reader. Besides memory errors,
// it stops on any line that breaks the reader's promises: no empty line, no
// CR or LF inside a line, and only well-formed UTF-16 in every string.

#include "frame/TextFileLines.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool IsWellFormed(const WideString& s) {
    const auto& units = s.Units();
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF)
                return false;
            ++i;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

void CheckLine(const WideString& line) {
    if (line.empty() || !IsWellFormed(line)) __builtin_trap();
    for (char16_t u : line.Units())
        if (u == u'\r' || u == u'\n') __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8> bytes(data, size);
    K2Vector<WideString> lines;
    AppendTextLines(bytes, lines);
    for (const WideString& line : lines)
        CheckLine(line);

    const std::string zeroTerminated(reinterpret_cast<const char*>(data), size);
    if (!IsWellFormed(Utf8ToWideString(zeroTerminated.c_str()))) __builtin_trap();
    return 0;
}
