#include "chinese/RubyData.h"

#include "chinese/PinyinRules.h"
#include "host/base/WideString.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string Utf8(std::u32string_view s) {
    return WideString(s).ToUTF8();
}

std::array<std::u32string, 6> Row(uint32 cp) {
    std::array<std::u32string, 6> row;
    for (uint32 f = 0; f < RubyData::kFieldCount; ++f)
        row[f] = std::u32string(RubyData::GetField(cp, f));
    return row;
}

TEST(RubyData, ExampleRowsGiveAllSixForms) {
    struct Case {
        uint32 cp;
        std::array<std::u32string, 6> fields;
    } cases[] = {
        {0x4E00, {U"yī", U"Yī", U"YĪ", U"ㄧ", U"1", U"YI1,01;"}},              // first row
        {0x9FA5, {U"yù", U"Yù", U"YÙ", U"ㄩˋ", U"26", U"YU4,26;"}},            // last row
        {0x7EFF, {U"lǜ", U"Lǜ", U"LǛ", U"ㄌㄩˋ", U"11", U"LV4,11;"}},          // ü is V
        {0x7684, {U"de", U"De", U"DE", U"·ㄉㄜ", U"8", U"DE5,08;"}},           // neutral tone
        {0x5159, {U"none", U"None", U"NONE", U".ㄋㄨㄥ", U"9", U"NONE5,09;"}}, // no reading
        {0x55EF, {U"ń", U"Ń", U"Ń", U"ㄋˊ", U"13", U"N2,13;"}},                // syllabic nasal
        {0x5E8A, {U"chuáng", U"Chuáng", U"CHUÁNG", U"ㄔㄨㄤˊ", U"7", U"CHUANG2,07;"}},
        {0x725B, {U"niú", U"Niú", U"NIÚ", U"ㄋㄧㄡˊ", U"4", U"NIU2,04;"}}, // mark on the u of iu
    };
    for (const auto& c : cases) {
        const auto row = Row(c.cp);
        for (std::size_t f = 0; f < row.size(); ++f)
            EXPECT_EQ(Utf8(row[f]), Utf8(c.fields[f]))
                << std::hex << "U+" << c.cp << " field " << f;
    }
    EXPECT_EQ(Utf8(RubyData::GetNormalRuby(0x5462)), "ne");
}

// The pronunciation is the character's reading on its own: a neutral tone that
// the character has only as a compound's second syllable gives way to its
// tone, in every form derived from the reading; particles keep the neutral tone.
TEST(RubyData, CharactersAloneReadWithTheirTone) {
    struct Case {
        uint32 cp;
        std::u32string pinyin, zhuyin, sortKey;
    } cases[] = {
        {0x5730, U"dì", U"ㄉㄧˋ", U"DI4,06;"},   // 地, listed as de first
        {0x535C, U"bǔ", U"ㄅㄨˇ", U"BU3,02;"},   // 卜, listed as bo first
        {0x5B50, U"zǐ", U"ㄗˇ", U"ZI3,03;"},     // 子: zi is not a standard reading
        {0x8457, U"zhù", U"ㄓㄨˋ", U"ZHU4,11;"}, // 著
        {0x7684, U"de", U"·ㄉㄜ", U"DE5,08;"},   // 的
        {0x4E86, U"le", U"·ㄌㄜ", U"LE5,02;"},   // 了
        {0x5417, U"ma", U"·ㄇㄚ", U"MA5,06;"},   // 吗
        {0x5462, U"ne", U"·ㄋㄜ", U"NE5,08;"},   // 呢
        {0x7740, U"zhe", U"·ㄓㄜ", U"ZHE5,11;"}, // 着
        {0x4EEC, U"men", U"·ㄇㄣ", U"MEN5,05;"}, // 们
    };
    for (const auto& c : cases) {
        const auto row = Row(c.cp);
        EXPECT_EQ(Utf8(row[0]), Utf8(c.pinyin)) << std::hex << "U+" << c.cp;
        EXPECT_EQ(Utf8(row[3]), Utf8(c.zhuyin)) << std::hex << "U+" << c.cp;
        EXPECT_EQ(Utf8(row[5]), Utf8(c.sortKey)) << std::hex << "U+" << c.cp;
    }
}

TEST(RubyData, CodePointsOutsideTheTableGiveEmptyStrings) {
    // 0x2AAADCAB * 6 wraps in 32 bits onto a real row's index.
    for (uint32 cp : {0x0u, 0x41u, 0x4DFFu, 0x9FA6u, 0x20BB7u, 0x2AAADCABu, 0xFFFFFFFFu}) {
        for (std::u32string field : Row(cp))
            EXPECT_TRUE(field.empty()) << std::hex << cp;
    }
    EXPECT_TRUE(RubyData::GetField(0x4E00, RubyData::kFieldCount).empty());
}

