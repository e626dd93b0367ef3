// Readings of words as a dictionary gives them: the ruby panel, typed
// ruby and the index read each character in its word, and the user's own
// lists still win.

#include "chinese/WordReadings.h"
#include "RubyTestSupport.h"
#include "chinese/ChineseIndexSortKey.h"
#include "chinese/ContextReadings.h"
#include "chinese/RubyData.h"
#include "chinese/RubyPanel.h"
#include "chinese/RubyWorkers.h"
#include "chinese/WordSegmenter.h"
#include "frame/ui/WidgetUtils.h"
#include "host/text/editing/TextSelection.h"
#include "host/ui/UIDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using qhost::ui::Click;
using qhost::ui::PanelManager;
using qtest::W;
using rubytest::RubyAt;

// Common words whose characters read otherwise on their own, with their
// readings in the Modern Chinese Dictionary (neutral tones unmarked).
const std::vector<std::pair<std::string, std::string>> kWords = {
    {"银行", "yín háng"},    {"行长", "háng zhǎng"},    {"重新", "chóng xīn"},
    {"重复", "chóng fù"},    {"重庆", "chóng qìng"},    {"重量", "zhòng liàng"},
    {"音乐", "yīn yuè"},     {"快乐", "kuài lè"},       {"乐曲", "yuè qǔ"},
    {"长城", "cháng chéng"}, {"长大", "zhǎng dà"},      {"校长", "xiào zhǎng"},
    {"成长", "chéng zhǎng"}, {"觉得", "jué de"},        {"睡觉", "shuì jiào"},
    {"了解", "liǎo jiě"},    {"着急", "zháo jí"},       {"的确", "dí què"},
    {"目的", "mù dì"},       {"孩子", "hái zi"},        {"东西", "dōng xi"},
    {"朋友", "péng you"},    {"便宜", "pián yi"},       {"方便", "fāng biàn"},
    {"漂亮", "piào liang"},  {"地方", "dì fang"},       {"时候", "shí hou"},
    {"还是", "hái shi"},     {"还有", "hái yǒu"},       {"行业", "háng yè"},
    {"行走", "xíng zǒu"},    {"自行车", "zì xíng chē"}, {"数学", "shù xué"},
    {"教室", "jiào shì"},    {"教书", "jiāo shū"},      {"好奇", "hào qí"},
    {"爱好", "ài hào"},      {"中间", "zhōng jiān"},    {"中奖", "zhòng jiǎng"},
    {"因为", "yīn wèi"},     {"作为", "zuò wéi"},       {"认为", "rèn wéi"},
    {"大夫", "dài fu"},      {"参加", "cān jiā"},       {"人参", "rén shēn"},
    {"出差", "chū chāi"},    {"参差", "cēn cī"},        {"处理", "chǔ lǐ"},
    {"到处", "dào chù"},     {"传说", "chuán shuō"},    {"传记", "zhuàn jì"},
    {"调查", "diào chá"},    {"空调", "kōng tiáo"},     {"首都", "shǒu dū"},
    {"头发", "tóu fa"},      {"干净", "gān jìng"},      {"干部", "gàn bù"},
    {"更加", "gèng jiā"},    {"更新", "gēng xīn"},      {"会计", "kuài jì"},
    {"假期", "jià qī"},      {"真假", "zhēn jiǎ"},      {"结果", "jié guǒ"},
    {"结实", "jiē shi"},     {"可恶", "kě wù"},         {"落后", "luò hòu"},
    {"模样", "mú yàng"},     {"模范", "mó fàn"},        {"宁可", "nìng kě"},
    {"安宁", "ān níng"},     {"琵琶", "pí pa"},         {"亲戚", "qīn qi"},
    {"强迫", "qiǎng pò"},    {"勉强", "miǎn qiǎng"},    {"歌曲", "gē qǔ"},
    {"曲折", "qū zhé"},      {"少年", "shào nián"},     {"多少", "duō shao"},
    {"反省", "fǎn xǐng"},    {"相似", "xiāng sì"},      {"相声", "xiàng sheng"},
    {"互相", "hù xiāng"},    {"答应", "dā ying"},       {"背景", "bèi jǐng"},
    {"尽管", "jǐn guǎn"},    {"尽力", "jìn lì"},        {"扇子", "shàn zi"},
    {"钥匙", "yào shi"},     {"衣服", "yī fu"},         {"豆腐", "dòu fu"},
    {"喜欢", "xǐ huan"},     {"明白", "míng bai"},      {"清楚", "qīng chu"},
    {"事情", "shì qing"},    {"告诉", "gào su"},        {"知识", "zhī shi"},
    {"认识", "rèn shi"},     {"意思", "yì si"},         {"先生", "xiān sheng"},
    {"月亮", "yuè liang"},   {"骆驼", "luò tuo"},       {"葡萄", "pú tao"},
    {"窗户", "chuāng hu"},   {"热闹", "rè nao"},        {"暖和", "nuǎn huo"},
    {"和平", "hé píng"},     {"附和", "fù hè"},         {"银行家", "yín háng jiā"},
    {"睡着", "shuì zháo"},   {"出发", "chū fā"},        {"看着", "kàn zhe"},
};

