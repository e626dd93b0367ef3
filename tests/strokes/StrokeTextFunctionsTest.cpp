// Writing an ideograph's stroke-order stages into a story and setting the
// stroke-order fonts and attributes on text, with the generated fonts.

#include "InstalledStrokeFonts.h"

#include "adornments/AdornmentsIDs.h"
#include "adornments/strokes/StrokeFontTable.h"
#include "adornments/strokes/StrokeTextFunctions.h"
#include "chinese/ChineseServices.h"
#include "host/base/UnicodeClass.h"
#include "host/compose/FontManager.h"
#include "host/text/story/IComposeScanner.h"
#include "host/text/story/StoryInterfaces.h"
#include "support/TextFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using qtest::W;

// InsertStrokeSequence takes a family but no style and sets its text in Regular, so the font that
// a test below registers goes under this same style.
const WideString kRegular = WideString::FromUTF8("Regular");

// The cases stand in pairs on both sides of a bound. The song series splits after 0x6CA7 and
// 0x87D2, the kai series after 0x7094 and 0x916A, so the flag matters as much as the character:
// 0x6CA8 is already in song_strokes_2 but, being below 0x7095, still in kai_strokes_1. Outside
// 0x4E00 to 0x9FA5 both series give an empty name, which callers must take as "no font".
TEST(StrokeFontChoice, EachSeriesSplitsTheIdeographsAtItsOwnBounds) {
    struct Case {
        char32_t c;
        bool song;
        const char* family;
    } cases[] = {
        {0x4E00, true, "song_strokes_1"},
        {0x6CA7, true, "song_strokes_1"},
        {0x6CA8, true, "song_strokes_2"},
        {0x87D2, true, "song_strokes_2"},
        {0x87D3, true, "song_strokes_3"},
        {0x9FA5, true, "song_strokes_3"},
        {0x7094, false, "kai_strokes_1"},
        {0x7095, false, "kai_strokes_2"},
        {0x916A, false, "kai_strokes_2"},
        {0x916B, false, "kai_strokes_3"},
        {0x4DFF, true, ""},
        {0x9FA6, false, ""},
        {U'A', false, ""},
        {0x20000, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseStrokeFontFamily(c.c, c.song ? kTrue : kFalse).ToUTF8(), c.family)
            << std::hex << uint32(c.c) << " song " << c.song;
    EXPECT_EQ(StrokeFontFamilyOf(W("kaistrokes2-Regular")).ToUTF8(), "kai_strokes_2");
    // The family name is not a font name of the table, nor is another case.
    EXPECT_TRUE(StrokeFontFamilyOf(W("kai_strokes_2")).IsEmpty());
    EXPECT_TRUE(StrokeFontFamilyOf(W("KaiStrokes2-Regular")).IsEmpty());
}

// The last two code points lie one below and one above the range 0x4E00 to 0x9FA5. They give 0
// rather than an error, and InsertStrokeSequence in turn refuses a count of 0, so an unchecked
// count cannot write anything.
TEST(StrokeCount, ComesFromThePronunciationTableInsideItsRange) {
    EXPECT_EQ(GetStrokeCount(0x4E00), 1);
    EXPECT_EQ(GetStrokeCount(0x4E01), 2);
    EXPECT_EQ(GetStrokeCount(U'永'), 5);
    EXPECT_EQ(GetStrokeCount(U'鼻'), 14);
    EXPECT_EQ(GetStrokeCount(0x4DFF), 0);
    EXPECT_EQ(GetStrokeCount(0x9FA6), 0);
}

class StrokeTextTest : public qtest::TextFixture {
protected:
    // The base fixture is set up first because the font check can leave this function early: its
    // ASSERT returns from SetUp on the first missing font. GoogleTest then skips the test body but
    // still runs TearDown, which needs the base fixture in place.
    void SetUp() override {
        qtest::TextFixture::SetUp();
        REQUIRE_STROKE_FONTS();
    }
    // The FontManager is one instance shared by the whole process, so a font registered by one
    // test would still be found by the next. Clearing here also covers tests that stop early on a
    // failed ASSERT.
    void TearDown() override {
        FontManager::Instance().ClearRegisteredFonts();
        qtest::TextFixture::TearDown();
    }
    // Gives an empty string both when the attribute is not set at the index and when its value is
    // not a string. An EXPECT_NE on the result therefore also passes where there is no attribute
    // at all; only an EXPECT_EQ with a name shows that one is set.
    WideString StringAt(const UIDRef& story, int32 index, ClassID attr) {
        InterfacePtr<IComposeScanner> scanner(t->Model(story), IID_ICOMPOSESCANNER);
        const auto value = scanner->QueryAttributeAt(index, attr);
        const WideString* s = value ? std::get_if<WideString>(&*value) : nullptr;
        return s ? *s : WideString();
    }
    size_t UndoSteps() { return app->Processor().UndoSteps(db).size(); }
};

// Having a family for a character and having a glyph for it are separate questions.
// ChooseStrokeFontFamily looks at the code point's range alone, while FontHasGlyph asks the font
// itself, and GetStrokeFontName gives a name only when both agree.
TEST_F(StrokeTextTest, FirstLevelCharactersHaveAGlyphInTheirFontOnly) {
    EXPECT_TRUE(FontHasGlyph(W("kai_strokes_1"), kRegular, U'永'));
    EXPECT_TRUE(FontHasGlyph(W("song_strokes_3"), kRegular, U'鼻'));
    // 丂 (U+4E02) lies in the range but not in the first level.
    EXPECT_FALSE(FontHasGlyph(W("kai_strokes_1"), kRegular, 0x4E02));
    // Another font's range: its code points there map stages, not characters.
    EXPECT_FALSE(FontHasGlyph(W("kai_strokes_2"), kRegular, U'永'));
    EXPECT_FALSE(FontHasGlyph(W("no_such_strokes"), kRegular, U'永'));

    // The flag picks the series, kTrue for song and kFalse for kai. 永 is U+6C38, below the first
    // bound of both series; 鼻 is U+9F3B, above the last one.
    EXPECT_EQ(GetStrokeFontName(U'永', kTrue).ToUTF8(), "song_strokes_1");
    EXPECT_EQ(GetStrokeFontName(U'永', kFalse).ToUTF8(), "kai_strokes_1");
    EXPECT_EQ(GetStrokeFontName(U'鼻', kFalse).ToUTF8(), "kai_strokes_3");
    // Two different reasons for an empty name: 0x4E02 falls in the range of kai_strokes_1, which
    // has no glyph for it, while A is outside the range of either series.
    EXPECT_TRUE(GetStrokeFontName(0x4E02, kFalse).IsEmpty());
    EXPECT_TRUE(GetStrokeFontName(U'A', kFalse).IsEmpty());
}

// The stages written for each character are the font's glyphs g+N+1 .. g+2N,
// one ideograph each, set in the family's Regular face; undo takes them away.
TEST_F(StrokeTextTest, InsertStrokeSequenceWritesTheStagesInTheirFont) {
    // The characters are spread over both series and all three font numbers, with a different g
    // and N in each case, so an offset that happens to fit one font does not pass for the rest.
    struct Case {
        char32_t c;
        const char* family;
    } cases[] = {{U'永', "kai_strokes_1"},
                 {U'中', "song_strokes_1"},
                 {U'鼻', "kai_strokes_3"},
                 {U'藏', "song_strokes_2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        // The stages go in at index 1, between two characters, so that the checks below can see
        // both neighbours keep their place and their own font.
        const UIDRef story = t->Story("甲乙");
        const std::string before = Saved();
        const int32 n = GetStrokeCount(c.c);
        const Font* font = qtest::InstalledStrokeFont(c.family);
        const uint32 g = font->GlyphID(c.c);
        // Glyph 0 means that the font lacks the character. The expected stage glyphs are counted
        // from g, so the comparisons below would mean nothing without it.
        ASSERT_NE(g, 0u);
        const ErrorCode result = qtest::InSequence(
            [&] { return InsertStrokeSequence(t->Model(story), 1, c.c, W(c.family), n); });
        ASSERT_EQ(result, kSuccess);
        const WideString text = t->Model(story)->GetText();
        // The 3 is 甲, 乙 and the one character the story holds after them. For 永 with n = 5 the
        // length is 8, the stages fill indices 1 to 5 and 乙 moves to 6.
        ASSERT_EQ(text.Length(), 3 + n);
        EXPECT_EQ(text.CharAt(0), UTF32TextChar(U'甲'));
        EXPECT_EQ(text.CharAt(1 + n), UTF32TextChar(U'乙'));
        // With the insertion at index 1, k is both the number of the stage and its index in the
        // text. Glyphs g+1 to g+n are the single strokes, so the stages start after them: for 永
        // stage 1 is g+6 and stage 5 is g+10.
        for (int32 k = 1; k <= n; ++k) {
            const UTF32TextChar stage = text.CharAt(k);
            EXPECT_TRUE(UnicodeClass::IsCJKIdeograph(stage)) << k;
            EXPECT_EQ(font->GlyphID(stage.GetValue()), g + uint32(n + k)) << k;
            EXPECT_EQ(StringAt(story, k, kTextAttrFontFamilyBoss).ToUTF8(), c.family) << k;
            EXPECT_EQ(StringAt(story, k, kTextAttrFontStyleBoss).ToUTF8(), "Regular") << k;
        }
        EXPECT_NE(StringAt(story, 0, kTextAttrFontFamilyBoss).ToUTF8(), c.family);
        EXPECT_NE(StringAt(story, 1 + n, kTextAttrFontFamilyBoss).ToUTF8(), c.family);
        // A single undo has to take back the text and its font attributes together. If the two
        // were separate steps, the saved document would still differ from the one taken before the
        // insertion.
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_EQ(Saved(), before);
    }
}

// Every way InsertStrokeSequence can fail leaves the story as it was.
TEST_F(StrokeTextTest, InsertStrokeSequenceFailsWithOneAndWritesNothing) {
    // A font that maps g+N+k back to characters (glyph IDs are code points)
    // but lacks the character of one stage of 中 (N = 4).
    FixedFontMetrics broken;
    // The gap is at the third of four stages: g is 0x4E2D here, so 0x4E34 has no character while
    // stages 1 and 2 do. A version that wrote each stage as soon as it was found would leave two
    // characters behind.
    broken.missing = {U'中' + 4 + 3};
    FontManager::Instance().RegisterFont(W("broken_strokes"), kRegular, broken);
    // The last case is also about arithmetic. In 32 bits, 2N for 0x7FFFFFFF is 0xFFFFFFFE, and
    // adding g wraps round to g - 2, a small glyph number. A limit check must be made in a wider
    // type or before the sum, or it would let this count through.
    struct Case {
        const char* what;
        char32_t c;
        const char* family;
        int32 n;
    } cases[] = {
        {"a stage glyph without a character", U'中', "broken_strokes", 4},
        {"an unknown family", U'中', "no_such_strokes", 4},
        {"a character the font lacks", 0x4E02, "kai_strokes_1", 3},
        {"no strokes", U'中', "kai_strokes_1", 0},
        {"a negative count", U'中', "kai_strokes_1", -2},
        {"stages past the font's last glyph", 0x9F9F, "kai_strokes_3", 0x7FFFFFFF},
    };
    const UIDRef story = t->Story("甲乙");
    const std::string before = Saved();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qtest::InSequence([&] {
                      return InsertStrokeSequence(t->Model(story), 1, c.c, W(c.family), c.n);
                  }),
                  kFailure);
        EXPECT_EQ(Saved(), before);
    }
    // A null model is refused with the same result, here without a command sequence around the
    // call.
    EXPECT_EQ(InsertStrokeSequence(nullptr, 0, U'中', W("kai_strokes_1"), 4), kFailure);
}

