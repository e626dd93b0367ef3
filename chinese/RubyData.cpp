/*
 * Checks at compile time that the generated table fits the constants in RubyData, and gives the
 * string pool as one view.
 */
#include "chinese/RubyData.h"

static_assert(ruby_tables::kRubyFirstCodePoint == RubyData::kFirstCodePoint);
static_assert(ruby_tables::kRubyRowCount * ruby_tables::kRubyFieldCount == RubyData::kStringCount);

// The offset after the last string is the pool's length.
std::u32string_view RubyData::Pool() {
    return {ruby_tables::kRubyPool,
            ruby_tables::kRubyPoolOffsets[ruby_tables::kRubyPoolStringCount]};
}