// Appends one code point at a time, so the UTF-32 readings and substrings can be compared with the
// UTF-8 literals in the tables below.
std::string Utf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text)
        utf::AppendUTF8(out, c);
    return out;
}

// Every character of text read in its word and context, joined by spaces;
// a character outside the table stands for itself.
std::string ReadingOf(std::u32string_view text) {
    std::vector<uint16> syllables;
    // Fills one entry for each character of text, punctuation included, which is why the loop can
    // index syllables and text with the same i.
    WordReadings::ReadIn(text, syllables);
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The space goes before each character but the first, so punctuation gets one too: 照我还。
        // comes out as "zhào wǒ huán 。".
        if (i) out += ' ';
        out += RubyData::Contains(text[i])
                   ? Utf8(ReadingInWord(text[i], syllables[i], RubyData::kNormal))
                   : Utf8(text.substr(i, 1));
    }
    return out;
}

// Counts characters, not bytes: 银行 is six bytes in UTF-8 but counts as 2. The tests use the result
// as a distance between story positions, where a byte count would point past the word.
size_t CharCount(const std::string& utf8) {
    return W(utf8).ToUTF32().size();
}

class WordReadingsTest : public qtest::TextFixture {
protected:
    IControlView* ShowRubyPanel() {
        // The panel is shown before the panel manager is asked for it. The lookup can yield null,
        // so callers assert the result before they click in it.
        ShowPanel(kQuorvanePluginID, kRubyPanelResource, kRubyPanelWidgetID);
        return PanelManager()->GetPanelFromWidgetID(kRubyPanelWidgetID);
    }
    // The ruby of each character of [start, start + count) joined by spaces.
    static std::string RubyOf(ITextModel* m, int32 start, size_t count) {
        std::string out;
        // Fits only ruby set per character. With per-range ruby, the ruby at the first position
        // already holds the reading of the whole range, as the per-range test below shows.
        for (size_t k = 0; k < count; ++k) {
            if (k) out += ' ';
            out += RubyAt(m, start + static_cast<int32>(k));
        }
        return out;
    }
};

