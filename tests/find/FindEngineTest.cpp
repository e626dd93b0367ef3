// Text and GREP searches through the find/change utilities, on stories the
// text builder makes: what is found, what is changed, and what is refused.

#include "host/command/CmdUtils.h"
#include "host/text/find/FindMatcher.h"
#include "host/text/find/FindService.h"
#include "host/text/find/GrepTranslator.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/table/ITableModel.h"
#include "styles/FindChangeSearch.h"
#include "support/TextFixture.h"

#include <gtest/gtest.h>

namespace {

using qtest::W;

// Every stretch but master pages; width- and kana-sensitive.
constexpr FindChangeFlags kEverywhere{.includeFootnotes = kTrue,
                                      .includeTableCells = kTrue,
                                      .includeHiddenLayers = kTrue,
                                      .includeLockedLayers = kTrue,
                                      .includeLockedStories = kTrue,
                                      .widthSensitive = kTrue,
                                      .kanaSensitive = kTrue};

FindChangeFlags With(FindChangeFlags flags, bool16 FindChangeFlags::*flag, bool16 value) {
    flags.*flag = value;
    return flags;
}

std::string Ranges(const K2Vector<TextRange>& hits) {
    std::string out;
    for (const TextRange& r : hits)
        // Appended piece by piece: gcc 12 at -O3 takes `const char* + std::string&&` for
        // an overlapping copy (-Wrestrict), which it is not.
        out.append(out.empty() ? "" : " ")
            .append(std::to_string(r.start))
            .append("-")
            .append(std::to_string(r.end));
    return out;
}

class FindEngineTest : public qtest::TextFixture {
protected:
    // Every hit of a GREP pattern (or a text-mode find text) in the whole story.
    std::string Grep(const UIDRef& story, const std::string& pattern, bool16 common1 = kTrue) {
        K2Vector<TextRange> hits;
        auto model = t->Model(story);
        const int32 r = FindGrepInRange(
            hits, W(pattern), model, TextRange(0, model->TotalLength()), kInvalidUIDRef,
            kInvalidUIDRef, With(kEverywhere, &FindChangeFlags::widthSensitive, common1));
        return r == 0 ? Ranges(hits) : "error";
    }
    std::string Text(const UIDRef& story, const std::string& find, bool16 wholeWord = kFalse,
                     bool16 caseSensitive = kFalse, bool16 widthSensitive = kTrue) {
        K2Vector<TextRange> hits;
        auto model = t->Model(story);
        const int32 r = FindTextInRange(hits, W(find), model, TextRange(0, model->TotalLength()),
                                        kInvalidUIDRef, kInvalidUIDRef,
                                        {.includeFootnotes = kTrue,
                                         .includeTableCells = kTrue,
                                         .includeHiddenLayers = kTrue,
                                         .includeLockedLayers = kTrue,
                                         .includeLockedStories = kTrue,
                                         .wholeWord = wholeWord,
                                         .caseSensitive = caseSensitive,
                                         .widthSensitive = widthSensitive,
                                         .kanaSensitive = kTrue});
        return r == 0 ? Ranges(hits) : "error";
    }
    // Change-all over the whole story with the options set for the mode.
    int32 ChangeAll(const UIDRef& story, int32 mode, const std::string& find,
                    const std::string& change, int32* changes = nullptr) {
        return qtest::InSequence([&] {
            if (ResetFindChangeOptions() != 0) return 1;
            SetFindChangeFlags(mode, kEverywhere);
            SetFindChangeStrings(mode, W(find), W(change));
            auto model = t->Model(story);
            return ChangeAllInRange(model, TextRange(0, model->TotalLength()), changes);
        });
    }
    std::string StoryText(const UIDRef& story) { return t->Text(story); }
};

struct SearchCase {
    const char* text;
    const char* pattern;
    const char* hits;
};

TEST_F(FindEngineTest, GrepPatternsInTheHostsDialect) {
    const SearchCase cases[] = {
        {"甲乙\r丙丁", ".+", "0-2 3-5"},  // . stops at a paragraph return
        {"甲乙\r丙丁", "乙.丙", ""},      // and never crosses one
        {"甲乙\r丙丁", "乙\\r丙", "1-4"}, // \r is the paragraph return
        {"ab中文cd", "~K+", "2-4"},       // ideographs
        {"a𠀀b", "~K", "1-3"},            // one beyond the BMP: two units
        {"a𠀀b", "a.b", "0-4"},           // . takes the whole surrogate pair
        {"𠀀ab𠀀c𠀀", "b.c", "3-7"},      // hits after pairs count units
        {"𠀀甲乙甲", "(?<=𠀀)甲", "2-3"}, // a look-behind steps back over a pair
        {"甲𠀀\r𠀀乙", "^.", "0-1 4-6"},  // a paragraph's start after a pair
        {"abCDéÉ", "\\l+", "0-2 4-5"},    // lower case, any script
        {"abCDéÉ", "\\u+", "2-4 5-6"},    // upper case
        {"x12y3", "\\d+", "1-3 4-5"},
        {"aaaa", "aa", "0-2 2-4"}, // adjacent hits
        {"aaa", "aa", "0-2"},      // no overlapping hits
        {"abc", "c$", "2-3"},      // the end of the story
        {"ab\rcd", "^c", "3-4"},   // a paragraph's start
        {"a~b", "~~", "1-2"},      // the tilde
        {"x…y", "~e", "1-2"},
        {"ab", "x*", ""}, // empty matches find nothing
        {"中文，English", "(?<=~K)，", "2-3"},
        {"a.b axb", "\\Qa.b\\E", "0-3"}, // quoted text is literal
        {"a.b axb", "\\Qa.", "0-2"},
        {"aab", "a(?#note)+b", "0-3"},  // a comment is nothing, even before a quantifier
        {"aab", "a++(?#c)b", "0-3"},    // and after a possessive one
        {"aa2", "(a)\\1(?#c)2", "0-3"}, // the digit after it is no part of \1
        // A hit may start without the pattern's first character.
        {"bab", "a?b", "0-1 1-3"},
        {"xb", "a|b", "1-2"},
        {"cb", "a(?#c)*b", "1-2"},
        {"ab", "a{0}b", "1-2"},
        {"【注】【】", "【.+?】", "0-3"},
    };
    for (const SearchCase& c : cases) {
        const UIDRef story = t->Story(c.text);
        EXPECT_EQ(Grep(story, c.pattern), c.hits) << c.text << " / " << c.pattern;
    }
}

// The story is read in place a code point at a time, folded on the way: with
// surrogate pairs in the story or not, the folding and the hits' text indices
// are those of the story's units.
TEST_F(FindEngineTest, FoldedSearchesCountTheStorysOwnUnits) {
    const SearchCase widthFolded[] = {
        {"xＡＢ　y", "AB y", "1-5"},
        {"𠀀xＡＢ　y", "AB y", "3-7"},
        {"ＡＢ𠀀AB", "AB", "0-2 4-6"},
    };
    for (const SearchCase& c : widthFolded) {
        const UIDRef story = t->Story(c.text);
        EXPECT_EQ(Grep(story, c.pattern, kFalse), c.hits) << c.text << " / " << c.pattern;
        EXPECT_NE(Grep(story, c.pattern, kTrue), c.hits) << c.text << " / " << c.pattern;
    }
}

TEST(FindMatcherTest, LoneSurrogatesAndHalvesOfPairs) {
    using namespace qhost::find;
    struct Case {
        const char* pattern;
        std::u16string text;
        int32 from, start, end;
    };
    const Case cases[] = {
        {"a.b",
         u"a\xD800"
         u"b",
         0, 0, 3}, // a lone high half is one character
        {"a.b",
         u"xa\xDC00"
         u"b",
         0, 1, 4}, // a lone low half too
        {"a.b",
         u"a\xDC00\xD800"
         u"b",
         0, -1, -1}, // halves the wrong way round are two
        {".a",
         u"\xD840\xDC00"
         u"a",
         1, -1, -1}, // from the middle of a pair: after it
        {"a.b",
         u"\xD840\xDC00"
         u"a\xD840\xDC00"
         u"b",
         1, 2, 6},
    };
    for (const Case& c : cases) {
        FindChangeModeOptions options;
        options.findText = W(c.pattern);
        std::string error;
        const auto matcher = FindMatcher::Create(kGrepSearch, options, &error);
        ASSERT_TRUE(matcher) << error;
        const StoryChars chars(c.text, {});
        FindHit hit;
        const SearchOutcome found =
            matcher->Search(chars, c.from, 0, static_cast<int32>(c.text.size()), &hit, &error);
        EXPECT_EQ(found, c.start < 0 ? SearchOutcome::kNoHit : SearchOutcome::kHit) << c.pattern;
        if (found != SearchOutcome::kHit) continue;
        EXPECT_EQ(hit.start, c.start) << c.pattern;
        EXPECT_EQ(hit.end, c.end) << c.pattern;
    }
}

TEST_F(FindEngineTest, InvalidPatternsAreRefusedWithAReason) {
    const UIDRef story = t->Story("abc");
    for (const char* pattern : {"(abc", "[abc", "a\\", "~Q", "a{2,1}", "", "\\Q\\E", "a(?#b"}) {
        EXPECT_EQ(Grep(story, pattern), "error") << pattern;
        EXPECT_FALSE(GetFindChangeError().IsEmpty()) << pattern;
    }
    const std::string before = Saved();
    EXPECT_EQ(ChangeAll(story, kGrepSearch, "(b", "x"), 1);
    EXPECT_TRUE(Saved() == before);
    EXPECT_NE(GetFindChangeError().GetPlatformString().find("not valid"), std::string::npos);
}

TEST_F(FindEngineTest, TextModeFindsLiteralTextWithItsOptions) {
    const UIDRef story = t->Story("Cat concat CAT (a.b) ＣＡＴ");
    EXPECT_EQ(Text(story, "cat"), "0-3 7-10 11-14");
    EXPECT_EQ(Text(story, "cat", kFalse, kTrue), "7-10");
    EXPECT_EQ(Text(story, "cat", kTrue), "0-3 11-14");
    EXPECT_EQ(Text(story, "(a.b)"), "15-20"); // no pattern characters in text mode
    EXPECT_EQ(Text(story, "cat", kFalse, kFalse, kFalse), "0-3 7-10 11-14 21-24");
    const UIDRef paragraphs = t->Story("a\rb");
    EXPECT_EQ(Text(paragraphs, "a^pb"), "0-3");
}

TEST_F(FindEngineTest, AHitCountsOnlyWhereAllItsCharactersCarryTheStyles) {
    const UIDRef story = t->Story("red red\rred red");
    const UID body = t->ParaStyle("Body");
    const UID strong = t->CharStyle("Strong");
    t->ApplyParaStyle(story, 8, 15, body);
    t->ApplyCharStyle(story, 12, 14, strong); // "re" of the last word only
    t->ApplyCharStyle(story, 4, 7, strong);
    auto model = t->Model(story);
    const auto find = [&](UID para, UID chr) {
        K2Vector<TextRange> hits;
        EXPECT_EQ(FindGrepInRange(hits, W("red"), model, TextRange(0, 16),
                                  para.IsValid() ? UIDRef(t->DB(), para) : kInvalidUIDRef,
                                  chr.IsValid() ? UIDRef(t->DB(), chr) : kInvalidUIDRef,
                                  kEverywhere),
                  0);
        return Ranges(hits);
    };
    EXPECT_EQ(find(kInvalidUID, kInvalidUID), "0-3 4-7 8-11 12-15");
    EXPECT_EQ(find(body, kInvalidUID), "8-11 12-15");
    EXPECT_EQ(find(kInvalidUID, strong), "4-7");
    EXPECT_EQ(find(body, strong), "");
}

TEST_F(FindEngineTest, TableCellsAreSearchedWhenTheScopeLetsThemIn) {
    const UIDRef story = t->Story("ab");
    const UIDRef table = t->Table(story, 2, 1, 2);
    t->CellText(table, 0, 1, "cell ab");
    auto model = t->Model(story);
    const auto find = [&](bool16 cells) {
        K2Vector<TextRange> hits;
        EXPECT_EQ(FindGrepInRange(hits, W("ab"), model, TextRange(0, model->TotalLength()),
                                  kInvalidUIDRef, kInvalidUIDRef,
                                  With(kEverywhere, &FindChangeFlags::includeTableCells, cells)),
                  0);
        return hits;
    };
    const K2Vector<TextRange> all = find(kTrue);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(model->CopyText(all[1].start, all[1].Length()), W("ab"));
    EXPECT_EQ(model->FindThread(all[1].start), 2); // the second cell's thread
    EXPECT_EQ(find(kFalse).size(), 1u);
}

TEST_F(FindEngineTest, ChangeAllPutsGroupsIntoTheChangeText) {
    const UIDRef story = t->Story("2024年5月\r1999年");
    int32 changes = 0;
    EXPECT_EQ(ChangeAll(story, kGrepSearch, "(\\d+)年", "$1 年", &changes), 0);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(StoryText(story), "2024 年5月\r1999 年\r");
    EXPECT_EQ(ChangeAll(story, kGrepSearch, "(\\d)(\\d)", "$2$1$$"), 0);
    EXPECT_EQ(StoryText(story), "02$42$ 年5月\r91$99$ 年\r");
    // The story's final paragraph end stays, whatever the pattern takes in.
    EXPECT_EQ(ChangeAll(story, kGrepSearch, "年\\r", ""), 0);
    EXPECT_EQ(StoryText(story), "02$42$ 年5月\r91$99$ \r");
}

TEST_F(FindEngineTest, ChangeAllAppliesTheChangeStylesAndUndoesWithItsSequence) {
    const UIDRef story = t->Story("one two one");
    const UID strong = t->CharStyle("Strong");
    const std::string before = Saved();
    qtest::InSequence([&] {
        if (ResetFindChangeOptions() != 0) return 1;
        SetFindChangeFlags(kTextSearch, kEverywhere);
        SetFindChangeStyles(kTextSearch, kInvalidUIDRef, kInvalidUIDRef, kInvalidUIDRef,
                            UIDRef(t->DB(), strong));
        SetFindChangeStrings(kTextSearch, W("one"), W("ONE"));
        return ChangeAllInRange(t->Model(story), TextRange(0, 11));
    });
    EXPECT_EQ(StoryText(story), "ONE two ONE\r");
    EXPECT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_TRUE(Saved() == before);
    EXPECT_EQ(app->Processor().Redo(db), kSuccess);
    K2Vector<TextRange> hits;
    EXPECT_EQ(FindTextInRange(hits, W("ONE"), t->Model(story), TextRange(0, 12), kInvalidUIDRef,
                              UIDRef(t->DB(), strong),
                              With(kEverywhere, &FindChangeFlags::caseSensitive, kTrue)),
              0);
    EXPECT_EQ(Ranges(hits), "0-3 8-11");
}

TEST_F(FindEngineTest, ChangeAllWithoutAScopeChangesNothingAndFails) {
    t->Story("abc"); // text the change could reach, had it a scope
    const std::string before = Saved();
    EXPECT_EQ(qtest::InSequence([] {
                  SetFindChangeStrings(kTextSearch, W("a"), W("b"));
                  return ChangeAllInRange(nullptr, TextRange(0, 3));
              }),
              1);
    EXPECT_TRUE(Saved() == before);
}

TEST_F(FindEngineTest, EveryCallSearchesItsOwnRangeAfresh) {
    const UIDRef story = t->Story("x1 x2 x3 x4");
    auto model = t->Model(story);
    // A search left under way over the whole story must not carry the next
    // call past the range it is given.
    InterfacePtr<IFindService> service(FindChangeUtils::QueryFindService());
    ASSERT_TRUE(service);
    qtest::InSequence([&] {
        SetFindChangeFlags(kTextSearch, kEverywhere);
        SetFindChangeStrings(kTextSearch, W("x"), W("y"));
        bool16 changed = kFalse;
        TextRange where;
        EXPECT_EQ(FindChangeNextInRange(model, TextRange(6, 11), &changed, nullptr, &where), 0);
        EXPECT_TRUE(changed);
        EXPECT_EQ(where, TextRange(6, 7));
        EXPECT_EQ(FindChangeNextInRange(model, TextRange(0, 2), &changed, nullptr, &where), 0);
        EXPECT_EQ(where, TextRange(0, 1));
        EXPECT_EQ(FindChangeNextInRange(model, TextRange(1, 2), &changed), 0);
        EXPECT_FALSE(changed); // no x in (1, 2)
        return 0;
    });
    EXPECT_EQ(StoryText(story), "y1 x2 y3 x4\r");
    EXPECT_EQ(service->IsSearchUnderway(), 0);
}

TEST_F(FindEngineTest, TheUsersOwnOptionsComeBackAfterAToolsSearch) {
    const UIDRef story = t->Story("abc");
    InterfacePtr<IFindChangeOptions> options(FindChangeUtils::QuerySessionFindChangeOptions());
    ASSERT_TRUE(options);
    options->SetSearchMode(kGrepSearch);
    options->SetFindString(W("user's"), kGrepSearch);
    options->SetCaseSensitive(kTrue, kTextSearch);
    const FindChangeSettings mine = options->GetSettings();
    EXPECT_EQ(Grep(story, "b"), "1-2");
    EXPECT_EQ(Text(story, "c"), "2-3");
    EXPECT_EQ(Grep(story, "(b"), "error");
    EXPECT_TRUE(options->GetSettings() == mine);
}

TEST_F(FindEngineTest, FirstHitAndAppendedHitLists) {
    const UIDRef story = t->Story("ab ab");
    auto model = t->Model(story);
    TextRange first(7, 7, 7);
    EXPECT_EQ(FindFirstGrepInRange(first, W("b"), model, TextRange(2, 6), kInvalidUIDRef,
                                   kInvalidUIDRef,
                                   {.includeTableCells = kTrue,
                                    .includeHiddenLayers = kTrue,
                                    .includeLockedLayers = kTrue,
                                    .includeLockedStories = kTrue,
                                    .kanaSensitive = kTrue}),
              0);
    EXPECT_EQ(first, TextRange(4, 5));
    EXPECT_EQ(FindFirstGrepInRange(first, W("z"), model, TextRange(0, 6), kInvalidUIDRef,
                                   kInvalidUIDRef,
                                   {.includeTableCells = kTrue,
                                    .includeHiddenLayers = kTrue,
                                    .includeLockedLayers = kTrue,
                                    .includeLockedStories = kTrue,
                                    .kanaSensitive = kTrue}),
              0);
    EXPECT_EQ(first, TextRange(0, 0, 0));
    K2Vector<TextRange> hits;
    ASSERT_EQ(FindGrepInRange(hits, W("a"), model, TextRange(0, 6), kInvalidUIDRef, kInvalidUIDRef,
                              kEverywhere),
              0);
    ASSERT_EQ(FindGrepInItem(hits, W("b"), model, kInvalidUIDRef, kInvalidUIDRef, kEverywhere), 0);
    EXPECT_EQ(Ranges(hits), "0-1 3-4 1-2 4-5");
}

TEST_F(FindEngineTest, TheTranslatorKeepsFullWidthLiteralsLiteralWhenFolding) {
    using namespace qhost::find;
    const CharFold fold = [](char32_t c) { return c == U'（' ? U'(' : c; };
    const GrepTranslation t = TranslateGrep(W("（a）"), fold);
    ASSERT_TRUE(t.Ok()) << t.error;
    EXPECT_EQ(t.pattern, L"\\x{28}a）");
    EXPECT_FALSE(TranslateGrep(W(std::string(kMaxPatternChars + 1, 'a'))).Ok());
}

} // namespace

