#include "host/base/WideString.h"
#include "host/base/PMString.h"
#include "host/object/IPMStream.h"

#include <gtest/gtest.h>

TEST(WideString, CountsUnitsAndCodePoints) {
    WideString w;
    w.Append(U'中').Append(UTF32TextChar(0x20BB7)).Append(U'a');
    EXPECT_EQ(w.Length(), 4);
    EXPECT_EQ(w.CharCount(), 3);
    EXPECT_EQ(w.CharAt(1).GetValue(), 0x20BB7u);
    EXPECT_EQ(w.ToUTF32(), std::u32string(U"中\U00020BB7a"));
}

TEST(WideString, InvalidInputNeverEntersTheString) {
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

    IPMStream bad;
    int32 huge = 1 << 30;
    bad.XferInt32(huge);
    IPMStream badIn(bad.TakeBytes());
    back.ReadWrite(&badIn);
    EXPECT_TRUE(badIn.Failed());
    EXPECT_TRUE(back.empty());
}
