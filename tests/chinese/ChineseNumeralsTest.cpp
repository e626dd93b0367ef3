/*
 * Checks how int32 values are written as Chinese numerals in two styles, and how the converters
 * and the UTF-32 helper pass such text to host strings. Fixed tables give known answers through
 * Style1 and Style2. Wider sweeps hold the same functions against independent models: ReadByLevels
 * for patterns of zeros, DigitByDigit where its simpler rule holds, and ReadStyle1, which turns a
 * numeral back into its number. The models compute in int64, where the smallest int32 has a
 * positive counterpart.
 */
#include "chinese/ChineseNumerals.h"
#include "chinese/ChineseCapitalNumberConverter.h"
#include "chinese/ChineseNumberConverter.h"
#include "chinese/Utf32ToWideString.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <string>

namespace {

std::string Style1(int32 n) {
    return WideString(ChineseNumeralString(n)).ToUTF8();
}
std::string Style2(int32 n) {
    return WideString(ChineseCapitalNumeralString(n)).ToUTF8();
}

struct Case {
    int32 n;
    const char* style1;
    const char* style2;
};

TEST(ChineseNumerals, WorkedExamples) {
    // In style 1 a leading 一十 shortens to 十, also after the sign (15 is 十五, -15 is 负十五), but 110
    // keeps its 一. Style 2 keeps the digit: 15 is 壹拾伍.
    const Case cases[] = {
        {0, "零", "〇"},
        {7, "七", "柒"},
        {10, "十", "壹拾"},
        {15, "十五", "壹拾伍"},
        {19, "十九", "壹拾玖"},
        {20, "二十", "貳拾"},
        {101, "一百零一", "壹佰〇壹"},
        {110, "一百一十", "壹佰壹拾"},
        {1001, "一千零一", "壹仟〇壹"},
        {1010, "一千零一十", "壹仟〇壹拾"},
        {10000, "一万", "壹萬"},
        {10001, "一万零一", "壹萬〇壹"},
        {12345, "一万二千三百四十五", "壹萬貳仟叁佰肆拾伍"},
        {20020, "二万零二十", "貳萬〇貳拾"},
        {99999, "九万九千九百九十九", "玖萬玖仟玖佰玖拾玖"},
        {150000, "十五万", "壹拾伍萬"},
        {100000000, "一亿", "壹億"},
        {100010000, "一亿零一万", "壹億〇壹萬"},
        {-3, "负三", "负叁"},
        {-15, "负十五", "负壹拾伍"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Style1(c.n), c.style1) << c.n;
        EXPECT_EQ(Style2(c.n), c.style2) << c.n;
    }
}

// Numbers whose group of ten thousands ends in 0 still carry 万, and every
// int32 is written in full with 亿 as the highest unit.
TEST(ChineseNumerals, GroupsByWanAndYiForEveryInt32) {
    const Case cases[] = {
        {100000, "十万", "壹拾萬"},
        {1200000, "一百二十万", "壹佰貳拾萬"},
        {1020000, "一百零二万", "壹佰〇貳萬"},
        {1200001, "一百二十万零一", "壹佰貳拾萬〇壹"},
        {10000100, "一千万零一百", "壹仟萬〇壹佰"},
        {100100000, "一亿零一十万", "壹億〇壹拾萬"},
        {1000000000, "十亿", "壹拾億"},
        {1000000001, "十亿零一", "壹拾億〇壹"},
        {std::numeric_limits<int32>::max(), "二十一亿四千七百四十八万三千六百四十七",
         "貳拾壹億肆仟柒佰肆拾捌萬叁仟陸佰肆拾柒"},
        {std::numeric_limits<int32>::min(), "负二十一亿四千七百四十八万三千六百四十八",
         "负貳拾壹億肆仟柒佰肆拾捌萬叁仟陸佰肆拾捌"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Style1(c.n), c.style1) << c.n;
        EXPECT_EQ(Style2(c.n), c.style2) << c.n;
    }
}

// Zeros ending a group are not read; a run of zeros at the start of or inside
// a lower group, or a whole zero group, gives one zero.
TEST(ChineseNumerals, ZerosEndingAGroupAreNotRead) {
    // 47003182 splits into 4700 and 3182: the zeros of 4700 end their group and 3182 starts with a
    // digit, so no zero is written. In 100010 the lower group is 0010, whose leading zeros give
    // the one 零.
    const Case cases[] = {
        {47003182, "四千七百万三千一百八十二", "肆仟柒佰萬叁仟壹佰捌拾貳"},
        {10001000, "一千万一千", "壹仟萬壹仟"},
        {101000, "十万一千", "壹拾萬壹仟"},
        {1000000001, "十亿零一", "壹拾億〇壹"},
        {1100000000, "十一亿", "壹拾壹億"},
        {1010001000, "十亿一千万一千", "壹拾億壹仟萬壹仟"},
        {100001000, "一亿零一千", "壹億〇壹仟"},
        {2100150000, "二十一亿零一十五万", "貳拾壹億〇壹拾伍萬"},
        {100010, "十万零一十", "壹拾萬〇壹拾"},
        {1000001, "一百万零一", "壹佰萬〇壹"},
        {-47003182, "负四千七百万三千一百八十二", "负肆仟柒佰萬叁仟壹佰捌拾貳"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Style1(c.n), c.style1) << c.n;
        EXPECT_EQ(Style2(c.n), c.style2) << c.n;
    }
}

// The reading as taught, level by level: each group of four is read on its
// own, with its zeros marked, and the levels are joined afterwards.
std::u32string ReadByLevels(int64 n, bool style1) {
    const std::u32string digits = style1 ? U"零一二三四五六七八九" : U"〇壹貳叁肆伍陸柒捌玖";
    const std::u32string places = style1 ? U"千百十" : U"仟佰拾";
    // levels[2 - fromTop] below picks 亿 two levels above the lowest and 万 one level above it, so
    // this reading covers at most twelve digits, enough for an int32.
    const std::u32string levels = style1 ? U"亿万" : U"億萬";
    const char32_t zero = digits[0];
    if (n == 0) return {zero};
    std::u32string text;
    if (n < 0) text += U'负', n = -n;

    std::string decimal = std::to_string(n);
    // Pads to whole groups of four: ten digits get two zeros. The outer % 4 keeps a length that is
    // already a multiple of four from getting four more.
    decimal.insert(0, (4 - decimal.size() % 4) % 4, '0');
    const std::size_t levelCount = decimal.size() / 4;
    std::u32string joined;
    for (std::size_t level = 0; level < levelCount; ++level) {
        std::string group = decimal.substr(level * 4, 4);
        const bool highest = level == 0;
        // Trailing zeros of a level are dropped, unless the level is all zeros.
        const std::size_t lastDigit = group.find_last_not_of('0');
        if (lastDigit == std::string::npos) {
            if (!highest) joined += zero;
            continue;
        }
        // Cutting from the right leaves the other digits at their index, so places[i] still fits:
        // 4700 becomes 47, read as 四千七百.
        group.resize(lastDigit + 1);
        std::u32string reading;
        for (std::size_t i = 0; i < group.size(); ++i) {
            const int d = group[i] - '0';
            if (d == 0) {
                reading += zero; // doubled zeros collapse below
                continue;
            }
            reading += digits[d];
            if (i < 3) reading += places[i];
        }
        if (highest) {
            while (!reading.empty() && reading.front() == zero)
                reading.erase(0, 1);
        }
        joined += reading;
        if (const std::size_t fromTop = levelCount - 1 - level; fromTop > 0)
            joined += levels[2 - fromTop];
    }
    // Zeros from neighbouring groups meet here: 100000001 has joined as 一亿, one zero for the empty
    // group, then three from 0001, and only one may stay.
    std::u32string collapsed;
    for (const char32_t c : joined) {
        if (c == zero && !collapsed.empty() && collapsed.back() == zero) continue;
        collapsed += c;
    }
    while (!collapsed.empty() && collapsed.back() == zero)
        collapsed.pop_back();
    if (style1 && collapsed.starts_with(U"一十")) collapsed.erase(0, 1);
    return text + collapsed;
}

// Every pattern of zero and nonzero digits an int32 can have, filled with
// varying digits, with both signs, against the reading by levels.
TEST(ChineseNumerals, EveryZeroPatternMatchesTheReadingByLevels) {
    // ASSERT inside a lambda returns from the lambda only, so a mismatch ends this check and the
    // sweep goes on with the next number.
    auto check = [](int64 n) {
        const int32 v = static_cast<int32>(n);
        ASSERT_EQ(ChineseNumeralString(v), ReadByLevels(n, true)) << n;
        ASSERT_EQ(ChineseCapitalNumeralString(v), ReadByLevels(n, false)) << n;
    };
    uint32 seed = 12345;
    auto nextDigit = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // 1 to 9, never 0: zeros may come only from the mask.
        return static_cast<int64>((seed >> 16) % 9 + 1);
    };
    for (int length = 1; length <= 10; ++length) {
        // Bit place of mask tells whether the digit at that place is nonzero; the first digit has
        // no bit, as it cannot be 0. With length 3, mask 1 and fill 0 the number is 101.
        for (uint32 mask = 0; mask < (1u << (length - 1)); ++mask) {
            for (int fill = 0; fill < 4; ++fill) {
                int64 n = fill == 0 ? 1 : (length == 10 ? (nextDigit() % 2) + 1 : nextDigit());
                for (int place = length - 2; place >= 0; --place) {
                    const bool nonzero = mask >> place & 1u;
                    n = n * 10 + (nonzero ? (fill == 0 ? 1 : nextDigit()) : 0);
                }
                // Some ten-digit numbers starting with 2 lie beyond the int32 range, and the cast
                // in check would change them.
                if (n > std::numeric_limits<int32>::max()) continue;
                check(n);
                check(-n);
            }
        }
    }
    // The loops above start each number with a nonzero digit and negate only positive int32
    // values, so 0 and the smallest int32 are reached only here.
    for (const int64 n : {int64{0}, int64{std::numeric_limits<int32>::max()},
                          int64{std::numeric_limits<int32>::min()}, int64{2000000000},
                          int64{2000000001}, int64{2147480000}})
        check(n);
}