namespace {

// The style on a strand at each index of [start, end), as one letter each:
// '-' for none, else the first letter of `names` whose style it is.
std::string StylesOf(ITextModel* model, ClassID strandClass, int32 start, int32 end,
                     const std::vector<std::pair<UID, char>>& names) {
    InterfacePtr<IAttributeStrand> strand(
        static_cast<IAttributeStrand*>(model->QueryStrand(strandClass, IID_IATTRIBUTESTRAND)));
    std::string out;
    for (int32 i = start; i < end; ++i) {
        const UID style = strand->GetStyleUID(i);
        char c = '-';
        for (const auto& [uid, letter] : names)
            if (uid == style) c = letter;
        out += c;
    }
    return out;
}

TEST_F(FindEngineTest, ChangeAllInOneEditKeepsEachCharactersAndParagraphsFormatting) {
    const UIDRef story = t->Story("甲,乙,丙\r丁,戊");
    const UID strong = t->CharStyle("强");
    const UID body = t->ParaStyle("正文");
    const UID note = t->ParaStyle("注文");
    t->ApplyCharStyle(story, 2, 3, strong);
    t->ApplyParaStyle(story, 6, 9, note);
    const std::vector<std::pair<UID, char>> names{{strong, 'S'}, {body, 'B'}, {note, 'N'}};
    auto model = t->Model(story);
    const auto chars = [&] {
        return StylesOf(model, kCharAttrStrandBoss, 0, model->TotalLength(), names);
    };
    const auto paras = [&] {
        return StylesOf(model, kParaAttrStrandBoss, 0, model->TotalLength(), names);
    };
    const std::string before = Saved();
    // A hit every other character, each new text taking its first unit's
    // formatting: the styled ideograph between two hits keeps its style.
    EXPECT_EQ(ChangeAll(story, kTextSearch, ",", "，"), 0);
    EXPECT_EQ(StoryText(story), "甲，乙，丙\r丁，戊\r");
    EXPECT_EQ(chars(), "--S-------");
    EXPECT_EQ(paras(), "------NNNN");
    // Joining paragraphs: the joined one takes the first one's formatting.
    EXPECT_EQ(ChangeAll(story, kGrepSearch, "丙\\r丁", "丙丁"), 0);
    EXPECT_EQ(StoryText(story), "甲，乙，丙丁，戊\r");
    EXPECT_EQ(paras(), "---------");
    // Splitting them, with a paragraph style for the paragraphs the new text
    // stands in and a character style for the new text.
    int32 changes = 0;
    EXPECT_EQ(qtest::InSequence([&] {
                  if (ResetFindChangeOptions() != 0) return 1;
                  SetFindChangeFlags(kGrepSearch, kEverywhere);
                  SetFindChangeStyles(kGrepSearch, kInvalidUIDRef, kInvalidUIDRef,
                                      UIDRef(t->DB(), body), UIDRef(t->DB(), strong));
                  SetFindChangeStrings(kGrepSearch, W("，(戊)"), W("\\r$1"));
                  return ChangeAllInRange(model, TextRange(0, model->TotalLength()), &changes);
              }),
              0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(StoryText(story), "甲，乙，丙丁\r戊\r");
    EXPECT_EQ(chars(), "--S---SS-");
    EXPECT_EQ(paras(), "BBBBBBBBB");
    // Three steps, each one undo step; undone, the story is as it was.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_TRUE(Saved() == before);
    EXPECT_EQ(app->Processor().Redo(db), kSuccess);
    EXPECT_EQ(StoryText(story), "甲，乙，丙\r丁，戊\r");
    EXPECT_EQ(chars(), "--S-------");
}

} // namespace