// The characters go in at index 0, ahead of the existing text, and the first flag picks the series
// as in GetStrokeFontName. The count is not passed in, so it has to come from the character.
TEST_F(StrokeTextTest, ReinsertStrokeSequenceWritesAtTheStartOnlyWhatTheFontsCover) {
    const UIDRef story = t->Story("乙");
    ASSERT_EQ(qtest::InSequence(
                  [&] { return ReinsertStrokeSequence(t->Model(story), U'中', kTrue, kFalse); }),
              kSuccess);
    EXPECT_EQ(t->Model(story)->GetText().Length(), 4 + 2);
    EXPECT_EQ(StringAt(story, 0, kTextAttrFontFamilyBoss).ToUTF8(), "song_strokes_1");
    const std::string after = Saved();
    // A character without a stroke font counts as nothing to do, not as a failure: the result is
    // kSuccess and the story stays the same. A caller cannot tell from the result whether stages
    // were written.
    for (char32_t c : {char32_t(0x4E02), char32_t(U'A'), char32_t(0x9FA6)})
        EXPECT_EQ(qtest::InSequence(
                      [&] { return ReinsertStrokeSequence(t->Model(story), c, kFalse, kFalse); }),
                  kSuccess);
    EXPECT_EQ(Saved(), after);
}

