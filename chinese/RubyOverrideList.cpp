/*
 * Turns tab-separated override lines into two maps and writes the maps back out as text. A line is
 * routed by how many characters its key has: one goes to the character map, more go to the word
 * map. A line is reported when the syllables of its reading do not match that number, and a third
 * column is ignored.
 */
#include "chinese/RubyOverrideList.h"

#include "chinese/RubyAttributeUtils.h"
#include "frame/TextFileLines.h"

namespace {

int32 CharacterCount(const WideString& text) {
    int32 count = 0, n = 1;
    for (int32 i = 0; i < text.Length(); i += n) {
        // CharAt reports in n how many units the character takes; n is forced to 1 when it is not
        // positive, or the loop would never advance.
        text.CharAt(i, &n);
        if (n <= 0) n = 1;
        ++count;
    }
    return count;
}

int32 SyllableCount(const WideString& reading) {
    K2Vector<WideString> parts;
    SplitAtWhitespace(reading, parts);
    return parts.Length();
}

} // namespace

RubyOverrideLoad MergeRubyOverrides(const std::filesystem::path& file, RubyOverrides& lists) {
    if (!lists.chars) lists.chars = std::make_unique<std::map<uint32, WideString>>();
    if (!lists.words) lists.words = std::make_unique<std::map<WideString, WideString>>();
    K2Vector<WideString> lines;
    ReadTextFileLines(file, lines);
    RubyOverrideLoad load;
    load.lines = lines.Length();
    const WideString tab = WideString::FromUTF8("\t");
    for (int32 i = 0; i < lines.Length(); ++i) {
        const auto key = lines[static_cast<size_t>(i)].GetItem(tab, 1);
        const auto reading = lines[static_cast<size_t>(i)].GetItem(tab, 2);
        if (!key || key->empty() || !reading || reading->empty()) continue;
        const int32 characters = CharacterCount(*key);
        const int32 syllables = SyllableCount(*reading);
        if (characters != syllables) load.unfitting.push_back(i + 1);
        if (characters == 1) {
            // With two syllables for one character the line is only reported, and a reading loaded
            // earlier for that character stays.
            if (syllables == 1) (*lists.chars)[key->CharAt(0)] = *reading;
        } else {
            (*lists.words)[*key] = *reading;
        }
    }
    return load;
}

WideString RubyOverridesText(const RubyOverrides& lists) {
    WideString out;
    if (lists.chars)
        for (const auto& [cp, reading] : *lists.chars)
            out.Append(char32_t(cp)).Append(U'\t').Append(reading).Append(U'\r');
    if (lists.words)
        for (const auto& [key, reading] : *lists.words)
            out.Append(key).Append(U'\t').Append(reading).Append(U'\r');
    return out;
}