// The digit-by-digit rule, read from the ones place up with one unit per
// place, is how these numerals are defined wherever it writes 万 correctly.
std::u32string DigitByDigit(int64 m, bool style1) {
    const std::u32string_view digits = style1 ? U"零一二三四五六七八九" : U"〇壹貳叁肆伍陸柒捌玖";
    // Indexed by decimal place, with a space as filler for the ones. The last entry is place 8, so
    // m may have at most nine digits.
    const std::u32string_view units = style1 ? U" 十百千万十百千亿" : U" 拾佰仟萬拾佰仟億";
    std::u32string reversed; // built from the right, read back at the end
    bool zeroJustWritten = false;
    for (std::size_t place = 0; m != 0; ++place, m /= 10) {
        const int d = static_cast<int>(m % 10);
        if (d != 0) {
            if (place) reversed += units[place];
            reversed += digits[d];
            zeroJustWritten = false;
        } else if (!reversed.empty() && !zeroJustWritten) {
            // Zeros below the lowest nonzero digit are skipped because reversed is still empty,
            // and a run of zeros above it gives one sign.
            reversed += digits[0];
            zeroJustWritten = true;
        }
    }
    std::u32string text(reversed.rbegin(), reversed.rend());
    if (style1 && text.starts_with(U"一十")) text.erase(0, 1);
    return text;
}

