#pragma once
// The built-in pronunciation table: one standard Mandarin reading for every
// ideograph U+4E00..U+9FA5, in six written forms. Compiled in, built on first
// use, kept until the plug-in unloads (or Free).

#include "host/base/Types.h"

#include <memory>
#include <string>
#include <vector>

class RubyData {
public:
    RubyData() = delete;

    static constexpr uint32 kFirstCodePoint = 0x4E00;
    static constexpr uint32 kLastCodePoint = 0x9FA5;
    static constexpr uint32 kFieldCount = 6;
    static constexpr uint32 kStringCount = (kLastCodePoint - kFirstCodePoint + 1) * kFieldCount;

    enum Field : uint32 {
        kNormal = 0,    // pinyin with tone mark, "lǜ"
        kShouzi = 1,    // first letter capitalised, "Lǜ"
        kAlldaxie = 2,  // all capitals, tone mark kept, "LǛ"
        kAllOld = 3,    // zhuyin, "ㄌㄩˋ"
        kStrokeNum = 4, // stroke count, "11"
        kSort = 5,      // sort key, "LV4,11;"
    };

    static bool Contains(uint32 cp) { return cp >= kFirstCodePoint && cp <= kLastCodePoint; }

    static void Init();
    static void Free();
    // The built strings, or null while the table is not built. Never builds it.
    static const std::vector<std::u32string>* Table() { return rubylist.get(); }

    // Each returns a copy of one field, building the table first if needed.
    // A code point outside the table gives the empty string.
    static std::u32string GetNormalRuby(const uint32& cp) { return GetField(cp, kNormal); }
    static std::u32string GetShouziRuby(const uint32& cp) { return GetField(cp, kShouzi); }
    static std::u32string GetAlldaxieRuby(const uint32& cp) { return GetField(cp, kAlldaxie); }
    static std::u32string GetAllOldRuby(const uint32& cp) { return GetField(cp, kAllOld); }
    static std::u32string GetStrokeNum(const uint32& cp) { return GetField(cp, kStrokeNum); }
    static std::u32string GetSortRuby(const uint32& cp) { return GetField(cp, kSort); }

    static std::u32string GetField(uint32 cp, uint32 field);

private:
    static std::unique_ptr<std::vector<std::u32string>> rubylist;
};
