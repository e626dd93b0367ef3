#include "chinese/RubyData.h"

#include "chinese/generated/RubyDataTable.h"

static_assert(ruby_tables::kRubyFirstCodePoint == RubyData::kFirstCodePoint);
static_assert(ruby_tables::kRubyRowCount * ruby_tables::kRubyFieldCount == RubyData::kStringCount);

std::unique_ptr<std::vector<std::u32string>> RubyData::rubylist;

void RubyData::Init() {
    if (rubylist) return;
    auto table = std::make_unique<std::vector<std::u32string>>();
    table->reserve(kStringCount);
    for (uint32 i = 0; i < kStringCount; ++i) {
        const uint32 s = ruby_tables::kRubyRows[i];
        const uint32 begin = ruby_tables::kRubyPoolOffsets[s];
        const uint32 end = ruby_tables::kRubyPoolOffsets[s + 1];
        table->emplace_back(ruby_tables::kRubyPool + begin, end - begin);
    }
    rubylist = std::move(table);
}

void RubyData::Free() {
    rubylist.reset();
}

std::u32string RubyData::GetField(uint32 cp, uint32 field) {
    // Test the code point itself: cp * 6 wraps in 32 bits, so an index check
    // alone would let some huge values land on a real row.
    if (!Contains(cp) || field >= kFieldCount) return {};
    Init();
    return (*rubylist)[(cp - kFirstCodePoint) * kFieldCount + field];
}
