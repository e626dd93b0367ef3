// Story paragraph utilities: trimming, empty paragraphs, tables on paragraphs of their own.

#include "frame/document/StoryParagraphUtils.h"
#include "host/object/Boss.h"
#include "host/text/table/ITableModel.h"
#include "support/TextFixture.h"

namespace {

using qtest::InSequence;
using qtest::W;
using Ranges = K2Vector<TextRange>;

// Wraps the trimming cases: a story is built, trimmed inside a command sequence and read back. The
// text read back ends in the story's own final return, which the input need not contain.
class StoryParagraphUtilsTest : public qtest::TextFixture {
protected:
    std::string Trimmed(const std::string& text) {
        const UIDRef story = t->Story(text);
        EXPECT_EQ(InSequence([&] { return TrimParagraphSpaces(t->Model(story)); }), 0);
        return t->Text(story);
    }
};

TEST_F(StoryParagraphUtilsTest, TrimmingRemovesEdgeWhiteSpaceAndEmptyParagraphs) {
    const UIDRef story = t->Story("  abc \r");
    Ranges deletions;
    // The two leading spaces are at 0 and 1, abc at 2 to 4, the trailing space at 5 and the return
    // at 6. The return is not in the deletions because the paragraph is not empty.
    CollectParagraphTrimRanges(t->Model(story), TextRange(0, 7), deletions);
    EXPECT_EQ(deletions, (Ranges{TextRange(0, 2), TextRange(5, 6)}));

    // A paragraph of white space alone goes together with its return. U+3000 and U+FEFF are
    // trimmed, U+2000 is kept.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"  abc \r", "abc\r"},    {"a\r \t\rb", "a\rb\r"}, {"\u2000x", "\u2000x\r"},
        {"\u3000x\uFEFF", "x\r"}, {"a\r\rb", "a\rb\r"},    {"abc\r\r", "abc\r"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Trimmed(c.text), c.expected) << c.text;
    EXPECT_EQ(TrimParagraphSpaces(nullptr), 1);
}

TEST_F(StoryParagraphUtilsTest, TrimmingReachesCellsAndRollsBackWithItsSequence) {
    const UIDRef story = t->Story("x");
    const UIDRef table = t->Table(story, 1, 1, 1);
    t->CellText(table, 0, 0, " y ");
    const std::string before = Saved();
    IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
    SequenceMark mark = CmdUtils::SetSequenceMark(seq);
    EXPECT_EQ(TrimParagraphSpaces(t->Model(story)), 0);
    // The cell's text follows the body's final return, and its " y " has become "y".
    EXPECT_EQ(t->Text(story), "x\x16\ry\r");
    EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
    // The mark was set before the trim, so rolling back to it undoes the trim even though the
    // sequence has ended.
    CmdUtils::RollBackCommandSequence(seq, mark);
    EXPECT_EQ(Saved(), before);
}

TEST_F(StoryParagraphUtilsTest, ParagraphRangesCoverEveryTouchedParagraphWhole) {
    const UIDRef story = t->Story("long first\r\rthird one\rfourth");
    Ranges out;
    // Position 4 lies in the first paragraph and 15 in the third, so three whole paragraphs come
    // back with their returns.
    CollectParagraphRanges(t->Model(story), TextRange(4, 15), out);
    EXPECT_EQ(out, (Ranges{TextRange(0, 11), TextRange(11, 12), TextRange(12, 22)}));
    out.clear();
    CollectParagraphRanges(nullptr, TextRange(0, 5), out);
    EXPECT_TRUE(out.empty());
}

TEST_F(StoryParagraphUtilsTest, TablesGetParagraphsOfTheirOwn) {
    const UIDRef alone = t->Story("a\r\rb");
    t->Table(alone, 2, 1, 1);
    const std::string before = t->Text(alone);
    EXPECT_EQ(InSequence([&] { return PutTablesOnOwnParagraphs(t->Model(alone)); }), 0);
    EXPECT_EQ(t->Text(alone), before);

    const UIDRef first = t->Story("ab");
    // An anchor at the start needs one return after it; the anchor between a and b further down
    // needs one on both sides.
    const UIDRef atStart = t->Table(first, 0, 1, 1);
    EXPECT_EQ(InSequence([&] { return PutTableOnOwnParagraph(atStart); }), 0);
    EXPECT_EQ(t->Text(first), "\x16\rab\r\r");

    const UIDRef mid = t->Story("ab");
    t->Table(mid, 1, 1, 1);
    EXPECT_EQ(InSequence([&] { return PutTablesOnOwnParagraphs(t->Model(mid)); }), 0);
    EXPECT_EQ(t->Text(mid), "a\r\x16\rb\r\r");

    EXPECT_EQ(PutTablesOnOwnParagraphs(t->Model(t->Story("plain"))), 0);
    EXPECT_EQ(PutTablesOnOwnParagraphs(nullptr), 1);
    EXPECT_EQ(PutTableOnOwnParagraph(kInvalidUIDRef), 1);
    // This table was accepted above, so the result 1 comes from the missing anchor interface.
    db->GetBoss(atStart.GetUID())->RemoveInterface(IID_ITABLEANCHOR);
    EXPECT_EQ(PutTableOnOwnParagraph(atStart), 1);
}

} // namespace