TEST_F(WordReadingsTest, TheRubyPanelReadsCommonWordsInRunningTextAsTheDictionaryDoes) {
    // Guards against a table cut short, with which the loop below would pass after checking little
    // or nothing.
    ASSERT_GE(kWords.size(), 100u);
    // One line of running text: the words between Chinese commas.
    std::string text;
    // Holds the story position of each word, by the same index as kWords. 银行 starts at 0, 行长 at 3
    // and 重新 at 6.
    std::vector<int32> starts;
    int32 at = 0;
    for (const auto& [word, reading] : kWords) {
        starts.push_back(at);
        // The comma also keeps neighbours apart: without it the end of one word and the start of
        // the next could be read as a word of their own.
        text += word + "，";
        // Moves past the word and its comma: two characters and one more take at from 0 to 3,
        // while 银行家 moves it by 4. The comma is three bytes in text but one position in the story.
        at += static_cast<int32>(CharCount(word)) + 1;
    }
    // The story must exist before the button is clicked. The test makes no selection of its own
    // and relies on the click reaching the story just created.
    const UIDRef story = t->Story(text);
    IControlView* panel = ShowRubyPanel();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(Click(panel, kRubyPerCharWidgetID));
    auto m = t->Model(story);
    // These checks don't stop the test, so one run names every misread word in the table.
    for (size_t i = 0; i < kWords.size(); ++i)
        EXPECT_EQ(RubyOf(m, starts[i], CharCount(kWords[i].first)), kWords[i].second)
            << kWords[i].first;
}

TEST_F(WordReadingsTest, SentencesAreCutIntoWordsBeforeTheyAreRead) {
    const struct {
        const char* text;
        const char* ruby; // per character
    } cases[] = {
        // 为人 would take 为 as wéi; the backward cut keeps 人民 whole.
        {"为人民服务", "wèi rén mín fú wù"},       {"他去银行取钱", "tā qù yín háng qǔ qián"},
        {"我觉得很快乐", "wǒ jué de hěn kuài lè"}, {"我们去听音乐会", "wǒ men qù tīng yīn yuè huì"},
        {"重新开始", "chóng xīn kāi shǐ"},
    };
    IControlView* panel = ShowRubyPanel();
    ASSERT_TRUE(panel);
    for (const auto& c : cases) {
        // Each sentence gets a story of its own, so its characters start at position 0 and the
        // ruby of the sentence before can't be mistaken for its own. The panel stays open
        // throughout.
        const UIDRef story = t->Story(c.text);
        ASSERT_TRUE(Click(panel, kRubyPerCharWidgetID));
        EXPECT_EQ(RubyOf(t->Model(story), 0, CharCount(c.text)), c.ruby) << c.text;
    }
}

TEST_F(WordReadingsTest, PerRangeRubyReadsWordsAndTheUsersListWins) {
    const UIDRef story = t->Story("银行行长");
    auto m = t->Model(story);
    RubyOverrides none;
    // Fatal on failure, because the check after it would otherwise read ruby that this run didn't
    // set.
    ASSERT_EQ(qtest::InSequence([&] { return AddRangeRubyInStory(m, RubyOptions(), none); }),
              kSuccess);
    // All four characters form one range, so position 0 gives the whole reading. 行 is háng in both
    // places, once from 银行 and once from 行长.
    EXPECT_EQ(RubyAt(m, 0), "yín háng háng zhǎng");

    RubyOverrides mine;
    // The map has to be created before an entry is written to it. Its key is the code point of a
    // single character, while the word list further down is keyed by whole strings.
    mine.chars = std::make_unique<std::map<uint32, WideString>>();
    (*mine.chars)[U'行'] = W("xíng");
    // The story still carries the ruby of the first run, so the next check also shows that a new
    // run replaces what was there.
    ASSERT_EQ(qtest::InSequence([&] { return AddRangeRubyInStory(m, RubyOptions(), mine); }),
              kSuccess);
    // A character entry applies wherever the character stands, even inside a dictionary word: both
    // 行 turn to xíng, while 银 and 长 keep the readings they had.
    EXPECT_EQ(RubyAt(m, 0), "yín xíng xíng zhǎng") << "the user's character list wins";

    // A fresh object without a character list, so the xíng set above doesn't carry over and 行长 is
    // read háng zhǎng again.
    RubyOverrides words;
    words.words = std::make_unique<std::map<WideString, WideString>>();
    (*words.words)[W("银行")] = W("YIN HANG");
    ASSERT_EQ(qtest::InSequence([&] { return AddRangeRubyInStory(m, RubyOptions(), words); }),
              kSuccess);
    // A word from the user's list takes a ruby of its own. 银行 covers positions 0 and 1, and the
    // rest of the text starts a new ruby at position 2, where the next check looks.
    EXPECT_EQ(RubyAt(m, 0), "YIN HANG") << "the user's word list wins";
    EXPECT_EQ(RubyAt(m, 2), "háng zhǎng");
}