TEST(ChineseNumerals, AgreeWithTheDigitRuleWhereItHolds) {
    auto agrees = [](int32 n) {
        const int64 tenThousands = n / 10000 % 10;
        // The digits from the hundred thousands to the ten millions. For 100000 the rule writes 十
        // at place 5 and nothing for the 0 at place 4, so 万 is lost. If these digits are 0 too,
        // the group is empty and needs no 万.
        const int64 above = n / 100000 % 1000;
        if (tenThousands == 0 && above != 0) return true; // the rule would drop 万 here
        return ChineseNumeralString(n) == DigitByDigit(n, true) &&
               ChineseCapitalNumeralString(n) == DigitByDigit(n, false);
    };
    for (int32 n = 1; n <= 19999; ++n)
        ASSERT_TRUE(agrees(n)) << n;
    for (int32 n = 20000; n <= 99999; n += 7)
        ASSERT_TRUE(agrees(n)) << n;
    for (int32 n = 100000; n <= 999999999; n += 99991)
        ASSERT_TRUE(agrees(n)) << n;
}

// Reads a style 1 numeral back, by the usual reading of 十 百 千 within a
// group and 万 亿 between groups.
std::optional<int64> ReadStyle1(std::u32string_view text) {
    const std::u32string_view digits = U"零一二三四五六七八九";
    // digit waits for its unit, group sums the current group of four, and total holds the levels
    // already closed by 万 or 亿.
    int64 sign = 1, total = 0, group = 0, digit = 0;
    bool afterZero = false;
    if (!text.empty() && text[0] == U'负') sign = -1, text.remove_prefix(1);
    for (char32_t c : text) {
        if (const auto d = digits.find(c); d != std::u32string_view::npos) {
            if (d == 0 && afterZero) return std::nullopt; // two zeros in a row
            afterZero = d == 0;
            digit = static_cast<int64>(d);
            continue;
        }
        afterZero = false;
        const int64 unit = c == U'十' ? 10 : c == U'百' ? 100 : c == U'千' ? 1000 : 0;
        if (unit) {
            // A 十 without a digit counts as 1 only at the very start, as in 十五. Elsewhere it adds
            // 0, so 一百十 reads as 100 and a numeral that lost its 一 fails the comparison.
            group += (digit == 0 && group == 0 && total == 0 ? 1 : digit) * unit;
        } else if (c == U'万') {
            total += (group + digit) * 10000;
            group = 0;
        } else if (c == U'亿') {
            // 亿 multiplies all that came before it, while 万 multiplies its own group only: 一亿零一万
            // is 100000000 + 1 * 10000.
            total = (total + group + digit) * 100000000;
            group = 0;
        } else {
            return std::nullopt;
        }
        digit = 0;
    }
    if (afterZero && text.size() > 1) return std::nullopt; // a zero at the end
    return sign * (total + group + digit);
}

