// Text-file lines: encodings, line ends, and damaged input.

#include "frame/TextFileLines.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Expected texts are decoded with WideString::FromUTF8 and not with Utf8ToWideString, which is
// itself under test further down.
WideString W(const char* utf8) {
    return WideString::FromUTF8(utf8);
}

class TextFileLinesTest : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove(path_); }
    // The unnamed stream is destroyed at the end of its statement, so the bytes are flushed and
    // the file closed before the path is handed to a reader. Binary mode keeps CR and LF as given,
    // and opening the file again cuts off what an earlier call wrote.
    const std::filesystem::path& Write(const std::string& bytes) {
        std::ofstream(path_, std::ios::binary) << bytes;
        return path_;
    }
    K2Vector<WideString> Lines(const std::string& bytes) {
        K2Vector<WideString> lines;
        ReadTextFileLines(Write(bytes), lines);
        return lines;
    }
    qtest::ScratchDir scratch_;
    // Built from `scratch_`, so it has to stay declared after that member.
    std::filesystem::path path_ = scratch_ / "lines.txt";
};

struct Case {
    const char* what;
    std::string bytes;
    std::vector<const char*> lines;
};

TEST_F(TextFileLinesTest, DecodesEncodingsAndLineEnds) {
    using namespace std::string_literals;
    // Rows with zero bytes need the `s` suffix, since a plain literal would end at its first zero.
    // Literals are split where a following letter such as `c` would be read as one more hex digit.
    // In the surrogate row the units D840 and DC00 give 0x10000 + (0x40 << 10) + 0 = U+20000,
    // which is F0 A0 80 80 in UTF-8.
    const Case cases[] = {
        {"tab pair without line end", "a\tb", {"a\tb"}},
        {"tab pair with LF", "a\tb\n", {"a\tb"}},
        {"CR LF, blank lines dropped", "x\r\ny\r\n\r\n\n\rz", {"x", "y", "z"}},
        {"CR alone", "x\ry", {"x", "y"}},
        {"blanks are a line", "  \n", {"  "}},
        {"UTF-8 with mark", "\xEF\xBB\xBF中\tzhōng\n", {"中\tzhōng"}},
        {"only the UTF-8 mark", "\xEF\xBB\xBF", {}},
        {"half a UTF-8 mark is text",
         "\xEF\xBB"
         "c",
         {"\xEF\xBF\xBD"
          "c"}},
        {"one byte", "x", {"x"}},
        {"empty", "", {}},
        {"UTF-16 LE", "\xFF\xFE\x2D\x4E\x0D\x00\x0A\x00\x87\x65"s, {"中", "文"}},
        {"UTF-16 LE, odd last byte", "\xFF\xFE\x2D\x4E\x0D\x00\x0A\x00\x87\x65\x41"s, {"中", "文"}},
        {"UTF-16 BE", "\xFE\xFF\x4E\x2D\x00\x0A\x65\x87"s, {"中", "文"}},
        {"UTF-16 surrogate pair", "\xFF\xFE\x40\xD8\x00\xDC"s, {"\xF0\xA0\x80\x80"}},
        {"UTF-16 lone surrogate",
         "\xFF\xFE\x41\x00\x40\xD8\x42\x00"s,
         {"A\xEF\xBF\xBD"
          "B"}},
        {"UTF-16 mark only", "\xFE\xFF", {}},
        {"UTF-8 cut off at the end", "a\xE4\xB8", {"a\xEF\xBF\xBD"}},
        {"UTF-8 overlong CR is no line end",
         "a\xC0\x8D"
         "b",
         {"a\xEF\xBF\xBD"
          "b"}},
        {"stray continuation byte", "\xA9x", {"\xEF\xBF\xBDx"}},
        {"five-byte form",
         "\xF8\x88\x80\x80\x80",
         {"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}},
        {"encoded surrogate", "\xED\xA0\x80", {"\xEF\xBF\xBD"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto lines = Lines(c.bytes);
        // Has to be fatal: with more lines than expected, the loop below would index past the end
        // of `c.lines`.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i], W(c.lines[i]));
    }
}

TEST_F(TextFileLinesTest, AppendsAndLeavesEarlierLinesAlone) {
    K2Vector<WideString> lines{W("kept")};
    ReadTextFileLines(Write("a\nb"), lines);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], W("kept"));
    ReadTextFileLines(path_ / "missing", lines);
    // Neither a missing nor an empty file adds a line or clears the list, so the count stays at
    // one kept line plus two read ones.
    ReadTextFileLines(Write(""), lines);
    EXPECT_EQ(lines.size(), 3u);
}

TEST_F(TextFileLinesTest, MarkDetectionAndTheSeparateReaders) {
    EXPECT_TRUE(HasUtf16ByteOrderMark(Write("\xFE\xFF")));
    EXPECT_TRUE(HasUtf16ByteOrderMark(Write("\xFF\xFE"
                                            "a")));
    EXPECT_FALSE(HasUtf16ByteOrderMark(Write("\xFF")));
    EXPECT_FALSE(HasUtf16ByteOrderMark(path_ / "missing"));

    K2Vector<WideString> lines;
    ReadUtf16FileLines(Write("ab\ncd"), lines); // no mark: nothing
    EXPECT_TRUE(lines.empty());
    ReadUtf8FileLines(Write("ab\ncd"), lines);
    EXPECT_EQ(lines.size(), 2u);

    std::string bytes = "x";
    // The explicit length 2 keeps the leading zero byte. The reader appends, so "x" plus two bytes
    // makes three, and the missing file afterwards leaves those three alone.
    ReadFileBytes(Write(std::string("\0\xFF", 2)), bytes);
    EXPECT_EQ(bytes, std::string("x\0\xFF", 3));
    ReadFileBytes(path_ / "missing", bytes);
    EXPECT_EQ(bytes.size(), 3u);
}

TEST(Utf8ToWideStringTest, DecodesUpToTheZeroByte) {
    EXPECT_EQ(Utf8ToWideString("\xE4\xB8\xAD"), W("中"));
    EXPECT_EQ(Utf8ToWideString("a\r\nb"), W("a\r\nb"));
    EXPECT_EQ(Utf8ToWideString("\xE4\xB8"), W("\xEF\xBF\xBD")); // cut off by the zero byte
    EXPECT_EQ(Utf8ToWideString(""), WideString());
    EXPECT_EQ(Utf8ToWideString(nullptr), WideString());
}

} // namespace
