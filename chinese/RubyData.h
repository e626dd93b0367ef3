#pragma once
// The built-in pronunciation table: one standard Mandarin reading for every
// ideograph U+4E00..U+9FA5, in six written forms. Compiled in as constant
// data: nothing is built on first use and a lookup allocates nothing.

#include "chinese/generated/RubyDataTable.h"
#include "host/base/Types.h"

#include <string_view>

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
    // Whether the ideograph has a reading: the table marks those without one
    // with a placeholder text in field 0, which never reaches the page.
    static bool HasReading(uint32 cp) { return Contains(cp) && GetNormalRuby(cp) != U"none"; }

    // Each returns one field as a view into the compiled-in pool, valid for the
    // life of the program. A code point outside the table gives an empty view.
    static std::u32string_view GetNormalRuby(const uint32& cp) { return GetField(cp, kNormal); }
    static std::u32string_view GetShouziRuby(const uint32& cp) { return GetField(cp, kShouzi); }
    static std::u32string_view GetAlldaxieRuby(const uint32& cp) { return GetField(cp, kAlldaxie); }
    static std::u32string_view GetAllOldRuby(const uint32& cp) { return GetField(cp, kAllOld); }
    static std::u32string_view GetStrokeNum(const uint32& cp) { return GetField(cp, kStrokeNum); }
    static std::u32string_view GetSortRuby(const uint32& cp) { return GetField(cp, kSort); }

    // Defined here so that a caller's loop over millions of characters keeps
    // the lookup inline.
    static std::u32string_view GetField(uint32 cp, uint32 field) {
        const uint32 s = PoolIndex(cp, field);
        if (s == kNoString) return {};
        const uint32 begin = ruby_tables::kRubyPoolOffsets[s];
        return {ruby_tables::kRubyPool + begin, ruby_tables::kRubyPoolOffsets[s + 1] - begin};
    }

    // The same field as UTF-8, a view into the compiled-in UTF-8 copy of the
    // pool: writing UTF-8 text is a copy of its bytes, with nothing encoded.
    static std::string_view GetFieldUTF8(uint32 cp, uint32 field) {
        const uint32 s = PoolIndex(cp, field);
        if (s == kNoString) return {};
        const uint32 begin = ruby_tables::kRubyPoolUTF8Offsets[s];
        return {ruby_tables::kRubyPoolUTF8 + begin,
                ruby_tables::kRubyPoolUTF8Offsets[s + 1] - begin};
    }

    // The whole pool every view points into, for callers that check where a view lives.
    static std::u32string_view Pool();

private:
    static constexpr uint32 kNoString = ~uint32{0};

    static uint32 PoolIndex(uint32 cp, uint32 field) {
        // Test the code point itself: cp * 6 wraps in 32 bits, so an index check
        // alone would let some huge values land on a real row.
        if (!Contains(cp) || field >= kFieldCount) return kNoString;
        return ruby_tables::kRubyRows[(cp - kFirstCodePoint) * kFieldCount + field];
    }
};