TEST(ChineseNumerals, ReadBackToTheirNumbers) {
    // n is int64 because the last step goes past the largest int32. The stride samples about
    // 41,000 numbers over the whole range.
    for (int64 n = std::numeric_limits<int32>::min(); n <= std::numeric_limits<int32>::max();
         n += 104729) {
        const auto read = ReadStyle1(ChineseNumeralString(static_cast<int32>(n)));
        ASSERT_TRUE(read) << n;
        ASSERT_EQ(*read, n);
    }
}

TEST(ChineseNumerals, FormatAndConvertersWriteHostStrings) {
    WideString w;
    FormatChineseNumeral(12345, w);
    EXPECT_EQ(w.ToUTF8(), "一万二千三百四十五");
    FormatChineseCapitalNumeral(-20, w);
    EXPECT_EQ(w.ToUTF8(), "负貳拾");

    PMString name, text;
    ChineseNumberConverter plain;
    plain.GetName(name);
    EXPECT_EQ(name, "vusk,1,2,3,4");
    plain.Convert(101, text);
    EXPECT_EQ(text, "一百零一");
    EXPECT_FALSE(text.IsTranslatable());

    ChineseNUMberConverter capital;
    capital.GetName(name);
    EXPECT_EQ(name, "vusk2,1,2,3,4");
    capital.Convert(15, text);
    EXPECT_EQ(text, "壹拾伍");
    // The two class names differ only in letter case; their implementation IDs must differ as
    // well.
    EXPECT_NE(ChineseNumberConverter::kImplementationID, ChineseNUMberConverter::kImplementationID);
}

TEST(Utf32ToWideString, ConvertsWholeCodePoints) {
    EXPECT_TRUE(Utf32ToWideString(U"").IsEmpty());
    const WideString w = Utf32ToWideString(U"中\U00020BB7a");
    // Length counts UTF-16 units, so the character beyond the BMP takes two: 1 + 2 + 1. CharCount
    // counts it once.
    EXPECT_EQ(w.Length(), 4);
    EXPECT_EQ(w.CharCount(), 3);
    EXPECT_EQ(w.ToUTF32(), U"中\U00020BB7a");
}

} // namespace
