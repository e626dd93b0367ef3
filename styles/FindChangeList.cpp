#include "styles/FindChangeList.h"

#include "frame/TextFileLines.h"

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

FindChangeListContent ReadFindChangeList(const std::filesystem::path& file,
                                         K2Vector<WideString>& lines) {
    lines.clear();
    ReadTextFileLines(file, lines);
    return ParseFindChangeLines(lines);
}
