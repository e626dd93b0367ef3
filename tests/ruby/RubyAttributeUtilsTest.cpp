// Writing and reading ruby attributes on real Chinese text.

#include "chinese/RubyAttributeUtils.h"
#include "RubyTestSupport.h"
#include "host/text/story/ITextModelCmds.h"

#include <gtest/gtest.h>

namespace {

using qtest::W;
using rubytest::RubyAt;
using rubytest::RubyRunAt;

// Tests write ruby over ranges of plain text and read it back as runs, groups and pieces.
// Positions count from 0, and a range's end is the position after its last character.
class RubyAttributeUtilsTest : public qtest::TextFixture {
protected:
    // Fetches the command interface from the same model it writes to and wraps the change in a
    // sequence, handing back the resulting status for the caller to check.
    int32 Apply(ITextModel* m, int32 start, int32 end, const char* ruby) {
        InterfacePtr<ITextModelCmds> cmds(m, IID_ITEXTMODELCMDS);
        return qtest::InSequence(
            [&] { return ApplyRubyToRange(m, cmds, TextRange(start, end), W(ruby)); });
    }
};

TEST_F(RubyAttributeUtilsTest, OneGroupOverARangeAndItsCuts) {
    // Positions: 我们学 0 to 2, 中文 3 and 4, the full stop 5, the paragraph end 6, 今天 7 and 8.
    auto m = t->Model(t->Story("我们学中文。\r今天"));
    EXPECT_EQ(qtest::InSequence([&] { return EnsureRubyStrand(m); }), kSuccess);
    ASSERT_EQ(Apply(m, 3, 5, "zhōng wén"), kSuccess);
    EXPECT_EQ(RubyAt(m, 3), "zhōng wén");
    EXPECT_EQ(RubyRunAt(m, 4).start, 3);
    EXPECT_EQ(RubyRunAt(m, 4).end, 5);

    TextRange group;
    WideString ruby;
    EXPECT_FALSE(GetRubyGroupAt(m, 3, group, ruby)) << "a cut before the group cuts nothing";
    // A cut at 4 falls between 中 and 文, so it would part the group. A cut at 3 falls before 中 and
    // leaves it whole.
    ASSERT_TRUE(GetRubyGroupAt(m, 4, group, ruby));
    EXPECT_EQ(group.start, 3);
    EXPECT_EQ(group.end, 5);
    EXPECT_EQ(ruby, W("zhōng wén"));
    EXPECT_FALSE(GetRubyGroupAt(m, m->TotalLength(), group, ruby));

    K2Vector<TextRange> pieces;
    K2Vector<bool16> flags;
    EXPECT_EQ(CollectRubyPieces(m, TextRange(0, m->TotalLength()), pieces, flags), kSuccess);
    ASSERT_EQ(pieces.size(), 4u);
    // The gap between 6 and 7 is the paragraph end. The full stop is a piece of its own because
    // the ruby group before it and the paragraph end after it bound it.
    const TextRange want[] = {{0, 3}, {3, 5}, {5, 6}, {7, 9}}; // paragraph ends carry no ruby
    const bool16 wantFlags[] = {kFalse, kTrue, kFalse, kFalse};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(pieces[i].start, want[i].start) << i;
        EXPECT_EQ(pieces[i].end, want[i].end) << i;
        // Both sides are reduced to true or false first, so any nonzero flag counts as set.
        EXPECT_EQ(flags[i] != kFalse, wantFlags[i] != kFalse) << i;
    }
}

TEST_F(RubyAttributeUtilsTest, NeighbouringGroupsWithEqualTextStayTwoGroups) {
    auto m = t->Model(t->Story("中中"));
    ASSERT_EQ(Apply(m, 0, 1, "zhōng"), kSuccess);
    ASSERT_EQ(Apply(m, 1, 2, "zhōng"), kSuccess);
    // If equal strings were joined, this run would end at 2 and the two readings would become one
    // group over both characters.
    EXPECT_EQ(RubyRunAt(m, 0).end, 1);
    EXPECT_EQ(RubyRunAt(m, 1).start, 1);
}

TEST_F(RubyAttributeUtilsTest, RemovalSwitchesRubyOffAlsoWhereThereIsNone) {
    auto m = t->Model(t->Story("中文"));
    // Nothing has written ruby to this story yet, and removal must still succeed.
    EXPECT_EQ(qtest::InSequence([&] { return RemoveRubyFromRange(m, TextRange(0, 2)); }), kSuccess);
    ASSERT_EQ(Apply(m, 0, 2, "zhōng wén"), kSuccess);
    EXPECT_EQ(qtest::InSequence([&] { return RemoveRubyFromRange(m, TextRange(0, 1)); }), kSuccess);
    EXPECT_EQ(RubyAt(m, 0), "");
    EXPECT_EQ(RubyAt(m, 1), "zhōng wén") << "the rest keeps its string until it is re-applied";
}

TEST_F(RubyAttributeUtilsTest, SplitAtWhitespace) {
    const struct {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"  zhōng  guó ", {"zhōng", "guó"}},
        {"", {}},
        {"ㄓㄨㄥ　ㄨㄣˊ", {"ㄓㄨㄥ", "ㄨㄣˊ"}},
        {"𠀀x y", {"𠀀x", "y"}},
    };
    // The cases cover leading, doubled and trailing spaces, which give no empty words, empty text,
    // which gives no words, the full-width space as a separator, and a character beyond 16 bits,
    // which must stay in one piece with the x after it.
    for (const auto& c : cases) {
        K2Vector<WideString> words;
        SplitAtWhitespace(W(c.text), words);
        ASSERT_EQ(words.size(), c.words.size()) << c.text;
        for (size_t i = 0; i < words.size(); ++i)
            EXPECT_EQ(words[i], W(c.words[i])) << c.text;
    }
}

} // namespace
