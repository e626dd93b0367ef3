// Polyphonic characters: the readings of a selected ruby character, choosing
// one, and the walk over the document's polyphonic ruby characters.

#include "chinese/PolyphonicRuby.h"
#include "RubyTestSupport.h"
#include "chinese/RubyWorkers.h"
#include "chinese/Utf32ToWideString.h"
#include "host/text/editing/TextSelection.h"

#include <gtest/gtest.h>

namespace {

using qtest::W;
using rubytest::RubyAt;

// Stories get ruby for each character through AddCharRubyInStory. After that the document's text
// selection carries the state: listing readings, applying one and walking take no story or
// position, so a test selects first and then reads the selection or the ruby attribute to see the
// result.
class PolyphonicRubyTest : public qtest::TextFixture {
protected:
    // The failed expectation does not stop the helper, so a story comes back even when adding ruby
    // failed, and the later checks then fail on it.
    UIDRef RubyStory(const char* text) {
        const UIDRef story = t->Story(text);
        RubyOverrides none;
        auto m = t->Model(story);
        EXPECT_EQ(qtest::InSequence([&] { return AddCharRubyInStory(m, RubyOptions(), none); }),
                  kSuccess);
        return story;
    }
    InterfacePtr<ITextSelection> Selection() {
        return InterfacePtr<ITextSelection>(doc, IID_ITEXTSELECTION);
    }
    // The assertion is fatal only inside this helper. The calling test runs on with whatever
    // selection there was.
    void Select(const UIDRef& story, int32 start, int32 end) {
        ASSERT_TRUE(Selection()->Select(story.GetUID(), TextRange(start, end)));
    }
    // The selected story and start, or (invalid, -1).
    std::pair<UID, int32> Selected() {
        auto s = Selection();
        if (s->GetTargetCount() != 1) return {kInvalidUID, -1};
        return {s->GetTargets()[0].story, s->GetTargets()[0].range.start};
    }
};

TEST_F(PolyphonicRubyTest, ListsTheReadingsOfOneSelectedRubyCharacter) {
    const UIDRef story = RubyStory("啊好人");
    Select(story, 0, 1);
    const auto readings = GetSelectedCharReadings();
    ASSERT_EQ(readings.size(), 5u);
    // 0x554A is the code point of 啊, the character at position 0.
    EXPECT_EQ(readings, MutiRubyData::GetRuby(0x554A));
    // Two characters, a caret, a single-reading character, no ruby: nothing.
    for (auto [s, e] : {std::pair{0, 2}, std::pair{0, 0}, std::pair{2, 3}}) {
        Select(story, s, e);
        EXPECT_TRUE(GetSelectedCharReadings().empty()) << s << ".." << e;
    }
    // The same character as in the first check but with no ruby added, so the empty list can only
    // come from the missing ruby.
    const UIDRef bare = t->Story("啊");
    Select(bare, 0, 1);
    EXPECT_TRUE(GetSelectedCharReadings().empty());
}

TEST_F(PolyphonicRubyTest, AChosenReadingBecomesTheSelectionsRuby) {
    const UIDRef story = RubyStory("重要");
    Select(story, 0, 1);
    // Only 重 at 0..1 is selected. 要 must keep the reading it was given when the ruby was added.
    ASSERT_EQ(qtest::InSequence([] { return ApplyReadingToSelection(W("chóng")); }), kSuccess);
    EXPECT_EQ(RubyAt(t->Model(story), 0), "chóng");
    EXPECT_EQ(RubyAt(t->Model(story), 1), "yào");
}

TEST_F(PolyphonicRubyTest, WalksForwardAndBackAroundTheStoriesOnce) {
    const UIDRef first = RubyStory("重你");
    t->Story(""); // an empty story is skipped
    const UIDRef bare = t->Story("重");
    const UIDRef last = RubyStory("人行");
    (void)bare;
    // No selection: the very first character is tested first.
    Selection()->Deselect();
    ASSERT_TRUE(MoveToPolyphonicRubyChar(WalkDirection::kForward));
    // Without a selection the walk tests position 0 itself. Starting after it would miss 重 and
    // land in the last story.
    EXPECT_EQ(Selected(), std::make_pair(first.GetUID(), 0));
    ASSERT_TRUE(MoveToPolyphonicRubyChar(WalkDirection::kForward));
    // From 重 the walk passes 你, the empty story, the story without ruby and 人, and stops at 行,
    // position 1 of the last story.
    EXPECT_EQ(Selected(), std::make_pair(last.GetUID(), 1)) << "the story without ruby is passed";
    ASSERT_TRUE(MoveToPolyphonicRubyChar(WalkDirection::kForward));
    EXPECT_EQ(Selected(), std::make_pair(first.GetUID(), 0)) << "wraps to the first story";
    ASSERT_TRUE(MoveToPolyphonicRubyChar(WalkDirection::kBackward));
    // The selection stands on the first match of the document, so one step back has to come round
    // to the last one.
    EXPECT_EQ(Selected(), std::make_pair(last.GetUID(), 1)) << "wraps back to the last";
}

TEST_F(PolyphonicRubyTest, WithoutAnyPolyphonicRubyTheSelectionStays) {
    const UIDRef story = RubyStory("你们");
    t->Story("重"); // polyphonic, but without ruby
    // A caret between the two characters, so a walk that fails after moving would show in the
    // start position.
    Select(story, 1, 1);
    EXPECT_FALSE(MoveToPolyphonicRubyChar(WalkDirection::kForward));
    EXPECT_FALSE(MoveToPolyphonicRubyChar(WalkDirection::kBackward));
    EXPECT_EQ(Selected(), std::make_pair(story.GetUID(), 1));
}

} // namespace
