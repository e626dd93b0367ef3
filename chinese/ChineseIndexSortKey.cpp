#include "chinese/ChineseIndexSortKey.h"

#include "chinese/RubyData.h"
#include "chinese/Utf32ToWideString.h"
#include "chinese/WordReadings.h"

#include <string>
#include <vector>

bool IsIndexIdeograph(UTF32TextChar ch) {
    return static_cast<uint32>(ch.GetValue()) - RubyData::kFirstCodePoint <=
           RubyData::kLastCodePoint - RubyData::kFirstCodePoint;
}

WideString GetCharSortReading(const UTF32TextChar& ch) {
    return Utf32ToWideString(RubyData::GetSortRuby(ch.GetValue()));
}

void BuildIndexSortKey(const WideString& text, WideString& key) {
    key.Clear();
    const std::u32string chars = text.ToUTF32();
    // Topics sort by the readings of their words: 长城 under cháng, 重庆 under chóng.
    std::vector<uint16> syllables;
    WordReadings::ReadIn(chars, syllables);
    bool sawIdeograph = false;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const UTF32TextChar c = chars[i];
        const bool ideograph = IsIndexIdeograph(c);
        if (ideograph) {
            key.Append(Utf32ToWideString(SortKeyInWord(c.GetValue(), syllables[i])));
            sawIdeograph = true;
        } else {
            key.Append(c);
        }
        // Ideograph keys end in ";" already; other runs need one before the next key.
        if (!ideograph && i + 1 < chars.size() && IsIndexIdeograph(chars[i + 1])) key.Append(U';');
    }
    if (!sawIdeograph) key.Clear();
    if (!key.IsEmpty() && key.UnitAt(key.Length() - 1) == u';') key.Remove(key.Length() - 1, 1);
}