TEST_F(StrokeTextTest, ApplyFontToRangeSetsTheFamilyAndRefusesAnUnknownOne) {
    const UIDRef story = t->Story("甲乙丙丁");
    const std::string before = Saved();
    // The result reads the other way round from a success flag: true means that the font was
    // refused, false that it was applied.
    EXPECT_TRUE(qtest::InSequence([&] {
        return ApplyFontToRange(t->Model(story), 1, 2, W("no_such_strokes"), kRegular,
                                kCharAttrStrandBoss);
    }));
    EXPECT_EQ(Saved(), before);
    EXPECT_TRUE(ApplyFontToRange(nullptr, 1, 2, W("kai_strokes_1"), kRegular, kCharAttrStrandBoss));

    // On the paragraph strand, the character strand's own font gives way.
    t->ApplyAttributes(story, 0, 4, {{kTextAttrFontFamilyBoss, AttrValue(W("DejaVu Sans"))}});
    EXPECT_FALSE(qtest::InSequence([&] {
        return ApplyFontToRange(t->Model(story), 0, 4, W("kai_strokes_2"), kRegular,
                                kParaAttrStrandBoss);
    }));
    for (int32 i = 0; i < 4; ++i)
        EXPECT_EQ(StringAt(story, i, kTextAttrFontFamilyBoss).ToUTF8(), "kai_strokes_2");
    // A font's PostScript name resolves to its family.
    EXPECT_EQ(GetDocumentFontFamilyName(W("kai_strokes_2")).ToUTF8(), "kai_strokes_2");
    EXPECT_TRUE(GetDocumentFontFamilyName(WideString()).IsEmpty());
}

