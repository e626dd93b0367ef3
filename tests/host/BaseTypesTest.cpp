// PMString (translation, numbers, comparison, streaming), WideString items,
// object references streamed, typed IDs kept apart.

#include "host/base/IDs.h"
#include "host/base/PMString.h"
#include "host/base/StringTable.h"
#include "host/base/UID.h"
#include "host/object/IPMStream.h"
#include "host/session/Application.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

// Kinds of ID do not convert into one another; numbers convert into any.
static_assert(!std::is_convertible_v<WidgetID, ActionID>);
static_assert(!std::is_convertible_v<ClassID, PMIID>);
static_assert(!std::is_convertible_v<ImplementationID, ClassID>);
static_assert(std::is_convertible_v<uint32, WidgetID>);
// UID is the exception: a plain number must be wrapped explicitly, as in UID(3) below.
static_assert(!std::is_convertible_v<uint32, UID>);

// Translate changes a string in place and leaves it no longer translatable, so each locale is
// tried on a fresh copy of key.
TEST(PMStringTest, TranslatesKeysThroughTheStringTableOnce) {
    // The table is the application's: what the test adds and sets ends with it.
    qhost::ApplicationOptions bare;
    bare.runStartupServices = false;
    qhost::Application app(bare);
    auto& table = qhost::StringTable::Instance();
    table.Add("enUS", "test.key.hello", "Hello");
    table.Add("zhCN", "test.key.hello", "你好");

    PMString key("test.key.hello");
    EXPECT_TRUE(key.IsTranslatable());
    table.SetLocale("zhCN");
    PMString zh = key;
    zh.Translate();
    EXPECT_EQ(zh, PMString("你好"));
    EXPECT_FALSE(zh.IsTranslatable());
    table.SetLocale("deDE"); // no table: falls back to English
    PMString en = key;
    en.Translate();
    EXPECT_EQ(en, PMString("Hello"));

    // The text is a key the table holds, and English is still the fallback, so only the flag can
    // keep it from becoming "Hello".
    PMString literal("test.key.hello", PMString::kDontTranslateDuringCall);
    literal.Translate();
    EXPECT_EQ(literal, PMString("test.key.hello"));
    PMString unknown("no such key");
    unknown.Translate();
    EXPECT_EQ(unknown, PMString("no such key"));
}

TEST(PMStringTest, NumbersAreReadAndAppended) {
    // end is the index where reading stopped, and error is 1 unless the whole text was a number:
    // "12px" gives 12 but stops at 2 with an error. Leading blanks count, so "  -7" ends at 4.
    // Where no number can be had, as with empty text or a value too large for int32, number and
    // end are both 0.
    struct {
        const char* text;
        int32 number, error, end;
    } ints[] = {{"42", 42, 0, 2}, {"  -7", -7, 0, 4}, {"+3", 3, 0, 2},         {"12px", 12, 1, 2},
                {"", 0, 1, 0},    {"abc", 0, 1, 0},   {"99999999999", 0, 1, 0}};
    for (const auto& c : ints) {
        // Both start at -1, which no row expects, so a call that left them unwritten would be
        // noticed.
        int32 error = -1, end = -1;
        EXPECT_EQ(PMString(c.text).GetAsNumber(&error, &end), c.number) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(end, c.end) << c.text;
    }
    int32 error = -1;
    EXPECT_DOUBLE_EQ(PMString("2.5").GetAsDouble(&error), 2.5);
    EXPECT_EQ(error, 0);
    EXPECT_DOUBLE_EQ(PMString("x").GetAsDouble(&error), 0.0);
    EXPECT_EQ(error, 1);

    // precision is the most decimals kept, and zeros pads up to it: 12.3 at 2 gives "12.3", or
    // "12.30" when padded. A value that rounds to zero loses its sign, so -0.001 gives "0". A
    // precision of -1 sets no such limit.
    struct {
        PMReal value;
        int32 precision;
        bool16 zeros;
        const char* text;
    } reals[] = {{12.345, 2, kFalse, "12.35"}, {12.3, 2, kFalse, "12.3"}, {12.3, 2, kTrue, "12.30"},
                 {12.0, 2, kFalse, "12"},      {-0.001, 2, kFalse, "0"},  {0.1, -1, kFalse, "0.1"},
                 {1e21, -1, kFalse, "1e+21"}};
    for (const auto& c : reals) {
        PMString s("w=");
        s.AppendNumber(c.value, c.precision, c.zeros);
        EXPECT_EQ(s, PMString(std::string("w=") + c.text));
    }
}

TEST(PMStringTest, CompareAndStream) {
    EXPECT_LT(PMString("apple").Compare(kTrue, PMString("banana")), 0);
    // The first argument turns case sensitivity on: with kTrue the small a (97) sorts after the
    // capital A (65), with kFalse the two are equal.
    EXPECT_GT(PMString("apple").Compare(kTrue, PMString("Apple")), 0);
    EXPECT_EQ(PMString("apple").Compare(kFalse, PMString("APPLE")), 0);
    EXPECT_LT(PMString("z").Compare(kTrue, PMString("中")), 0); // by code point

    PMString original("漢字 𠀀", PMString::kDontTranslateDuringCall);
    IPMStream out;
    original.ReadWrite(&out);
    // A stream built from bytes reads, an empty one writes, so the same ReadWrite call serves both
    // directions.
    IPMStream in(out.TakeBytes());
    PMString back;
    back.ReadWrite(&in);
    EXPECT_FALSE(in.Failed());
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(back, original);
}

TEST(WideStringTest, GetItemCutsAtTheDelimiter) {
    // Items count from 1. The two tabs in a row enclose an empty third item, which is still a
    // value; index 0, an index past the last item and an empty delimiter give nullopt.
    const WideString line = WideString::FromUTF8("find\tchange\t\textra");
    const WideString tab = WideString::FromUTF8("\t");
    EXPECT_EQ(line.GetItem(tab, 1), WideString::FromUTF8("find"));
    EXPECT_EQ(line.GetItem(tab, 2), WideString::FromUTF8("change"));
    EXPECT_EQ(line.GetItem(tab, 3), WideString());
    EXPECT_EQ(line.GetItem(tab, 4), WideString::FromUTF8("extra"));
    EXPECT_EQ(line.GetItem(tab, 5), std::nullopt);
    EXPECT_EQ(line.GetItem(tab, 0), std::nullopt);
    EXPECT_EQ(line.GetItem(WideString(), 1), std::nullopt);
    EXPECT_EQ(WideString::FromUTF8("alone").GetItem(tab, 1), WideString::FromUTF8("alone"));
}

TEST(UIDListTest, StreamsReferencesAndRefusesACountBeyondTheBytes) {
    UIDList list;
    list.push_back(UID(3));
    list.Append(UID(9));
    IPMStream out;
    list.ReadWriteXferReference(&out);
    IPMStream in(out.TakeBytes());
    UIDList back;
    back.ReadWriteXferReference(&in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(back.UIDs(), list.UIDs());

    // The claimed count is far more than these eight bytes can hold. Reading must fail and leave
    // the list empty rather than grow it to that size.
    IPMStream damaged(std::vector<uint8>{0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0});
    UIDList none;
    none.ReadWriteXferReference(&damaged);
    EXPECT_TRUE(damaged.Failed());
    EXPECT_TRUE(none.IsEmpty());
}

} // namespace