// The table is constant data: every field, including the named getters', is
// a view into the one compiled-in pool, never a copy made on first use.
TEST(RubyData, LookupsAreViewsIntoTheCompiledPool) {
    const std::u32string_view pool = RubyData::Pool();
    ASSERT_FALSE(pool.empty());
    auto insidePool = [&](std::u32string_view v) {
        return v.data() >= pool.data() && v.data() + v.size() <= pool.data() + pool.size();
    };
    for (uint32 cp : {RubyData::kFirstCodePoint, 0x7EFFu, RubyData::kLastCodePoint}) {
        for (uint32 f = 0; f < RubyData::kFieldCount; ++f) {
            const std::u32string_view v = RubyData::GetField(cp, f);
            EXPECT_FALSE(v.empty()) << std::hex << cp << " field " << f;
            EXPECT_TRUE(insidePool(v)) << std::hex << cp << " field " << f;
        }
    }
    EXPECT_EQ(RubyData::GetSortRuby(0x9FA5).data(),
              RubyData::GetField(0x9FA5, RubyData::kSort).data());
    EXPECT_EQ(Utf8(RubyData::GetSortRuby(0x9FA5)), "YU4,26;");
    // Equal strings are stored once: 一 and 壹 read yī from the same place.
    EXPECT_EQ(RubyData::GetNormalRuby(0x4E00).data(), RubyData::GetNormalRuby(0x58F9).data());
}

// The UTF-8 copy of the pool gives, for every field of every ideograph, the
// same text as the UTF-32 pool; outside the table it is empty as well.
TEST(RubyData, UTF8ReadingsAgreeWithTheUTF32OnesForEveryEntry) {
    int mismatches = 0;
    for (uint32 cp = RubyData::kFirstCodePoint; cp <= RubyData::kLastCodePoint; ++cp) {
        for (uint32 f = 0; f < RubyData::kFieldCount; ++f) {
            if (RubyData::GetFieldUTF8(cp, f) == Utf8(RubyData::GetField(cp, f))) continue;
            if (++mismatches <= 10)
                ADD_FAILURE() << std::hex << "U+" << cp << " field " << f << ": "
                              << RubyData::GetFieldUTF8(cp, f);
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(RubyData::GetFieldUTF8(0x7EFF, RubyData::kAllOld), "ㄌㄩˋ");
    for (uint32 cp : {0x4DFFu, 0x9FA6u, 0x2AAADCABu})
        EXPECT_TRUE(RubyData::GetFieldUTF8(cp, RubyData::kNormal).empty()) << std::hex << cp;
    EXPECT_TRUE(RubyData::GetFieldUTF8(0x4E00, RubyData::kFieldCount).empty());
}

// Every row of the generated table follows the rules of the six forms.
TEST(RubyData, EveryRowFollowsTheRulesOfItsForms) {
    namespace pr = pinyin_rules;
    std::vector<std::string> faults;
    auto fault = [&](uint32 cp, const std::string& what) {
        char where[16];
        std::snprintf(where, sizeof where, "U+%04X ", cp);
        faults.push_back(where + what);
    };
    int placeholders = 0;
    for (uint32 cp = RubyData::kFirstCodePoint; cp <= RubyData::kLastCodePoint; ++cp) {
        const auto row = Row(cp);
        const std::u32string& pinyin = row[0];
        if (row[1] != pr::ToUpper(pinyin.substr(0, 1)) + pinyin.substr(1))
            fault(cp, "field 1 is not field 0 capitalised: " + Utf8(row[1]));
        if (row[2] != pr::ToUpper(pinyin))
            fault(cp, "field 2 is not field 0 in capitals: " + Utf8(row[2]));

        const std::u32string& strokes = row[4];
        const bool strokesOk = !strokes.empty() && strokes.size() <= 2 && strokes[0] != U'0' &&
                               strokes.find_first_not_of(U"0123456789") == std::u32string::npos;
        if (!strokesOk) {
            fault(cp, "bad stroke count " + Utf8(strokes));
            continue;
        }
        const int strokeCount = std::stoi(Utf8(strokes));

        if (pinyin == U"none") {
            ++placeholders;
            if (row[3] != U".ㄋㄨㄥ") fault(cp, "placeholder zhuyin " + Utf8(row[3]));
            if (row[5] !=
                U"NONE5," + std::u32string(strokes.size() == 1 ? U"0" : U"") + strokes + U";")
                fault(cp, "placeholder sort key " + Utf8(row[5]));
            continue;
        }
        if (pinyin.empty() || pinyin.size() > 6) fault(cp, "pinyin length: " + Utf8(pinyin));
        if (!pr::IsStandardForm(pinyin)) {
            fault(cp, "pinyin not in standard form: " + Utf8(pinyin));
            continue;
        }
        const auto syllable = *pr::Parse(pinyin);
        if (syllable.combiningMark) fault(cp, "combining tone mark in " + Utf8(pinyin));
        const auto zhuyin = pr::ZhuyinWithTone(syllable);
        if (!zhuyin)
            fault(cp, "no zhuyin spelling for " + Utf8(pinyin));
        else if (*zhuyin != row[3])
            fault(cp, "zhuyin " + Utf8(row[3]) + " for " + Utf8(pinyin) + ", expected " +
                          Utf8(*zhuyin));
        if (row[5] != pr::SortKey(syllable, strokeCount))
            fault(cp, "sort key " + Utf8(row[5]) + " for " + Utf8(pinyin));
        if (row[5].size() < 6 || row[5].size() > 11) fault(cp, "sort key length " + Utf8(row[5]));
    }
    for (std::size_t i = 0; i < faults.size() && i < 20; ++i)
        ADD_FAILURE() << faults[i];
    EXPECT_EQ(faults.size(), 0u);
    // Only ideographs without any reading in the source carry the placeholder.
    EXPECT_GT(placeholders, 0);
    EXPECT_LT(placeholders, 100);
}

} // namespace