// Attributes and story lists need no font.
class StrokeAttributesTest : public qtest::TextFixture {
protected:
    size_t UndoSteps() { return app->Processor().UndoSteps(db).size(); }
};

// The story has six characters and the range ends before index 5, so the last character shows that
// the attributes stop at the end of the range.
TEST_F(StrokeAttributesTest, StrokeAttributesGoOnInOneStepAndTheSwitchGoesOffAlone) {
    const UIDRef story = t->Story("永永永永永永");
    const UIDRef swatch(db, UID(7));
    const size_t steps = UndoSteps();
    EXPECT_FALSE(qtest::InSequence([&] {
        return ApplyStrokeAttributes(kBGStrokesAttrBoss, kBGStrokesColorAttrBoss,
                                     kBGStrokesTintAttrBoss, kBGStrokesWSAttrBoss, story,
                                     TextRange(0, 5, 0), swatch, 0.3, W("永"));
    }));
    // Four attributes are set, the switch, colour, tint and ideograph, but they must add one undo
    // step between them.
    EXPECT_EQ(UndoSteps(), steps + 1);
    InterfacePtr<IComposeScanner> scanner(t->Model(story), IID_ICOMPOSESCANNER);
    // Outside the range the scanner has no value at all, not a false one, so the loop goes on
    // before anything is read from the empty optional. The colour comes back as a bare UID,
    // without the database that the swatch reference carried.
    for (int32 i = 0; i < 6; ++i) {
        const bool inside = i < 5;
        const auto on = scanner->QueryAttributeAt(i, kBGStrokesAttrBoss);
        EXPECT_EQ(on.has_value(), inside) << i;
        if (!inside) continue;
        EXPECT_EQ(std::get<bool>(*on), true);
        EXPECT_EQ(std::get<UID>(*scanner->QueryAttributeAt(i, kBGStrokesColorAttrBoss)), UID(7));
        EXPECT_EQ(std::get<PMReal>(*scanner->QueryAttributeAt(i, kBGStrokesTintAttrBoss)), 0.3);
        EXPECT_EQ(std::get<WideString>(*scanner->QueryAttributeAt(i, kBGStrokesWSAttrBoss)),
                  W("永"));
    }

    EXPECT_FALSE(qtest::InSequence(
        [&] { return SetStrokeAttributeOff(kBGStrokesAttrBoss, story, TextRange(0, 5, 0)); }));
    // Switching off stores false in place of true and does not remove the attribute; colour and
    // ideograph keep their values. The scanner was obtained before this change and still reads the
    // new state.
    for (int32 i = 0; i < 5; ++i) {
        EXPECT_EQ(std::get<bool>(*scanner->QueryAttributeAt(i, kBGStrokesAttrBoss)), false);
        EXPECT_EQ(std::get<UID>(*scanner->QueryAttributeAt(i, kBGStrokesColorAttrBoss)), UID(7));
        EXPECT_EQ(std::get<WideString>(*scanner->QueryAttributeAt(i, kBGStrokesWSAttrBoss)),
                  W("永"));
    }

    // No class, no database: nothing is applied.
    const std::string before = Saved();
    // One invalid class refuses the whole call, including the three valid ones. A partial
    // application would show in the saved document, since the switch is now off and the tint is
    // 0.3, where this call would set true and 1.
    EXPECT_TRUE(ApplyStrokeAttributes(kBGStrokesAttrBoss, kInvalidClass, kBGStrokesTintAttrBoss,
                                      kBGStrokesWSAttrBoss, story, TextRange(0, 5, 0), swatch, 1,
                                      W("永")));
    EXPECT_TRUE(SetStrokeAttributeOff(kBGStrokesAttrBoss, UIDRef(nullptr, story.GetUID()),
                                      TextRange(0, 5, 0)));
    EXPECT_EQ(Saved(), before);
}

