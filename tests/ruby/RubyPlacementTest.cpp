// Where the composer sets readings: per range, groups stop at punctuation
// and each syllable stands over (or beside) its own character; a group
// broken across lines shows on each line the syllables of that line's
// characters, and no line grows wider than its frame.

#include "RubyTestSupport.h"
#include "chinese/RubyWorkers.h"
#include "chinese/VerticalRuby.h"
#include "host/render/DisplayListPort.h"
#include "host/render/RubyPainter.h"
#include "host/text/story/IComposedLineStrand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

using qtest::W;

// A story is set in a frame, given ruby per character or per range, and its composed lines are
// read back. Most checks compare the composer's offsets with the bounds of the characters; the
// last test paints the line into a display list and compares the painted origins. Text is 24 pt
// and a zhuyin symbol 12 pt, and the expected figures rest on these sizes.
class RubyPlacementTest : public qtest::TextFixture {
protected:
    // The frame's corner is at (72, 72), so width and height alone decide where lines break.
    // Orientation 0 gives horizontal lines and 1 vertical columns. Font and size are set over the
    // whole story before the ruby is added.
    UIDRef Story(const char* text, int32 form, int32 orientation, bool perChar, PMReal width,
                 PMReal height = 400) {
        const UIDRef story = t->Story(text, orientation);
        t->Frame(story, PMRect(72, 72, 72 + width, 72 + height));
        t->ApplyAttributes(story, 0, t->Model(story)->TotalLength(),
                           {{kTextAttrFontFamilyBoss, W("WenQuanYi Micro Hei")},
                            {kTextAttrPointSizeBoss, PMReal(24)}});
        RubyOverrides none;
        auto m = t->Model(story);
        EXPECT_EQ(qtest::InSequence([&] {
                      return perChar ? AddCharRubyInStory(m, rubytest::Form(form), none)
                                     : AddRangeRubyInStory(m, rubytest::Form(form), none);
                  }),
                  kSuccess);
        return story;
    }
    // Gives the strand that holds the story's composed lines, for reading line, run and ruby
    // positions.
    InterfacePtr<IComposedLineStrand> Lines(const UIDRef& story) {
        return InterfacePtr<IComposedLineStrand>(static_cast<IComposedLineStrand*>(
            t->Model(story)->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    }
};

// The character each reading stands over (or beside): the one whose middle
// the reading's middle meets; -1 when none does.
struct Placed {
    std::string text;
    int32 over = -1;
    PMReal from = 0, to = 0; // along the line, in the line's coordinates
};

// Works along the line, downwards in a vertical column and rightwards otherwise. An item's offset
// is added to the line's start, and the middle of the reading is compared with the middle of each
// character on that line. For a line starting at 72, an item with offset 24 and extent 24 runs
// from 96 to 120, so it belongs to the character centred on 108.
std::vector<Placed> PlacedReadings(IComposedLineStrand& lines, int32 l) {
    const ComposedLine* line = lines.GetLine(l);
    std::vector<Placed> out;
    const PMReal origin = line->vertical ? line->bounds.Top() : line->bounds.Left();
    for (const ComposedRuby& ruby : line->ruby)
        for (const ComposedRubyItem& item : ruby.items) {
            Placed p{item.text.ToUTF8(), -1, origin + item.offset,
                     origin + item.offset + item.extent};
            const PMReal middle = (p.from + p.to) / 2;
            for (int32 i = line->start; i < line->start + line->span; ++i) {
                const PMRect c = lines.GetCharacterBounds(i);
                const PMReal centre =
                    line->vertical ? (c.Top() + c.Bottom()) / 2 : (c.Left() + c.Right()) / 2;
                // Half a point of play is far less than the distance between the middles of
                // neighbouring 24 pt characters, so a reading slightly off centre still matches
                // and two characters cannot both match.
                if (std::abs(centre - middle) < 0.5) p.over = i;
            }
            out.push_back(p);
        }
    return out;
}

TEST_F(RubyPlacementTest, PunctuationCarriesNoReadingAndEachSyllableStandsOverItsCharacter) {
    // Positions: 比较快乐 0 to 3, the full stop 4, 他说 5 and 6, the colon 7, the opening quote 8, 好 9,
    // the exclamation mark 10, the closing quote 11.
    const UIDRef story = Story("比较快乐。他说：“好！”", kRubyPinyin, 0, false, 500);
    auto m = t->Model(story);
    EXPECT_EQ(rubytest::RubyAt(m, 0), "bǐ jiào kuài lè");
    EXPECT_EQ(rubytest::RubyRunAt(m, 0), TextRange(0, 4)) << "the group stops at 。";
    EXPECT_EQ(rubytest::RubyAt(m, 4), "");
    EXPECT_EQ(rubytest::RubyAt(m, 5), "tā shuō");
    EXPECT_EQ(rubytest::RubyAt(m, 7), "");
    EXPECT_EQ(rubytest::RubyAt(m, 8), "");
    EXPECT_EQ(rubytest::RubyAt(m, 9), "hǎo");

    auto lines = Lines(story);
    ASSERT_EQ(lines->GetLineCount(), 1);
    const std::vector<Placed> placed = PlacedReadings(*lines, 0);
    const std::vector<std::pair<std::string, int32>> want = {
        {"bǐ", 0}, {"jiào", 1}, {"kuài", 2}, {"lè", 3}, {"tā", 5}, {"shuō", 6}, {"hǎo", 9}};
    ASSERT_EQ(placed.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) {
        EXPECT_EQ(placed[k].text, want[k].first);
        EXPECT_EQ(placed[k].over, want[k].second)
            << placed[k].text << " stands over its own character";
        // The first reading has no neighbour before it, so the comparison starts with the second.
        if (k > 0) {
            EXPECT_GT(placed[k].from, placed[k - 1].to) << "neighbouring readings never touch";
        }
    }
    // No reading reaches over a punctuation mark.
    for (int32 punctuation : {4, 7, 8, 10, 11}) {
        const PMRect c = lines->GetCharacterBounds(punctuation);
        for (const Placed& p : placed) {
            // A reading may end exactly at the edge of a mark. The small tolerance only absorbs
            // rounding.
            EXPECT_TRUE(p.to <= c.Left() + 1e-6 || p.from >= c.Right() - 1e-6)
                << p.text << " over the mark at " << punctuation;
        }
    }
}

TEST_F(RubyPlacementTest, AGroupBrokenAcrossLinesShowsOnEachLineItsOwnSyllablesWithinTheFrame) {
    // One group of 24 characters in a 200-pt frame.
    const char* text = "我们学习中文我们学习中文我们学习中文我们学习中文";
    // 24 characters of 24 pt need at least 576 pt, so a 200 pt frame must break the group into
    // three lines or more.
    const UIDRef story = Story(text, kRubyPinyin, 0, false, 200);
    auto m = t->Model(story);
    // The attribute stays one run over the whole text. The split into lines happens in the
    // composed ruby alone.
    ASSERT_EQ(rubytest::RubyRunAt(m, 0), TextRange(0, 24));
    auto lines = Lines(story);
    ASSERT_GT(lines->GetLineCount(), 2);
    const char* syllables[] = {"wǒ", "men", "xué", "xí", "zhōng", "wén"};
    // Runs on across the lines, so it is both the number of readings met and the position of the
    // character expected next. This works because the text has no punctuation or inner paragraph
    // end.
    int32 seen = 0;
    for (int32 l = 0; l < lines->GetLineCount(); ++l) {
        const ComposedLine* line = lines->GetLine(l);
        for (const ComposedRun& run : line->runs)
            EXPECT_LE(run.offset + run.width, 200 + 1e-6) << "line " << l << " is set wider";
        const std::vector<Placed> placed = PlacedReadings(*lines, l);
        int32 characters = 0;
        // A paragraph end counts in the line's span but carries no reading, so it is left out of
        // the expected number.
        for (int32 i = line->start; i < line->start + line->span; ++i)
            characters += t->Model(story)->GetText().Units()[i] != u'\r';
        EXPECT_EQ(static_cast<int32>(placed.size()), characters) << "line " << l;
        for (const Placed& p : placed) {
            // The six syllables repeat four times: the reading met at 8 must be xué, since 8 % 6
            // is 2, and must stand over character 8.
            EXPECT_EQ(p.text, syllables[seen % 6]) << "line " << l;
            EXPECT_EQ(p.over, seen) << p.text;
            ++seen;
        }
    }
    EXPECT_EQ(seen, 24) << "every syllable once";
}

TEST_F(RubyPlacementTest, EveryVerticalColumnSetsEachReadingBesideItsOwnCharacter) {
    for (int32 form : {kRubyPinyin, kRubyZhuyin})
        for (bool perChar : {false, true}) {
            // Five characters of 24 pt take 120 pt of a 300 pt column, so it is the paragraph end
            // that makes the second column. Each combination of form and scope gets a story of its
            // own.
            const UIDRef story = Story("床前明月光\r疑是地上霜", form, 1, perChar, 240, 300);
            auto lines = Lines(story);
            ASSERT_EQ(lines->GetLineCount(), 2);
            for (int32 l = 0; l < 2; ++l) {
                const std::vector<Placed> placed = PlacedReadings(*lines, l);
                ASSERT_EQ(placed.size(), 5u) << form << " column " << l;
                for (size_t k = 0; k < placed.size(); ++k) {
                    // The first paragraph takes six positions, five characters and its end. In
                    // column 1 the reading with k = 2 therefore belongs to position 8, which is 地.
                    EXPECT_EQ(placed[k].over, l * 6 + static_cast<int32>(k))
                        << form << " column " << l << ": " << placed[k].text;
                    if (k > 0) {
                        EXPECT_GT(placed[k].from, placed[k - 1].to) << placed[k].text;
                    }
                }
            }
            if (form == kRubyZhuyin) {
                // The tone marks stand beside the symbols: a column of readings
                // is wider than one symbol, and they take no room down it.
                const ComposedLine* first = lines->GetLine(0);
                // The bound is 14.4 pt, more than the 12 pt of a bare symbol, so it is met only if
                // the tone marks add to the width.
                EXPECT_GT(first->rubyDepth, 12 * 1.2);
                // Three symbols of 12 pt make 36 pt. A tone mark that took room down the column
                // would make the reading longer.
                EXPECT_NEAR(PlacedReadings(*lines, 0)[0].to - PlacedReadings(*lines, 0)[0].from, 36,
                            1e-6)
                    << "ㄔㄨㄤ: three symbols of 12 pt";
            }
        }
}

// Where the painter puts each character of the readings: the origin of
// each shown character (the first move after a gsave).
struct Shown {
    char32_t c;
    PMReal x, y;
};

// Replays the recorded operations and keeps the translation of the first matrix after each gsave.
// Further matrices before the next gsave are ignored. All characters of one text operation get the
// same origin, so the positions tell characters apart only where they are shown separately.
std::vector<Shown> ShownCharacters(const qhost::DisplayList& list) {
    std::vector<Shown> out;
    PortMatrix origin;
    bool fresh = false;
    for (const auto& op : list.ops) {
        if (std::holds_alternative<qhost::op::GSave>(op)) fresh = true;
        // Clearing the flag below is what limits this to the first matrix after a gsave.
        if (const auto* m = std::get_if<qhost::op::Concat>(&op); m && fresh) {
            origin = m->matrix;
            fresh = false;
        }
        if (const auto* t = std::get_if<qhost::op::ShowText>(&op))
            for (char32_t c : t->text)
                out.push_back({c, origin.tx, origin.ty});
    }
    return out;
}

// The vertical-ruby panel moves each reading down its column by half its own
// length: per range too, each reading by its own, from beside its character.
TEST_F(RubyPlacementTest, MovedReadingsPerRangeMoveEachByHalfItsOwnLength) {
    const UIDRef story = Story("床前明月光", kRubyZhuyin, 1, false, 240, 300);
    auto lines = Lines(story);
    // These are copies of the text and positions, so they stay valid when the change of mode
    // alters the composed line.
    const std::vector<Placed> before = PlacedReadings(*lines, 0);
    ASSERT_EQ(qtest::InSequence([&] { return ApplyVerticalRubyMode(1, UIDList(story)); }),
              kSuccess);
    // The line is fetched after the mode is applied, so its shift and offsets are the new ones.
    const ComposedLine* line = lines->GetLine(0);
    ASSERT_EQ(line->ruby.size(), 1u) << "one group";
    const std::vector<Placed> after = PlacedReadings(*lines, 0);
    ASSERT_EQ(after.size(), before.size());
    for (size_t k = 0; k < after.size(); ++k) {
        const PMReal length = before[k].to - before[k].from;
        // The shift is shared by the whole group, but the readings differ in length: three symbols
        // (36 pt) must move by 18 pt and two symbols (24 pt) by 12 pt. The item offsets have to
        // make up the difference, so offset and shift are checked together.
        EXPECT_NEAR(after[k].from + line->ruby[0].shift, before[k].from + length / 2, 1e-6)
            << before[k].text;
    }
}

TEST_F(RubyPlacementTest, VerticalZhuyinSetsToneMarksRightOfTheSymbolsAndTheNeutralDotAbove) {
    // 孩子: ㄏㄞˊ ·ㄗ.
    const UIDRef story = Story("孩子", kRubyZhuyin, 1, false, 240, 300);
    // In the string the neutral dot comes before its symbol, while the rising tone mark comes
    // after its symbols. The painted positions below depend on this difference.
    ASSERT_EQ(rubytest::RubyAt(t->Model(story), 0), "ㄏㄞˊ ·ㄗ");
    auto lines = Lines(story);
    // The port records the drawing operations, so positions can be read without rendering a
    // picture.
    DisplayListPort port;
    PaintLineRuby(port, *lines->GetLine(0));
    const std::vector<Shown> shown = ShownCharacters(port.GetDisplayList());
    // Returns the first match, which is enough because each character searched for occurs once in
    // the two readings. A missing one is reported as a failure and gives a zero position, so the
    // remaining checks still run.
    auto find = [&](char32_t c) {
        for (const Shown& s : shown)
            if (s.c == c) return s;
        ADD_FAILURE() << "not drawn: " << std::hex << uint32(c);
        return Shown{};
    };
    const Shown h = find(U'ㄏ'), ai = find(U'ㄞ'), rising = find(0x2CA), dot = find(0xB7),
                z = find(U'ㄗ');
    EXPECT_NEAR(h.x, ai.x, 1e-6) << "symbols one below the other";
    // A greater y is further down the page, so ㄞ stands below ㄏ.
    EXPECT_GT(ai.y, h.y);
    // Half a symbol's width is the least distance asked for, so a mark placed in line with the
    // symbols fails.
    EXPECT_GT(rising.x, h.x + 6) << "the tone mark right of the symbols (12 pt wide)";
    EXPECT_GT(rising.y, h.y) << "beside the symbols, not above them";
    // Together with the check before it, this keeps the mark between the origin of ㄏ and one
    // symbol's height below that of ㄞ.
    EXPECT_LT(rising.y, ai.y + 12);
    EXPECT_LT(dot.y, z.y) << "the neutral-tone dot above its symbol";
    EXPECT_GT(dot.x, z.x) << "and centred over it";
    // The dot's origin has to fall inside the 12 pt width of ㄗ: a dot at the symbol's left edge or
    // beyond its right one fails.
    EXPECT_LT(dot.x, z.x + 12);
}

} // namespace
