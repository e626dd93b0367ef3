// Streaming list fields: round trips, replacement, and damaged counts.

#include "frame/PersistentListStreaming.h"
#include "host/object/IPMStream.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Runs the list functions on in-memory streams. A stream made without data is written to and one
// made from bytes is read from, and the same function serves both directions. A list is stored as
// a 32-bit count followed by its elements. The lists to be read into mostly start filled, to show
// that reading replaces their content. Damaged input must leave the stream failed and the list
// empty.
template <class T, class Fn> std::vector<uint8> Written(K2Vector<T> list, Fn readWrite) {
    IPMStream out;
    readWrite(&out, list);
    return out.TakeBytes();
}

// Copies the number in the machine's own byte order, so these bytes are valid input only where the
// stream uses the same order.
std::vector<uint8> Int32Bytes(int32 v) {
    std::vector<uint8> bytes(4);
    std::memcpy(bytes.data(), &v, 4);
    return bytes;
}

TEST(PersistentListStreamingTest, RoundTripsReplaceTheOldContent) {
    const K2Vector<WideString> words{WideString::FromUTF8("中文"), WideString(),
                                     WideString::FromUTF8("\xF0\xA0\x80\x80")};
    const K2Vector<PMReal> reals{0.5, -1e300, 3};
    const K2Vector<PMPoint> points{{1, 2}, {-3.25, 4e-9}};

    IPMStream out;
    K2Vector<WideString> w = words;
    K2Vector<PMReal> r = reals;
    K2Vector<PMPoint> p = points;
    // The three lists follow each other in one stream, so they must be read back in the order in
    // which they were written.
    ReadWriteWideStringList(&out, w);
    ReadWriteRealList(&out, r);
    ReadWritePointList(&out, p);

    IPMStream in(out.TakeBytes());
    K2Vector<WideString> w2{WideString::FromUTF8("old")};
    // Holds four elements where three are read, so a leftover fourth would show.
    K2Vector<PMReal> r2{9, 9, 9, 9};
    K2Vector<PMPoint> p2{{7, 7}};
    ReadWriteWideStringList(&in, w2);
    ReadWriteRealList(&in, r2);
    ReadWritePointList(&in, p2);
    EXPECT_FALSE(in.Failed());
    // Each reader must consume exactly what its writer produced, or the next list would start at
    // the wrong byte.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(w2, words);
    EXPECT_EQ(r2, reals);
    EXPECT_EQ(p2, points);
}

TEST(PersistentListStreamingTest, EmptyListIsOnlyItsCount) {
    const auto bytes = Written(K2Vector<PMReal>{}, ReadWriteRealList);
    EXPECT_EQ(bytes, Int32Bytes(0));
    IPMStream in(bytes);
    K2Vector<PMReal> list{1, 2};
    ReadWriteRealList(&in, list);
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(in.Failed());
}

TEST(PersistentListStreamingTest, DamagedCountsAreRefusedWithoutReadingBeyondTheData) {
    struct Case {
        const char* what;
        std::vector<uint8> bytes;
    };
    auto withTail = [](int32 count, std::size_t tailBytes) {
        auto bytes = Int32Bytes(count);
        bytes.resize(bytes.size() + tailBytes, 0);
        return bytes;
    };
    // A string needs at least its 4-byte length, so 16 bytes hold four empty strings and a count
    // of five is one too many. Two bytes can't even hold the count.
    const Case cases[] = {
        {"huge count", withTail(0x7FFFFFFF, 16)},
        {"negative count", withTail(-5, 16)},
        {"one string more than the bytes hold", withTail(5, 16)},
        {"count missing", {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each function gets its own stream, since reading moves the position and a failure would
        // carry over to the next read.
        IPMStream realsIn(c.bytes), pointsIn(c.bytes), stringsIn(c.bytes);
        K2Vector<PMReal> reals{1};
        K2Vector<PMPoint> points{{1, 1}};
        K2Vector<WideString> strings{WideString::FromUTF8("old")};
        ReadWriteRealList(&realsIn, reals);
        ReadWritePointList(&pointsIn, points);
        ReadWriteWideStringList(&stringsIn, strings);
        EXPECT_TRUE(realsIn.Failed());
        EXPECT_TRUE(pointsIn.Failed());
        EXPECT_TRUE(stringsIn.Failed());
        EXPECT_TRUE(points.empty());
        EXPECT_TRUE(reals.empty());
        EXPECT_TRUE(strings.empty());
    }
}

TEST(PersistentListStreamingTest, DamagedStringInsideTheListEmptiesIt) {
    // Two strings announced; the second claims more units than the stream holds.
    auto bytes = Int32Bytes(2);
    for (uint8 b : Int32Bytes(1))
        bytes.push_back(b);
    // The first string is complete: length 1 and one 16-bit unit, low byte first. The second has
    // length 1000 and no data, so a good first string must not survive a bad second one.
    bytes.push_back('a');
    bytes.push_back(0);
    for (uint8 b : Int32Bytes(1000))
        bytes.push_back(b);
    IPMStream in(bytes);
    K2Vector<WideString> strings;
    ReadWriteWideStringList(&in, strings);
    EXPECT_TRUE(in.Failed());
    EXPECT_TRUE(strings.empty());
}

} // namespace
