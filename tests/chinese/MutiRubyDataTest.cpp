/*
 * Checks the table that maps a code point to its readings when it has more than one. Some tests
 * ask GetRuby for single characters, comparing in table order or, through Sorted, in any order;
 * the last walks the whole table and holds each reading against pinyin_rules. The table is built
 * on first use and kept from then on, so Table() is read only after GetRuby or Init has run.
 */
#include "chinese/MutiRubyData.h"

#include "chinese/PinyinRules.h"
#include "host/base/WideString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

using Readings = MutiRubyData::Readings;

std::vector<std::string> Utf8(Readings r) {
    std::vector<std::string> out;
    for (const auto& s : r)
        out.push_back(WideString(s).ToUTF8());
    return out;
}

// Lets lists be compared without regard to order while a repeated reading still counts, which a
// set would hide.
std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST(MutiRubyData, ReadingsComeInTableOrder) {
    EXPECT_EQ(Utf8(MutiRubyData::GetRuby(0x884C)),
              (std::vector<std::string>{"háng", "hàng", "xìng", "xíng"})); // 行
    EXPECT_EQ(Utf8(MutiRubyData::GetRuby(0x91CD)), (std::vector<std::string>{"chóng", "zhòng"}));
}

TEST(MutiRubyData, ExampleCharactersHaveTheirReadings) {
    struct Case {
        uint32 cp;
        std::vector<std::string> readings; // in any order
    } cases[] = {
        {0x554A, {"a", "ǎ", "ā", "á", "à"}},            // 啊, with the unmarked reading
        {0x67CF, {"bò", "bǎi", "bó"}},                  // 柏
        {0x628A, {"bà", "bǎ"}},                         // 把
        {0x6B38, {"éi", "èi", "āi", "ǎi", "ěi", "ēi"}}, // 欸, six readings
        {0x3424, {"dān", "qiú"}},                       // Extension A
        {0x20003, {"qiě", "jī"}},                       // beyond the Basic Multilingual Plane
        {0x5463, {"ḿ", "m\xCC\x80"}},                   // 呣: no precomposed m with grave
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sorted(Utf8(MutiRubyData::GetRuby(c.cp))), Sorted(c.readings))
            << std::hex << c.cp;
}

TEST(MutiRubyData, OtherCodePointsGiveEmptyLists) {
    // 床 has one reading; the others are no characters with readings at all.
    for (uint32 cp : {0x5E8Au, 0x41u, 0x0u, 0xD800u, 0x110000u, 0xFFFFFFFFu})
        EXPECT_TRUE(MutiRubyData::GetRuby(cp).empty()) << std::hex << cp;
}

TEST(MutiRubyData, BuildsOnFirstUseOnly) {
    MutiRubyData::GetRuby(0x884C);
    // The same address after another lookup and an explicit Init shows that neither built the
    // table anew.
    const auto* built = MutiRubyData::Table();
    ASSERT_NE(built, nullptr);
    MutiRubyData::GetRuby(0x91CD);
    MutiRubyData::Init();
    EXPECT_EQ(MutiRubyData::Table(), built);
}

// Every key of the generated table has two or more distinct readings in standard form.
TEST(MutiRubyData, EveryReadingIsAStandardSyllable) {
    // Table() is dereferenced next, so the table must exist even when this test runs alone.
    MutiRubyData::Init();
    const auto& table = *MutiRubyData::Table();
    // An empty table would pass the loop below without checking anything.
    ASSERT_GT(table.size(), 1000u);
    std::vector<std::string> faults;
    for (const auto& [cp, readings] : table) {
        char where[16];
        std::snprintf(where, sizeof where, "U+%04X ", cp);
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            faults.push_back(std::string(where) + "not a character");
        if (readings.size() < 2) faults.push_back(std::string(where) + "fewer than two readings");
        // Equal sizes mean that the set dropped no duplicates.
        if (std::set<std::u32string>(readings.begin(), readings.end()).size() != readings.size())
            faults.push_back(std::string(where) + "repeated reading");
        for (const auto& r : readings) {
            // IsStandardForm is false when Parse fails, so the else branch may dereference
            // Parse(r).
            if (!pinyin_rules::IsStandardForm(r))
                faults.push_back(std::string(where) +
                                 "not in standard form: " + WideString(r).ToUTF8());
            else if (!pinyin_rules::ZhuyinOf(pinyin_rules::Parse(r)->base))
                faults.push_back(std::string(where) +
                                 "not a pinyin syllable: " + WideString(r).ToUTF8());
        }
    }
    // Prints at most twenty faults; the check after the loop reports the full number.
    for (std::size_t i = 0; i < faults.size() && i < 20; ++i)
        ADD_FAILURE() << faults[i];
    EXPECT_EQ(faults.size(), 0u);
}

} // namespace
