#include "styles/FindChangeList.h"

#include "frame/TextFileLines.h"
#include "frame/document/FrontDocumentUtils.h"

FindChangeListContent ParseFindChangeLines(const K2Vector<WideString>& lines) {
    FindChangeListContent content;
    const WideString tab = WideString::FromUTF8("\t");
    for (int32 i = 0; i < lines.Length(); ++i) {
        const WideString& line = lines[static_cast<size_t>(i)];
        const std::optional<WideString> find = line.GetItem(tab, 1);
        if (!find || find->IsEmpty()) continue;
        const std::optional<WideString> change = line.GetItem(tab, 2);
        if (!change) {
            content.linesWithoutTab.push_back(i + 1);
            continue;
        }
        content.summary.Append(*find).Append(tab).Append(*change).Append(UTF32TextChar(U'\r'));
        content.pairs.push_back({*find, *change});
    }
    return content;
}

namespace {

// The file's own line number (1-based) of each line the reader keeps: the
// reader drops empty lines, and a user looks for a line by the number the
// editor shows. CR, LF and CR LF each end one line.
K2Vector<int32> NumbersOfNonEmptyLines(std::span<const uint8> bytes) {
    K2Vector<int32> numbers;
    const bool utf16 = bytes.size() >= 2 && ((bytes[0] == 0xFE && bytes[1] == 0xFF) ||
                                             (bytes[0] == 0xFF && bytes[1] == 0xFE));
    const bool bigEndian = utf16 && bytes[0] == 0xFE;
    size_t i = utf16 ? 2 : 0;
    if (!utf16 && bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        i = 3;
    const size_t step = utf16 ? 2 : 1;
    int32 line = 1;
    bool content = false;
    char32_t previous = 0;
    for (; i + step <= bytes.size(); i += step) {
        const char32_t c = !utf16      ? bytes[i]
                           : bigEndian ? char32_t((bytes[i] << 8) | bytes[i + 1])
                                       : char32_t((bytes[i + 1] << 8) | bytes[i]);
        if (c == 0x0A && previous == 0x0D) {
            previous = 0; // the LF of a CR LF ends no second line
            continue;
        }
        previous = c;
        if (c == 0x0D || c == 0x0A) {
            if (content) numbers.push_back(line);
            content = false;
            ++line;
        } else {
            content = true;
        }
    }
    if (content) numbers.push_back(line);
    return numbers;
}

} // namespace

FindChangeListContent ReadFindChangeList(const std::filesystem::path& file,
                                         K2Vector<WideString>& lines) {
    lines.clear();
    std::string bytes, why;
    // A file that is not a regular file, or too large for a list, gives no
    // pairs; the user is told why, as every list reader does.
    if (!ReadFileBytes(file, bytes, &why)) {
        ShowInfoAlert(PMString(why, PMString::kDontTranslateDuringCall));
        return {};
    }
    const std::span<const uint8> data(reinterpret_cast<const uint8*>(bytes.data()), bytes.size());
    AppendTextLines(data, lines);
    FindChangeListContent content = ParseFindChangeLines(lines);
    const K2Vector<int32> numbers = NumbersOfNonEmptyLines(data);
    if (numbers.Length() == lines.Length())
        for (int32& line : content.linesWithoutTab)
            line = numbers[static_cast<size_t>(line - 1)];
    return content;
}
