// Typed ruby: pinyin typed with tone digits becomes tone-marked pinyin that
// is inserted, made ruby, or written between delimiters beside each character.

#include "chinese/TypedRuby.h"
#include "RubyTestSupport.h"
#include "frame/CommandSequenceRunner.h"
#include "host/text/editing/TextSelection.h"

#include <gtest/gtest.h>

namespace {

using qtest::W;
using rubytest::RubyAt;
using rubytest::RubyRunAt;

// Turns pinyin typed with tone digits into marked pinyin and puts it into the text. The first
// tests call the conversion directly on strings, without a document. The later ones set a
// selection with Select, run one operation through Step, and read back the story's text or its
// ruby. The operations take their target from the document's selection, so Select has to come
// before Step.
TEST(TypedPinyinTest, ConvertsTypedSyllables) {
    const struct {
        const char* typed;
        const char* pinyin;
    } cases[] = {
        {"zhong1", "zhōng"},
        {"xiao3", "xiǎo"},
        {"liu2", "liú"},
        {"gui4", "guì"},
        {"lv4", "lǜ"},
        {"lve4", "lüè"},
        {"de", "de"},
        {"de5", "de"},
        {"de0", "de"},
        {"Ma3", "mǎ"},
        {"中guo2", "zhōng guó"},
        {"ni3,hao3", "nihao"},
        {"m2", "m"},
        {"ng3", "ng"},
        {"ma12", "ma"},
        {"lü4", "lǜ"},
        {"LÜ3", "lǚ"},
        {"  zhong1   guo2 ", "zhōng guó"},
        {"", ""},
        {"123 !", ""},
        {"ma99999999999", "ma"},
    };
    // Digits count as one number: ma12 gives plain ma, not tone 1 or 2, and a number too long for
    // 32 bits also leaves the syllable unmarked. A comma does not part syllables as a space does,
    // so ni3,hao3 comes out as one unmarked nihao.
    for (const auto& c : cases)
        EXPECT_EQ(ConvertTypedPinyin(W(c.typed)).ToUTF8(), c.pinyin) << c.typed;
}

TEST(TypedPinyinTest, AToneBeyondFourMarksNothing) {
    EXPECT_EQ(MarkSyllableTone(W("a5")).ToUTF8(), "a");
    EXPECT_EQ(MarkSyllableTone(W("a9")).ToUTF8(), "a");
    EXPECT_EQ(MarkSyllableTone(W("nv3")).ToUTF8(), "nǚ");
    // Positions count from 0. Index 2 is the a of xiao and the i of gui, the letters that carry
    // the mark in xiǎo and guì above; -1 means that no listed letter occurs.
    EXPECT_EQ(FindFirstOfChars(W("xiao"), W("aoe")), 2);
    EXPECT_EQ(FindLastOfChars(W("gui"), W("iuv")), 2);
    EXPECT_EQ(FindLastOfChars(W("ng"), W("iuv")), -1);
}

class TypedRubyTest : public qtest::TextFixture {
protected:
    // Equal start and end make a caret. The selection belongs to the document, so a second call
    // moves it to the new story and the next operation works there.
    UIDRef Select(const char* text, int32 start, int32 end) {
        const UIDRef story = t->Story(text);
        InterfacePtr<ITextSelection> selection(doc, IID_ITEXTSELECTION);
        EXPECT_TRUE(selection->Select(story.GetUID(), TextRange(start, end)));
        return story;
    }
    int32 Step(const SequenceHandler& work) {
        int32 result = -1;
        RunInAbortableSequence(
            [&] {
                // Kept for the test and returned to the sequence, so a failing operation is rolled
                // back before the test compares the document.
                result = work();
                return result;
            },
            PMString("Ruby", PMString::kDontTranslateDuringCall));
        return result;
    }
};

TEST_F(TypedRubyTest, InsertsAtTheCaretAndReplacesASelection) {
    const UIDRef story = Select("中国", 1, 1);
    ASSERT_EQ(Step([] { return InsertPinyinAtSelection(W("zhong1")); }), kSuccess);
    // The return at the end belongs to the story itself and is part of the text read back.
    EXPECT_EQ(t->Text(story), "中zhōng国\r");
    const UIDRef other = Select("你好", 0, 2);
    ASSERT_EQ(Step([] { return InsertPinyinAtSelection(W("ni3 hao3")); }), kSuccess);
    EXPECT_EQ(t->Text(other), "nǐ hǎo\r");
}

TEST_F(TypedRubyTest, AnEmptyFieldNeverReplacesTheText) {
    Select("中国", 0, 2);
    // Taken after Select, which adds a story of its own and would otherwise make the two states
    // differ.
    const std::string before = Saved();
    EXPECT_NE(Step([] { return InsertPinyinAtSelection(W("")); }), kSuccess);
    // Nothing but separators and punctuation converts to empty pinyin, so it must be refused like
    // an empty field. Inserting it would replace the selected 中国 with nothing.
    EXPECT_NE(Step([] { return InsertPinyinAtSelection(W(" ,. ")); }), kSuccess);
    EXPECT_NE(Step([] { return ApplyPinyinRubyToSelection(W("")); }), kSuccess);
    EXPECT_EQ(Saved(), before);
}

TEST_F(TypedRubyTest, AppliesTheTypedPinyinAsOneGroup) {
    const UIDRef story = Select("重庆", 0, 2);
    ASSERT_EQ(Step([] { return ApplyPinyinRubyToSelection(W("chong2 qing4")); }), kSuccess);
    auto m = t->Model(story);
    EXPECT_EQ(RubyAt(m, 0), "chóng qìng");
    EXPECT_EQ(RubyRunAt(m, 0).end, 2);
}

TEST_F(TypedRubyTest, ACaretIsNoRangeForRubyOrDelimitedPinyin) {
    Select("中国", 1, 1);
    const std::string before = Saved();
    // Ruby needs at least one character to stand over, and delimited pinyin needs characters to
    // read. A caret offers neither, though plain insertion accepts it.
    EXPECT_EQ(Step([] { return ApplyPinyinRubyToSelection(W("zhong1")); }), kFailure);
    EXPECT_EQ(Step([] { return InsertDelimitedPinyin(W("("), W(")"), PinyinPlace::kAfter); }),
              kFailure);
    EXPECT_EQ(Saved(), before);
}

TEST_F(TypedRubyTest, WritesDelimitedPinyinBesideEachIdeograph) {
    const struct {
        PinyinPlace place;
        const char* text;
    } cases[] = {
        {PinyinPlace::kBefore, "(zhōng)中A(guó)国\r"},
        {PinyinPlace::kAfter, "中(zhōng)A国(guó)\r"},
        {PinyinPlace::kReplace, "(zhōng)A(guó)\r"},
    };
    // A gets no pinyin and stays in place. Each insertion moves what follows: before 中 the text
    // (zhōng) is seven characters long, so 国 goes from 2 to 9 and must still get its own reading
    // there.
    for (const auto& c : cases) {
        const UIDRef story = Select("中A国", 0, 3);
        ASSERT_EQ(Step([&] { return InsertDelimitedPinyin(W("("), W(")"), c.place); }), kSuccess);
        EXPECT_EQ(t->Text(story), c.text);
    }
}

} // namespace
