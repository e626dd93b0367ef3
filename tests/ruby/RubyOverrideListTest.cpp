// Override lists read from UTF-8 and UTF-16 files, merged, shown, and used.

#include "chinese/RubyOverrideList.h"
#include "RubyTestSupport.h"
#include "chinese/RubyWorkers.h"
#include "render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using qtest::W;

// Writes the byte order mark FF FE and then each unit with its low byte first, so 中 (0x4E2D)
// becomes 2D 4E. Binary mode keeps the line ends as given.
void WriteUtf16LE(const std::string& path, const std::u16string& text) {
    std::ofstream out(path, std::ios::binary);
    out.put(char(0xFF)).put(char(0xFE));
    for (char16_t u : text)
        out.put(char(u & 0xFF)).put(char(u >> 8));
}

class RubyOverrideListTest : public qtest::TextFixture {
protected:
    rtest::ScratchFolder folder;
};

TEST_F(RubyOverrideListTest, Utf8AndUtf16ListsMergeAndDriveTheReadings) {
    const std::string utf8 = folder.File("list.txt");
    // The stream is a temporary and closes at the end of this statement, so the list is complete
    // on disk before it is read.
    std::ofstream(utf8) << "中国\tzhōng guó\n中\tzhòng\nno tab\n\tempty key\n乐\tyuè lè\n";
    RubyOverrides lists;
    const RubyOverrideLoad first = MergeRubyOverrides(utf8, lists);
    // The count includes the line without a tab and the one with an empty key, though neither
    // yields an entry or a report.
    EXPECT_EQ(first.lines, 5);
    ASSERT_EQ(first.unfitting.size(), 1u) << "a character with two syllables is reported";
    // Line numbers count from 1: 乐 stands on the fifth line.
    EXPECT_EQ(first.unfitting[0], 5);
    EXPECT_EQ(RubyOverridesText(lists), W("中\tzhòng\r中国\tzhōng guó\r"))
        << "characters before words; the unfitting character is left out";

    const std::string utf16 = folder.File("list.csv");
    // A later list wins for a key already there: 中 changes from zhòng to zhōng, while 中国 stays and
    // 银行 is added.
    WriteUtf16LE(utf16, u"中\tzhōng\r\n银行\tyín háng\r\n");
    EXPECT_TRUE(MergeRubyOverrides(utf16, lists).unfitting.empty());
    EXPECT_EQ(RubyOverridesText(lists), W("中\tzhōng\r中国\tzhōng guó\r银行\tyín háng\r"));

    auto m = t->Model(t->Story("中国银行"));
    ASSERT_EQ(qtest::InSequence(
                  [&] { return AddCharRubyInStory(m, rubytest::Form(kRubyZhuyin), lists); }),
              kSuccess);
    // Zhuyin is asked for, yet an override is set as the list spells it. A word's syllables are
    // dealt out one to a character, so 行 gets háng from 银行.
    EXPECT_EQ(rubytest::RubyAt(m, 0), "zhōng");
    EXPECT_EQ(rubytest::RubyAt(m, 1), "guó");
    EXPECT_EQ(rubytest::RubyAt(m, 3), "háng");
}

} // namespace
