// The ruby workers on real Chinese text: readings per range and per
// character, pinyin and zhuyin, overrides, cut groups, removal, roll-back.

#include "chinese/RubyWorkers.h"
#include "RubyTestSupport.h"
#include "chinese/RubyAttributeUtils.h"
#include "frame/CommandSequenceRunner.h"
#include "host/text/story/ITextModelCmds.h"
#include "host/ui/Alerts.h"

#include <gtest/gtest.h>

namespace {

using qtest::W;
using rubytest::Form;
using rubytest::RubyAt;
using rubytest::RubyRunAt;

// Runs the ruby workers on small stories and reads the outcome back from the ruby strand with
// RubyAt and RubyRunAt. Words and Chars fill the shared overrides, which the tests hand to the
// adding workers, so they must be called before Run. Run wraps each worker in an abortable
// sequence and passes its result to the test. Range workers join the readings of a piece in one
// group separated by spaces, while character workers give each character its own ruby. That
// spacing lets a later partial removal or change find the reading of each character again.
class RubyWorkersTest : public qtest::TextFixture {
protected:
    // Runs the worker as the panel does: one step, rolled back on failure.
    int32 Run(const std::function<int32()>& worker) {
        int32 result = -1;
        RunInAbortableSequence(
            [&] {
                // The result goes two ways: the return value tells the sequence whether to roll
                // back, and the captured copy tells the test what the worker said. If the handler
                // is never called, the copy stays -1.
                result = worker();
                return result;
            },
            PMString("AddRuby", PMString::kDontTranslateDuringCall));
        return result;
    }
    void Words(std::initializer_list<std::pair<const char*, const char*>> words) {
        // A new map replaces the one from an earlier call, so calls do not add up. Without a call
        // the pointer stays null, which is how most tests pass no word overrides.
        overrides.words = std::make_unique<std::map<WideString, WideString>>();
        for (auto [k, v] : words)
            (*overrides.words)[W(k)] = W(v);
    }
    void Chars(std::initializer_list<std::pair<char32_t, const char*>> chars) {
        // Keyed by code point rather than by UTF-16 unit, so a character outside the basic plane
        // would still be a single key.
        overrides.chars = std::make_unique<std::map<uint32, WideString>>();
        for (auto [k, v] : chars)
            (*overrides.chars)[k] = W(v);
    }
    RubyOverrides overrides;
};

TEST_F(RubyWorkersTest, PerRangeGivesOneGroupPerPieceInEveryForm) {
    const struct {
        int32 form;
        const char* ruby;
    } cases[] = {
        {kRubyPinyin, "zhōng wén"},
        {kRubyPinyinCapital, "Zhōng Wén"},
        {kRubyPinyinUpper, "ZHŌNG WÉN"},
        {kRubyZhuyin, "ㄓㄨㄥ ㄨㄣˊ"},
    };
    for (const auto& c : cases) {
        // A new story for each form, so that no ruby from the case before can be read back by
        // mistake.
        auto m = t->Model(t->Story("中文"));
        ASSERT_EQ(Run([&] { return AddRangeRubyInStory(m, Form(c.form), overrides); }), kSuccess);
        EXPECT_EQ(RubyAt(m, 0), c.ruby) << c.form;
        EXPECT_EQ(RubyRunAt(m, 0).end, 2) << "one group over both characters";
    }
}

// A character that is not kept still leaves U+0000 in the group, shown here as 0. "中A1" therefore
// has three items for three characters in all the cases, the count that cutting a group depends
// on.
TEST_F(RubyWorkersTest, KeptAndUnkeptCharactersKeepOneItemEach) {
    const struct {
        bool letters, numbers;
        const char* ruby;
    } cases[] = {
        {false, false, "zhōng 0 0"},
        {true, false, "zhōng A 0"},
        {true, true, "zhōng A 1"},
    };
    for (const auto& c : cases) {
        auto m = t->Model(t->Story("中A1"));
        RubyOptions o;
        o.keepLetters = c.letters;
        o.keepNumbers = c.numbers;
        ASSERT_EQ(Run([&] { return AddRangeRubyInStory(m, o, overrides); }), kSuccess);
        EXPECT_EQ(RubyAt(m, 0), c.ruby);
    }
}

TEST_F(RubyWorkersTest, PerCharacterGivesEachCharacterItsOwnRuby) {
    // Index 2 is the space, so 国 stands at 3. It must start a run of its own there, not be merged
    // with the empty ruby before it.
    auto m = t->Model(t->Story("中A 国"));
    ASSERT_EQ(Run([&] { return AddCharRubyInStory(m, Form(kRubyPinyin), overrides); }), kSuccess);
    EXPECT_EQ(RubyAt(m, 0), "zhōng");
    EXPECT_EQ(RubyAt(m, 1), "(on)") << "not kept: ruby on, empty text";
    EXPECT_EQ(RubyAt(m, 2), "(on)");
    EXPECT_EQ(RubyAt(m, 3), "guó");
    EXPECT_EQ(RubyRunAt(m, 3).start, 3);
}

TEST_F(RubyWorkersTest, ACharacterWithoutAReadingGetsNoPlaceholder) {
    auto m = t->Model(t->Story("兙中"));
    ASSERT_EQ(Run([&] { return AddRangeRubyInStory(m, Form(kRubyPinyin), overrides); }), kSuccess);
    // In a group the missing reading is held open by U+0000. Per character there is nothing to
    // keep in step, so the text stays empty; RubyAt would print a U+0000 as 0, and "(on)" proves
    // there is none.
    EXPECT_EQ(RubyAt(m, 0), "0 zhōng");
    ASSERT_EQ(Run([&] { return AddCharRubyInStory(m, Form(kRubyZhuyin), overrides); }), kSuccess);
    EXPECT_EQ(RubyAt(m, 0), "(on)");
}

// An override is taken as written and not converted to the chosen form: in zhuyin, 中 still reads
// zhòng while 文 beside it comes from the table as ㄨㄣˊ.
TEST_F(RubyWorkersTest, CharacterOverridesWinInEveryForm) {
    Chars({{U'中', "zhòng"}, {U'A', "ei"}});
    for (int32 form : {kRubyPinyin, kRubyZhuyin}) {
        auto m = t->Model(t->Story("中文A"));
        ASSERT_EQ(Run([&] { return AddRangeRubyInStory(m, Form(form), overrides); }), kSuccess);
        EXPECT_EQ(RubyAt(m, 0), form == kRubyPinyin ? "zhòng wén 0" : "zhòng ㄨㄣˊ 0")
            << "an override outside the ideographs has no effect";
    }
}

TEST_F(RubyWorkersTest, WordOverridesPerRangeAndPerCharacter) {
    // 中国 has two readings for two characters, 银行 three for two. The second can serve as a whole
    // group but cannot be dealt out one to a character.
    Words({{"中国", "zhōng guó"}, {"银行", "yín háng háng"}});
    auto m = t->Model(t->Story("中国银行在中国"));
    // Overridden words split the text into groups of their own: 中国 at 0 to 2, 银行 at 2 to 4, then 在
    // alone at 4 and 中国 again at 5 to 7.
    ASSERT_EQ(Run([&] { return AddRangeRubyInStory(m, Form(kRubyPinyin), overrides); }), kSuccess);
    EXPECT_EQ(RubyAt(m, 0), "zhōng guó");
    EXPECT_EQ(RubyRunAt(m, 0).end, 2);
    EXPECT_EQ(RubyAt(m, 2), "yín háng háng") << "per range the whole reading is one group";
    EXPECT_EQ(RubyAt(m, 4), "zài");
    EXPECT_EQ(RubyAt(m, 5), "zhōng guó");

    // Runs over the ruby just made, so this also shows that a second worker replaces the earlier
    // groups.
    ASSERT_EQ(Run([&] { return AddCharRubyInStory(m, Form(kRubyPinyin), overrides); }), kSuccess);
    EXPECT_EQ(RubyAt(m, 0), "zhōng");
    EXPECT_EQ(RubyAt(m, 1), "guó");
    EXPECT_EQ(RubyAt(m, 2), "yín") << "a reading of the wrong length falls back to the table";
    EXPECT_EQ(RubyAt(m, 3), "háng") << "and the table reads the character in its word";
}

TEST_F(RubyWorkersTest, SelectionRepairsTheGroupsItCuts) {
    auto m = t->Model(t->Story("我们学习中文"));
    ASSERT_EQ(Run([&] { return AddRangeRubyInStory(m, Form(kRubyPinyin), overrides); }), kSuccess);
    ASSERT_EQ(RubyAt(m, 0), "wǒ men xué xí zhōng wén");
    // From the third character to the end, in zhuyin.
    ASSERT_EQ(Run([&] {
                  return AddRangeRubyInSelection(m, TextRange(2, 6), Form(kRubyZhuyin), overrides);
              }),
              kSuccess);
    // The old group covered 0 to 6 with six readings. The cut at 2 leaves its first two characters
    // with the first two readings, and the new zhuyin group takes the rest.
    EXPECT_EQ(RubyAt(m, 0), "wǒ men");
    EXPECT_EQ(RubyRunAt(m, 0).end, 2);
    EXPECT_EQ(RubyAt(m, 2), "ㄒㄩㄝˊ ㄒㄧˊ ㄓㄨㄥ ㄨㄣˊ");
    // From the start to after the third character: the rest keeps its readings.
    ASSERT_EQ(Run([&] { return RemoveRubyInSelection(m, TextRange(0, 3)); }), kSuccess);
    EXPECT_EQ(RubyAt(m, 0), "");
    EXPECT_EQ(RubyAt(m, 3), "ㄒㄧˊ ㄓㄨㄥ ㄨㄣˊ");
    EXPECT_EQ(RubyRunAt(m, 3).start, 3);
}

// 𠀀 takes two UTF-16 units, so 文 is at 3 and 字 at 4. The part kept after the cut is four units
// long but has three readings; counting units instead of characters would find one too few.
TEST_F(RubyWorkersTest, ReadingsCountCharactersOutsideTheBasicPlane) {
    auto m = t->Model(t->Story("中𠀀文字"));
    ASSERT_EQ(Run([&] { return AddRangeRubyInStory(m, Form(kRubyPinyin), overrides); }), kSuccess);
    EXPECT_EQ(RubyAt(m, 0), "zhōng 0 wén zì");
    // Cut after 文 (text positions 0..4 hold three characters).
    ASSERT_EQ(Run([&] { return RemoveRubyInSelection(m, TextRange(4, 5)); }), kSuccess);
    EXPECT_EQ(RubyAt(m, 0), "zhōng 0 wén");
    EXPECT_EQ(RubyAt(m, 4), "");
}

// Three readings over two characters do not say which belongs to which. The worker then has to
// refuse the cut with an alert instead of guessing, and the sequence takes back whatever it had
// done.
TEST_F(RubyWorkersTest, ACutGroupWithoutOneReadingPerCharacterIsRefusedAndRolledBack) {
    Words({{"银行", "yín háng háng"}});
    auto m = t->Model(t->Story("银行"));
    ASSERT_EQ(Run([&] { return AddRangeRubyInStory(m, Form(kRubyPinyin), overrides); }), kSuccess);
    const std::string before = Saved();
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    // Emptied first, so that the one alert counted below must come from this removal.
    ui->ClearRecord();
    EXPECT_EQ(Run([&] { return RemoveRubyInSelection(m, TextRange(1, 2)); }), kFailure);
    ASSERT_EQ(ui->Record().size(), 1u);
    EXPECT_EQ(ui->Record()[0].message, "WRONG size");
    EXPECT_TRUE(Saved() == before);
}

TEST_F(RubyWorkersTest, CancelledRunLeavesTheDocumentByteIdentical) {
    // Two stories, one of them with three paragraphs, give the run several pieces of work, so
    // there is something left to cancel.
    t->Story("中文\r学习\r汉字");
    t->Story("中国");
    const std::string before = Saved();
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    // The cancel is queued before the run, since the worker meets it while it is working. It shows
    // up as kFailure, which makes Run's sequence roll back.
    ui->PushProgressCancel(1);
    EXPECT_EQ(Run([&] { return AddRangeRubyInDocument(Form(kRubyPinyin), overrides); }), kFailure);
    EXPECT_TRUE(Saved() == before);
}

TEST_F(RubyWorkersTest, DocumentScopeCoversEveryStoryAndRemovalUndoesIt) {
    auto a = t->Model(t->Story("中文"));
    auto b2 = t->Model(t->Story("汉字"));
    // One call without a story argument has to reach both stories; the test looks at the second
    // character of one and the first of the other.
    ASSERT_EQ(Run([&] { return AddCharRubyInDocument(Form(kRubyPinyin), overrides); }), kSuccess);
    EXPECT_EQ(RubyAt(a, 1), "wén");
    EXPECT_EQ(RubyAt(b2, 0), "hàn");
    ASSERT_EQ(Run([] { return RemoveRubyInDocument(); }), kSuccess);
    EXPECT_EQ(RubyAt(a, 1), "");
    EXPECT_EQ(RubyAt(b2, 0), "");
}

TEST_F(RubyWorkersTest, StyleFilterRestrictsPerCharacterButNotPerRange) {
    const UIDRef story = t->Story("中文\r汉字");
    const UID poem = t->ParaStyle("Poem");
    // Positions 3 to 5 are 汉字, after 中文 at 0 to 2 and the return at 2. Only the second paragraph
    // has the style.
    t->ApplyParaStyle(story, 3, 5, poem);
    auto m = t->Model(story);
    RubyOptions o;
    o.paragraphStyle = UIDRef(db, poem);
    ASSERT_EQ(Run([&] { return AddCharRubyInStory(m, o, overrides); }), kSuccess);
    EXPECT_EQ(RubyAt(m, 0), "");
    EXPECT_EQ(RubyAt(m, 3), "hàn");
    // The same options go to the range worker, which takes no notice of the paragraph style: the
    // first paragraph, skipped a moment ago, now gets its group.
    ASSERT_EQ(Run([&] { return AddRangeRubyInStory(m, o, overrides); }), kSuccess);
    EXPECT_EQ(RubyAt(m, 0), "zhōng wén");
}

} // namespace
