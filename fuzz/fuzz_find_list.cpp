// Feeds arbitrary bytes to the find/change list parser, as a list file's
// content. Besides memory errors it stops when a pair has an empty find text
// or holds a line end, when a skipped line's number is not a line of the
// file, or when a pair's find text, taken as a GREP pattern, is refused
// without a reason.

#include "frame/TextFileLines.h"
#include "host/text/find/GrepTranslator.h"
#include "styles/FindChangeList.h"

#include <cstddef>
#include <cstdint>

namespace {

void Check(bool holds) {
    if (!holds) __builtin_trap();
}

bool HoldsLineEnd(const WideString& s) {
    for (char16_t u : s.Units())
        if (u == u'\r' || u == u'\n') return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    K2Vector<WideString> lines;
    AppendTextLines(std::span<const uint8>(data, size), lines);
    const FindChangeListContent content = ParseFindChangeLines(lines);
    Check(content.pairs.Length() + content.linesWithoutTab.Length() <= lines.Length());
    for (const FindChangePair& pair : content.pairs) {
        Check(!pair.find.IsEmpty());
        Check(!HoldsLineEnd(pair.find) && !HoldsLineEnd(pair.change));
        const auto grep = qhost::find::TranslateGrep(pair.find);
        Check(grep.Ok() || !grep.error.empty());
        const auto literal = qhost::find::TranslateLiteral(pair.find, size % 2 == 0);
        Check(literal.Ok());
    }
    for (int32 line : content.linesWithoutTab)
        Check(line >= 1 && line <= lines.Length());
    return 0;
}
