// Readings per range where a group meets the end of a line: the group is
// split between its characters, and over every measure no base character
// is drawn over another or past the frame, and no reading reaches past the
// frame or over another, across and down the page, in pinyin and zhuyin.

#include "chinese/RubyOptions.h"
#include "chinese/RubyWorkers.h"
#include "host/compose/ComposedGlyphs.h"
#include "host/compose/FontManager.h"
#include "host/text/story/IComposedLineStrand.h"
#include "support/TextFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qtest::W;

constexpr PMReal kEps = 1e-6;

// Prose whose punctuation splits it into groups of one to nine characters.
constexpr const char* kProse = "春天来了，小草从地下探出头来。她笑着说：“我们去公园走走吧？”"
                               "我读过《西游记》，觉得很有意思。银行的行长重新说明这件事。";

struct Span {
    PMReal from, to;
};

class RangeRubyLineEndTest : public qtest::TextFixture {
protected:
    InterfacePtr<IComposedLineStrand> SetWithRuby(int32 form, int32 orientation, PMReal measure) {
        const PMRect frame = orientation == 0 ? PMRect(36, 36, 36 + measure, 756)
                                              : PMRect(36, 36, 576, 36 + measure);
        const UIDRef story = t->Story(kProse, orientation);
        t->Frame(story, frame);
        t->ApplyAttributes(story, 0, t->Model(story)->TotalLength(),
                           {{kTextAttrFontFamilyBoss, W("WenQuanYi Micro Hei")},
                            {kTextAttrPointSizeBoss, PMReal(16)}});
        RubyOptions options;
        options.form = form;
        RubyOverrides none;
        auto m = t->Model(story);
        EXPECT_EQ(qtest::InSequence([&] { return AddRangeRubyInStory(m, options, none); }),
                  kSuccess);
        model = t->Model(story);
        return InterfacePtr<IComposedLineStrand>(static_cast<IComposedLineStrand*>(
            model->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    }

    // Where each base character of the line is drawn along it, from the
    // line's start; breaks take no room and are left out.
    std::vector<Span> BaseCharacters(const ComposedLine& line) const {
        const WideString& text = model->GetText();
        std::vector<Span> out;
        for (const ComposedRun& run : line.runs) {
            const std::vector<PMReal> at = GetRunCharacterPositions(text, run);
            for (int32 i = run.start; i < run.start + run.span; ++i) {
                const char32_t c = text.CharAt(i);
                if (c == U'\r' || FontManager::IsBlank(c)) continue;
                const PMReal from = run.offset + at[static_cast<size_t>(i - run.start)];
                out.push_back(
                    {from, from + run.font->Advance(c) * run.pointSize * run.advanceScale});
            }
        }
        return out;
    }

    // What is wrong with the line: characters or readings over one another
    // or past the measure; empty when nothing is.
    std::string Faults(const ComposedLine& line, PMReal measure) const {
        std::string out;
        const auto check = [&](const std::vector<Span>& spans, const char* what) {
            for (size_t k = 0; k < spans.size(); ++k) {
                if (spans[k].from < -kEps || spans[k].to > measure + kEps)
                    out += std::string(what) + " " + std::to_string(k) + " past the frame; ";
                if (k > 0 && spans[k].from < spans[k - 1].to - kEps)
                    out += std::string(what) + " " + std::to_string(k) + " over the one before; ";
            }
        };
        check(BaseCharacters(line), "character");
        std::vector<Span> readings;
        for (const ComposedRuby& ruby : line.ruby)
            for (const ComposedRubyItem& item : ruby.items)
                readings.push_back({item.offset, item.offset + item.extent});
        check(readings, "reading");
        return out;
    }

    InterfacePtr<ITextModel> model;
};

TEST_F(RangeRubyLineEndTest, GroupsMeetingALineEndSplitBetweenCharactersOverEveryMeasure) {
    for (int32 orientation : {0, 1})
        for (int32 form : {kRubyPinyin, kRubyZhuyin}) {
            int32 clean = 0;
            for (int32 k = 0; k < 40; ++k) {
                const PMReal measure = 100 + 10 * k;
                auto lines = SetWithRuby(form, orientation, measure);
                ASSERT_FALSE(lines->IsOverset()) << measure;
                std::string faults;
                int32 readings = 0;
                for (int32 l = 0; l < lines->GetLineCount(); ++l) {
                    const ComposedLine& line = *lines->GetLine(l);
                    for (const ComposedRuby& ruby : line.ruby)
                        readings += static_cast<int32>(ruby.items.size());
                    const std::string f = Faults(line, measure);
                    if (!f.empty()) faults += "line " + std::to_string(l) + ": " + f;
                }
                EXPECT_EQ(readings, 49) << "every character but the punctuation has its reading";
                EXPECT_EQ(faults, "")
                    << (orientation ? "vertical " : "horizontal ")
                    << (form == kRubyPinyin ? "pinyin" : "zhuyin") << ", " << measure << " pt";
                clean += faults.empty();
            }
            EXPECT_EQ(clean, 40);
        }
}

} // namespace