// The range list is optional and may be null. When it is given, entry i is the full extent of
// story i, so callers can walk both with one index; leaving a story out of just one list would
// shift every later pair. The empty story is listed too.
TEST_F(StrokeAttributesTest, CollectDocumentStoriesKeepsTheTwoListsParallel) {
    const UIDRef first = t->Story("永中");
    const UIDRef second = t->Story("");
    UIDList stories;
    CollectDocumentStories(doc, stories, nullptr);
    ASSERT_GE(stories.Length(), 2);
    EXPECT_TRUE(stories.Contains(first.GetUID()));
    EXPECT_TRUE(stories.Contains(second.GetUID()));

    UIDList again;
    K2Vector<TextRange> ranges;
    CollectDocumentStories(doc, again, &ranges);
    // Equal lengths are asserted, not just expected, because the loop below indexes ranges by the
    // position in the story list.
    ASSERT_EQ(static_cast<size_t>(again.Length()), ranges.size());
    for (int32 i = 0; i < again.Length(); ++i)
        EXPECT_EQ(
            ranges[static_cast<size_t>(i)],
            TextRange(0, InterfacePtr<ITextModel>(again.GetRef(i), IID_ITEXTMODEL)->TotalLength(),
                      0));
    UIDList none;
    CollectDocumentStories(nullptr, none, &ranges);
    EXPECT_TRUE(none.IsEmpty());
}

} // namespace

namespace {

// The example page writes stages as literal text: they must be the stages
// the fonts hold, as the stroke-order tool would write them.
TEST_F(StrokeTextTest, TheExamplePageShowsTheFontsOwnStages) {
    std::ifstream in(std::string(QUORVANE_SOURCE_DIR) + "/examples/stroke-order.qvs");
    std::stringstream script;
    script << in.rdbuf();
    // A file that cannot be opened leaves the string empty. Stopping here reports that directly,
    // instead of as three stage sequences that were not found.
    ASSERT_FALSE(script.str().empty());
    struct Case {
        char32_t c;
        const char* family;
    } cases[] = {{U'中', "kai_strokes_1"}, {U'永', "kai_strokes_1"}, {U'永', "song_strokes_1"}};
    for (const Case& c : cases) {
        const UIDRef story = t->Story("");
        ASSERT_EQ(qtest::InSequence([&] {
                      return InsertStrokeSequence(t->Model(story), 0, c.c, W(c.family),
                                                  GetStrokeCount(c.c));
                  }),
                  kSuccess);
        const WideString stages = t->Model(story)->CopyText(0, GetStrokeCount(c.c));
        // The quotation marks are part of the search, so the literal in the script must be exactly
        // these stages: a string with an additional character at either end does not match. If the
        // fonts come to map their stages to other characters, the example's literals have to
        // change with them.
        std::string quoted(1, '"');
        quoted.append(stages.ToUTF8()).push_back('"');
        EXPECT_NE(script.str().find(quoted), std::string::npos)
            << c.family << " " << stages.ToUTF8();
    }
}

} // namespace