TEST_F(WordReadingsTest, EveryFormAndTheSortKeyFollowTheWord) {
    RubyOverrides none;
    const struct {
        int32 form;
        const char* ruby;
    } forms[] = {{kRubyPinyin, "háng"},
                 {kRubyPinyinCapital, "Háng"},
                 {kRubyPinyinUpper, "HÁNG"},
                 {kRubyZhuyin, "ㄏㄤˊ"}};
    const UIDRef story = t->Story("银行");
    auto m = t->Model(story);
    for (const auto& f : forms) {
        RubyOptions o;
        o.form = f.form;
        // Position 1 is 行. The call gets the model and a position instead of a bare character, so
        // 银 before it can decide the reading, and each form must then spell that same háng.
        EXPECT_EQ(GetCharReadingAt(m, 1, o, none).ToUTF8(), f.ruby);
    }
    // The index files words under their own readings, with each character's strokes.
    const struct {
        const char* topic;
        // Each character gives its syllable in capitals without the accent, the tone as a digit, a
        // comma and its strokes in two digits; semicolons part the characters. 长 read cháng with 4
        // strokes gives CHANG2,04, where zhǎng would file 长城 under Z.
        const char* key;
    } keys[] = {{"长城", "CHANG2,04;CHENG2,09"}, {"重庆", "CHONG2,09;QING4,06"},
                {"乐曲", "YUE4,05;QU3,06"},      {"了解", "LIAO3,02;JIE3,13"},
                {"着急", "ZHAO2,11;JI2,09"},     {"的确", "DI2,08;QUE4,12"}};
    for (const auto& k : keys) {
        WideString key;
        BuildIndexSortKey(W(k.topic), key);
        EXPECT_EQ(key.ToUTF8(), k.key) << k.topic;
    }
}

TEST_F(WordReadingsTest, AWordIsReadOnlyWhereItStandsWhole) {
    std::vector<uint16> syllables;
    // 行 alone, after punctuation, and where no word holds it.
    WordReadings::ReadIn(U"行。银，行", syllables);
    // Punctuation has entries too, hence five. The size is asserted first because the loop below
    // would pass on an empty vector without checking anything.
    ASSERT_EQ(syllables.size(), 5u);
    // kOwnReading marks a character that no word gives a reading to. 银 and 行 are both in the text,
    // but the comma between them keeps them from forming 银行.
    for (uint16 s : syllables)
        EXPECT_EQ(s, WordReadings::kOwnReading);
    // Reading answers for one whole word, not for running text. An empty result means that the
    // word needs no reading beyond those of its characters, so it isn't an error.
    EXPECT_EQ(Utf8(WordReadings::Reading(U"银行")), "yín háng");
    EXPECT_EQ(Utf8(WordReadings::Reading(U"中国")), "") << "reads as its characters do";
    // A lower bound, not an exact count, so the word data may grow without breaking the test while
    // a table largely missing still fails it.
    EXPECT_GT(WordReadings::SpecialWordCount(), 10000);
}

