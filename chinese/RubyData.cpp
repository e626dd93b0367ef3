#include "chinese/RubyData.h"

#include "chinese/generated/RubyDataTable.h"

static_assert(ruby_tables::kRubyFirstCodePoint == RubyData::kFirstCodePoint);
static_assert(ruby_tables::kRubyRowCount * ruby_tables::kRubyFieldCount == RubyData::kStringCount);

std::u32string_view RubyData::GetField(uint32 cp, uint32 field) {
    // Test the code point itself: cp * 6 wraps in 32 bits, so an index check
    // alone would let some huge values land on a real row.
    if (!Contains(cp) || field >= kFieldCount) return {};
    const uint32 s = ruby_tables::kRubyRows[(cp - kFirstCodePoint) * kFieldCount + field];
    const uint32 begin = ruby_tables::kRubyPoolOffsets[s];
    const uint32 end = ruby_tables::kRubyPoolOffsets[s + 1];
    return {ruby_tables::kRubyPool + begin, end - begin};
}

std::u32string_view RubyData::Pool() {
    return {ruby_tables::kRubyPool,
            ruby_tables::kRubyPoolOffsets[ruby_tables::kRubyPoolStringCount]};
}
