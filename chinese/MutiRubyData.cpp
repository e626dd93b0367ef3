/*
 * Builds a hash map from code point to readings out of the generated arrays, once, and answers
 * lookups from it. Three levels of arrays are followed: a key's readings lie between its entry in
 * kMutiFirstReading and the next one, and each reading is the number of a string in the pool.
 * GetRuby calls Init itself, while a caller of Table has to call Init first.
 */
#include "chinese/MutiRubyData.h"

#include "chinese/generated/MutiRubyDataTable.h"

std::unique_ptr<std::unordered_map<uint32, MutiRubyData::Readings>> MutiRubyData::rubylist;

namespace {
// A string ends where the next begins, so the offsets need one entry more than there are strings.
std::u32string PoolString(uint32 s) {
    const uint32 begin = ruby_tables::kMutiPoolOffsets[s];
    const uint32 end = ruby_tables::kMutiPoolOffsets[s + 1];
    return std::u32string(ruby_tables::kMutiPool + begin, end - begin);
}
} // namespace

void MutiRubyData::Init() {
    if (rubylist) return;
    auto table = std::make_unique<std::unordered_map<uint32, Readings>>();
    // Sized up front so that filling it never rehashes.
    table->reserve(ruby_tables::kMutiKeyCount);
    for (uint32 k = 0; k < ruby_tables::kMutiKeyCount; ++k) {
        Readings readings;
        for (uint32 r = ruby_tables::kMutiFirstReading[k];
             r < ruby_tables::kMutiFirstReading[k + 1]; ++r)
            readings.push_back(PoolString(ruby_tables::kMutiReadings[r]));
        table->try_emplace(ruby_tables::kMutiKeys[k], std::move(readings));
    }
    // Published only when full, so a build that throws leaves rylist null and the next Init starts
    // over.
    rubylist = std::move(table);
}

MutiRubyData::Readings MutiRubyData::GetRuby(const uint32& cp) {
    Init();
    const auto it = rubylist->find(cp);
    return it == rubylist->end() ? Readings{} : it->second;
}
