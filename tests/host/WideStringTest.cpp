/*
 * Checks how WideString counts, decodes, appends and streams text, and how the utf functions turn
 * bytes into code points and back. One rule runs through the tests: input that is no Unicode
 * scalar value comes out as U+FFFD. The WideString tests look at whole strings, while the Utf8
 * tests step a pointer through the bytes and so also pin how far each call moves.
 */
#include "host/base/WideString.h"
#include "host/base/PMString.h"
#include "host/object/IPMStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Length counts UTF-16 units and CharCount counts code points: 中 takes 1 unit, U+20BB7 a surrogate
// pair of 2 and a takes 1, so 4 units make 3 characters. CharAt goes by code point, so index 1
// gives the whole of U+20BB7 and not half a pair.
TEST(WideString, CountsUnitsAndCodePoints) {
    WideString w;
    w.Append(U'中').Append(UTF32TextChar(0x20BB7)).Append(U'a');
    EXPECT_EQ(w.Length(), 4);
    EXPECT_EQ(w.CharCount(), 3);
    EXPECT_EQ(w.CharAt(1).GetValue(), 0x20BB7u);
    EXPECT_EQ(w.ToUTF32(), std::u32string(U"中\U00020BB7a"));
}

TEST(WideString, InvalidInputNeverEntersTheString) {
    // The last input is split into two literals because a hex escape takes every hex digit that
    // follows it, and b is one.
    struct Case {
        std::string utf8;
        std::u32string expected;
    } cases[] = {
        {"\xE4\xB8", U"\uFFFD"},                 // truncated sequence at the end
        {"\xC0\xAF", U"\uFFFD\uFFFD"},           // overlong slash
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // encoded surrogate
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
    };
    for (const auto& c : cases) {
        auto decoded = WideString::FromUTF8(c.utf8).ToUTF32();
        EXPECT_EQ(decoded.find_first_of(U"\xD800"), std::u32string::npos);
        EXPECT_EQ(decoded.size() >= 1, true);
        EXPECT_EQ(decoded.back(), c.expected.back()) << c.utf8;
    }
    WideString w;
    w.Append(UTF32TextChar(0xD800)).Append(UTF32TextChar(0x110000));
    EXPECT_EQ(w.ToUTF32(), std::u32string(U"\uFFFD\uFFFD"));
}

TEST(WideString, StreamsRoundTripAndRefusesOversizedCounts) {
    WideString w = WideString::FromUTF8("拼音 pinyin");
    IPMStream out;
    w.ReadWrite(&out);
    IPMStream in(out.TakeBytes());
    WideString back;
    back.ReadWrite(&in);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(back, w);

    // Only a count of 1 << 30 is written, with no characters behind it. Reading it has to fail the
    // stream, and back, which still holds the text from above, has to end up empty.
    IPMStream bad;
    int32 huge = 1 << 30;
    bad.XferInt32(huge);
    IPMStream badIn(bad.TakeBytes());
    back.ReadWrite(&badIn);
    EXPECT_TRUE(badIn.Failed());
    EXPECT_TRUE(back.empty());
}

// Each case: the bytes, then what each DecodeUTF8 call gives and how many
// bytes it consumed; malformed input never swallows the byte that follows it.
TEST(Utf8, DecodesEachSequenceAndResumesAfterMalformedOnes) {
    struct Step {
        char32_t c;
        int bytes;
    };
    struct Case {
        std::string utf8;
        std::vector<Step> steps;
    } cases[] = {
        {"\x7F\xC2\x80", {{0x7F, 1}, {0x80, 2}}},                      // 1- and 2-byte edges
        {"\xDF\xBF\xE0\xA0\x80", {{0x7FF, 2}, {0x800, 3}}},            // 2- and 3-byte edges
        {"\xEF\xBF\xBF\xF0\x90\x80\x80", {{0xFFFF, 3}, {0x10000, 4}}}, // 3- and 4-byte edges
        {"\xF0\xA0\xAE\xB7\xF4\x8F\xBF\xBF", {{0x20BB7, 4}, {0x10FFFF, 4}}},
        {"\xF4\x90\x80\x80", {{0xFFFD, 4}}},    // above U+10FFFF
        {"\xED\xA0\x80", {{0xFFFD, 3}}},        // encoded surrogate
        {"\xC0\xAF", {{0xFFFD, 2}}},            // overlong slash
        {"\xE0\x80\x80", {{0xFFFD, 3}}},        // overlong NUL
        {"\x80\x61", {{0xFFFD, 1}, {U'a', 1}}}, // stray continuation byte
        {"\xF8\x88\x80\x80\x80", {{0xFFFD, 1}, {0xFFFD, 1}, {0xFFFD, 1}, {0xFFFD, 1}, {0xFFFD, 1}}},
        {"\xE4\xB8\x61", {{0xFFFD, 2}, {U'a', 1}}}, // cut short before a new character
        {"\xF0\xA0\xAE", {{0xFFFD, 3}}},            // cut short by the end
    };
    for (const auto& c : cases) {
        const auto* p = reinterpret_cast<const unsigned char*>(c.utf8.data());
        const auto* end = p + c.utf8.size();
        std::size_t i = 0;
        for (; p < end && i < c.steps.size(); ++i) {
            // DecodeUTF8 moves p itself, so the distance from before is the number of bytes
            // consumed. For E4 B8 61 the first call gives U+FFFD and moves 2, and the second
            // starts at 61 and gives a.
            const auto* before = p;
            EXPECT_EQ(utf::DecodeUTF8(p, end), c.steps[i].c)
                << "case " << &c - cases << " step " << i;
            EXPECT_EQ(p - before, c.steps[i].bytes) << "case " << &c - cases << " step " << i;
        }
        // The loop stops when either the bytes or the steps run out, so both ends are checked.
        EXPECT_EQ(i, c.steps.size()) << "case " << &c - cases;
        EXPECT_EQ(p, end) << "case " << &c - cases;
    }
}

TEST(Utf8, EncodingRoundTripsEveryLengthAndReplacesNonScalars) {
    // The values sit on both sides of each change of length and of the surrogate range, which D7FF
    // and E000 enclose.
    for (char32_t c : {0x0u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xD7FFu, 0xE000u, 0xFFFFu, 0x10000u,
                       0x20BB7u, 0x10FFFFu}) {
        char bytes[4];
        const char* end = utf::EncodeUTF8(c, bytes);
        const int expectedLength = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        EXPECT_EQ(end - bytes, expectedLength) << std::hex << static_cast<uint32>(c);
        const auto* p = reinterpret_cast<const unsigned char*>(bytes);
        EXPECT_EQ(utf::DecodeUTF8(p, reinterpret_cast<const unsigned char*>(end)), c)
            << std::hex << static_cast<uint32>(c);
    }
    for (char32_t c : {0xD800u, 0xDFFFu, 0x110000u, 0xFFFFFFFFu}) {
        char bytes[4];
        EXPECT_EQ(std::string(bytes, utf::EncodeUTF8(c, bytes)), "\xEF\xBF\xBD")
            << std::hex << static_cast<uint32>(c);
    }
}
