// Line breaking of Chinese text: where a line may end (Unicode's rules as ICU
// finds them, held to the Chinese prohibition rules), the width of wide
// characters from Unicode's East Asian Width data, and composed lines that
// keep the rules in any measure by pushing characters to the next line.

#include "host/base/UnicodeClass.h"
#include "host/compose/BreakOpportunities.h"
#include "host/compose/FontManager.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/StoryInterfaces.h"
#include "support/TextFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qhost::compose::BreakOpportunities;
using qtest::W;

// What a Chinese editor refuses at a line's start and end, written out here
// apart from the composer's own lists.
const std::u16string kNoLineStart = u"。，、？！：；）」』》〉】〕”’·";
const std::u16string kNoLineEnd = u"（「『《〈【〔“‘";

TEST(EastAsianWidthTest, WideCharactersComeFromUnicodesData) {
    struct Case {
        char32_t c;
        bool wide;
    };
    // An emoji is wide in the data and missing from hand-made lists; curly
    // quotes and the ellipsis are ambiguous (the font's width); U+303F is the
    // half-fill space among the CJK symbols; then two half-width forms.
    const Case cases[] = {
        {0x4E00, true},  {0x9FA5, true},  {0x3400, true},  {0x20000, true}, {0x3000, true},
        {U'。', true},   {U'，', true},   {U'《', true},   {U'ㄅ', true},   {0xAC00, true},
        {0x1F600, true}, {U'a', false},   {0xB7, false},   {0x201C, false}, {0x2026, false},
        {0x303F, false}, {0xFF61, false}, {0xFFE8, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnicodeClass::IsEastAsianWide(c.c), c.wide) << std::hex << uint32(c.c);
        EXPECT_EQ(FontManager::IsWide(c.c), c.wide) << std::hex << uint32(c.c);
    }
}

// Each case marks with '|' every place a line may end; the text is the case
// without them.
struct BreakCase {
    const char16_t* marked;
    const char* why;
};

std::ostream& operator<<(std::ostream& out, const BreakCase& c) {
    return out << c.why;
}

class BreakOpportunitiesTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BreakOpportunitiesTest, LinesEndOnlyWhereTheRulesAllow) {
    std::u16string text;
    std::vector<bool> want(1, false);
    for (const char16_t* p = GetParam().marked; *p; ++p) {
        if (*p == u'|') {
            want.back() = true;
            continue;
        }
        text.push_back(*p);
        want.push_back(false);
    }
    WideString wide;
    wide.Units() = text;
    BreakOpportunities breaks;
    std::u16string got;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && breaks.AllowsBreakBefore(wide, static_cast<int32>(i))) got += u'|';
        got += text[i];
    }
    std::u16string expected;
    for (size_t i = 0; i < text.size(); ++i) {
        if (want[i]) expected += u'|';
        expected += text[i];
    }
    EXPECT_EQ(WideString(got).ToUTF8(), WideString(expected).ToUTF8());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BreakOpportunitiesTest,
    ::testing::Values(
        BreakCase{u"比|较|快|乐。|他", "no_full_stop_at_a_line_start"},
        BreakCase{u"我|们、|你|们，|他|们；|好", "no_comma_or_semicolon_at_a_line_start"},
        BreakCase{u"真|的？|是|的！|对", "no_question_or_exclamation_mark_at_a_line_start"},
        BreakCase{u"他|说：|“你|好。”|我|笑", "quotes_open_and_close_with_their_words"},
        BreakCase{u"读|《红|楼|梦》|和|（注）|书", "book_titles_and_brackets_hold_their_words"},
        BreakCase{u"他|说|——|对|吗……|好", "dashes_and_ellipses_are_not_split"},
        BreakCase{u"「甲」|『乙』|【丙】", "corner_and_lenticular_brackets"},
        BreakCase{u"some |words |in |Latin", "latin_breaks_after_spaces"},
        BreakCase{u"中|文\u0004|字", "a_footnote_reference_stays_with_its_text"},
        BreakCase{u"张|三·|李|四", "a_middle_dot_does_not_start_a_line"},
        BreakCase{u"a |“b” |c", "latin_quotes_keep_to_unicode_rules"}));