TEST(WordSegmenterTest, TextIsCutIntoItsMostProbableWords) {
    const struct {
        std::u32string_view text;
        const char* words; // separated by spaces
    } cases[] = {
        // The longest word first would take 长 江边 上, 弹钢 琴 and 和尚 未.
        {U"长江边上", "长江 边 上"},
        {U"弹钢琴", "弹 钢琴"},
        {U"很长", "很 长"},
        {U"结婚的和尚未结婚的", "结婚 的 和 尚未 结婚 的"},
        {U"研究生命起源", "研究 生命 起源"},
        {U"他说的确实在理", "他 说 的 确实 在理"},
        {U"为人民服务", "为人民服务"},
        {U"行", "行"},
        {U"银行a银行", "银行 a 银行"},
    };
    for (const auto& c : cases) {
        std::vector<WordSegmenter::Word> words;
        WordSegmenter::Cut(c.text, words);
        std::string cut;
        size_t at = 0;
        // A word carries its length but no start, so at adds up the lengths to find it. 长江边上 is
        // cut into lengths 2, 1 and 1, which gives starts 0, 2 and 3 and ends at 4.
        for (const WordSegmenter::Word& w : words) {
            if (at) cut += ' ';
            cut += Utf8(c.text.substr(at, w.length));
            // Holds in both directions: a single character has no entry, and a longer piece must
            // have one, so the cut can't join characters into a word the dictionary lacks.
            EXPECT_EQ(w.entry == WordSegmenter::kNoEntry, w.length == 1) << Utf8(c.text);
            at += w.length;
        }
        // The lengths must add up to the whole text, so no character is left out at the end, not
        // even the letter in 银行a银行.
        EXPECT_EQ(at, c.text.size());
        EXPECT_EQ(cut, c.words) << Utf8(c.text);
    }
    EXPECT_NE(WordSegmenter::EntryOf(U"钢琴"), WordSegmenter::kNoEntry);
    // 弹钢 are neighbours in 弹钢琴 above, but only a listed word has an entry, not just any run of
    // characters.
    EXPECT_EQ(WordSegmenter::EntryOf(U"弹钢"), WordSegmenter::kNoEntry);
    EXPECT_EQ(WordSegmenter::EntryOf(U"钢"), WordSegmenter::kNoEntry) << "a character is no entry";
}

TEST(ContextReadingsTest, ACharacterStandingAloneIsReadAsItsContextReadsIt) {
    // Fatal and checked before the cases: if it fails, none of them is run.
    ASSERT_TRUE(ContextReadings::AllReadingsKnown());
    // Many cases come in pairs that differ only in what stands beside the character: 一行 is háng
    // before 字 but xíng before 人, and 还 is huán before a full stop but hái before a letter.
    const struct {
        std::u32string_view text;
        const char* reading;
    } cases[] = {
        // An adjective after a word of degree, but not a verb of growing.
        {U"很长", "hěn cháng"},
        {U"最长", "zuì cháng"},
        {U"越长越高", "yuè zhǎng yuè gāo"},
        {U"长大", "zhǎng dà"},
        // A measure word after a number; a party travelling together is xíng.
        {U"一行字", "yī háng zì"},
        {U"第一行", "dì yī háng"},
        {U"一行人", "yī xíng rén"},
        {U"一行十人", "yī xíng shí rén"},
        {U"代表团一行", "dài biǎo tuán yī xíng"},
        {U"五行", "wǔ xíng"},
        {U"两只", "liǎng zhī"},
        {U"一只是", "yī zhǐ shì"},
        // 还 returns only where its clause ends: the adverb hái never does.
        {U"照我还", "zhào wǒ huán"},
        {U"照我还。", "zhào wǒ huán 。"},
        {U"我还去", "wǒ hái qù"},
        {U"我还a", "wǒ hái a"},
        // Readings that live only in the dictionary's words.
        {U"他弹", "tā tán"},
        {U"子弹", "zǐ dàn"},
        {U"尽", "jìn"},
        {U"尽管", "jǐn guǎn"},
    };
    // The cases go through WordReadings::ReadIn, not ContextReadings itself, so they test word and
    // context readings together, as in 长大, where the word decides, and 很长, where the context does.
    for (const auto& c : cases)
        EXPECT_EQ(ReadingOf(c.text), c.reading) << Utf8(c.text);
}

} // namespace
