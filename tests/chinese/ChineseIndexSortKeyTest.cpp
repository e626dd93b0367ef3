#include "chinese/ChineseIndexSortKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string SortText(const std::u32string& text) {
    WideString key = WideString::FromUTF8("stale");
    BuildIndexSortKey(WideString(text), key);
    return key.ToUTF8();
}

TEST(ChineseIndexSortKey, TextsBecomeTheirSortTexts) {
    struct Case {
        std::u32string text;
        std::string key;
    } cases[] = {
        {U"中国", "ZHONG1,04;GUO2,08"},
        {U"北京大学", "BEI3,05;JING1,08;DA4,03;XUE2,08"},
        {U"绿色", "LV4,11;SE4,06"},
        {U"的", "DE5,08"},
        {U"丁一", "DING1,02;YI1,01"},
        {U"A中", "A;ZHONG1,04"},
        {U"中A", "ZHONG1,04;A"},
        {U"2024年", "2024;NIAN2,06"},
        {U"中 国", "ZHONG1,04; ;GUO2,08"},
        {U"中;", "ZHONG1,04;"}, // only one trailing ";" goes
        {U"Index", ""},         // no ideograph: no sort text
        {U"", ""},
        {U"〇", ""},                        // the ideographic zero is not in the table
        {U"兙", "NONE5,09"},                // a row without a reading keeps its placeholder key
        {U"一\u4DFF", "YI1,01;\u4DFF"},     // just below the block: copied
        {U"\u9FA6\u9FA5", "\u9FA6;YU4,26"}, // just above it: copied; the last row: looked up
        {U"\U00020BB7中", "\U00020BB7;ZHONG1,04"}, // one character beyond the BMP, then ";"
    };
    for (const auto& c : cases)
        EXPECT_EQ(SortText(c.text), c.key) << WideString(c.text).ToUTF8();
}

// An index lists 地图 under dì, after 的 and 低, not beside 的.
TEST(ChineseIndexSortKey, IndexEntriesSortByTheirReadingsAlone) {
    std::vector<std::u32string> entries = {U"第一", U"地图", U"的", U"低", U"得到"};
    std::sort(entries.begin(), entries.end(), [](const std::u32string& a, const std::u32string& b) {
        return SortText(a) < SortText(b);
    });
    const std::vector<std::u32string> expected = {U"得到", U"的", U"低", U"地图", U"第一"};
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(SortText(U"地图"), "DI4,06;TU2,08");
    // 子 alone is zǐ; in 桌子 the dictionary reads it with the neutral tone.
    EXPECT_EQ(SortText(U"桌子"), "ZHUO1,10;ZI5,03");
}

TEST(ChineseIndexSortKey, OnlyIdeographsHaveCharacterKeys) {
    EXPECT_EQ(GetCharSortReading(U'国').ToUTF8(), "GUO2,08;");
    EXPECT_TRUE(GetCharSortReading(U'A').IsEmpty());
    EXPECT_TRUE(GetCharSortReading(0x9FA6).IsEmpty());
    EXPECT_TRUE(IsIndexIdeograph(0x4E00));
    EXPECT_TRUE(IsIndexIdeograph(0x9FA5));
    EXPECT_FALSE(IsIndexIdeograph(0x4DFF));
    EXPECT_FALSE(IsIndexIdeograph(0x9FA6));
    EXPECT_FALSE(IsIndexIdeograph(0));
}

} // namespace