// A paragraph longer than any stretch the opportunities are found over: the
// answers do not depend on where a stretch starts or ends.
TEST(BreakOpportunitiesLongTextTest, AnswersDoNotDependOnTheOrderTheyAreAskedIn) {
    std::u16string text;
    while (text.size() < 30000)
        text += u"他说：“我们去公园（就在河边）走走吧？”我读过《西游记》——真好……abc def。";
    WideString wide;
    wide.Units() = text;
    BreakOpportunities forward, backward;
    std::vector<bool> ahead(text.size()), behind(text.size());
    for (size_t i = 1; i < text.size(); ++i)
        ahead[i] = forward.AllowsBreakBefore(wide, static_cast<int32>(i));
    for (size_t i = text.size() - 1; i >= 1; --i)
        behind[i] = backward.AllowsBreakBefore(wide, static_cast<int32>(i));
    EXPECT_EQ(ahead, behind);
    for (size_t i = 1; i < text.size(); ++i)
        if (ahead[i]) {
            ASSERT_EQ(kNoLineStart.find(text[i]), std::u16string::npos) << i;
            ASSERT_EQ(kNoLineEnd.find(text[i - 1]), std::u16string::npos) << i;
        }
}

// Built-in font: 12 pt, every wide character 12 pt.
class ChineseLinesTest : public qtest::TextFixture {
protected:
    // The composed lines of a story set in a frame `characters` ideographs wide.
    std::vector<std::u16string> Lines(const std::string& text, int characters) {
        const UIDRef story = t->Story(text);
        t->Frame(story, PMRect(0, 0, 12.0 * characters, 10000));
        InterfacePtr<IComposedLineStrand> wax(static_cast<IComposedLineStrand*>(
            t->Model(story)->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
        const std::u16string& units = t->Model(story)->GetText().Units();
        std::vector<std::u16string> lines;
        for (int32 l = 0; l < wax->GetLineCount(); ++l) {
            const ComposedLine* line = wax->GetLine(l);
            EXPECT_LE(line->textExtent, 12.0 * characters + 1e-6) << "line " << l;
            std::u16string s =
                units.substr(static_cast<size_t>(line->start), static_cast<size_t>(line->span));
            while (!s.empty() && (s.back() == u'\r' || s.back() == u'\n'))
                s.pop_back();
            lines.push_back(s);
        }
        return lines;
    }
};

TEST_F(ChineseLinesTest, APunctuationMarkThatWouldStartALineTakesTheCharacterBeforeWithIt) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::u16string> lines;
    };
    const Case cases[] = {
        {"一二三四五。六七", 5, {u"一二三四", u"五。六七"}},
        {"一二三四五，六七", 5, {u"一二三四", u"五，六七"}},
        {"一二三四五）六七", 5, {u"一二三四", u"五）六七"}},
        {"一二三四（五六七", 5, {u"一二三四", u"（五六七"}},
        {"一二三四《五六》", 5, {u"一二三四", u"《五六》"}},
        {"一二三四五六七八", 5, {u"一二三四五", u"六七八"}},
        {"一二三四五」」六", 5, {u"一二三四", u"五」」六"}},
    };
    for (const Case& c : cases) {
        const auto got = Lines(c.text, c.width);
        EXPECT_EQ(got, c.lines) << c.text;
    }
}

// Prose whose punctuation falls at every place of the line: each paragraph
// starts one character further on, the same text after a longer lead.
const std::u16string kLead = u"甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉";

std::string ProseAtEveryShift(int shifts) {
    const std::u16string prose =
        u"春天来了，小草从地下探出头来。“你好！”她笑着说，“我们去公园（就在河边）走走吧？”"
        u"我读过《红楼梦》、《西游记》和《水浒传》；其中，我最喜欢的是——《西游记》……"
        u"他问：“真的吗？”我答：“当然！”于是，我们一起出发了。路上，风很大，雨也很大。";
    std::u16string all;
    for (int s = 0; s < shifts; ++s) {
        if (s > 0) all += u'\r';
        all.append(kLead, 0, static_cast<size_t>(s));
        all += prose;
    }
    return WideString(all).ToUTF8();
}

TEST_F(ChineseLinesTest, NoLineStartsWithClosingPunctuationOrEndsWithAnOpeningOneInAnyMeasure) {
    const std::string text = ProseAtEveryShift(16);
    for (int width : {7, 11, 16}) {
        const auto lines = Lines(text, width);
        std::u16string joined;
        int naive = 0;
        for (const std::u16string& line : lines) {
            ASSERT_FALSE(line.empty()) << width;
            EXPECT_EQ(kNoLineStart.find(line.front()), std::u16string::npos)
                << width << ": " << WideString(line).ToUTF8();
            EXPECT_EQ(kNoLineEnd.find(line.back()), std::u16string::npos)
                << width << ": " << WideString(line).ToUTF8();
            joined += line;
        }
        // Every character is set, once, in order.
        std::u16string want = WideString::FromUTF8(text).Units();
        std::erase(want, u'\r');
        EXPECT_EQ(joined, want);
        // The fixture would break the rules if lines were cut at the measure.
        for (size_t at = static_cast<size_t>(width); at < want.size(); at += width)
            naive += kNoLineStart.find(want[at]) != std::u16string::npos;
        EXPECT_GT(naive, 3) << width;
    }
}

} // namespace
