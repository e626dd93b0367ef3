// Occurrences of a text across the front document, for anchoring copies.

#include "items/AnchorTargets.h"
#include "host/text/find/FindService.h"
#include "support/TextFixture.h"

#include <gtest/gtest.h>

namespace {

using qtest::W;

// Searches stories built in the fixture's document through FindAnchorTargets and checks each hit's
// story UID and its start and end, the end being exclusive. The tests go through Find, which also
// checks the return code, so a refused search is told apart from one that merely has no hits.
class AnchorTargetsTest : public qtest::TextFixture {
protected:
    // A style left at kInvalidUID is passed on as kInvalidUIDRef, which leaves the search
    // unrestricted by that style.
    K2Vector<AnchorTarget> Find(const char* text, UID para = kInvalidUID, UID chr = kInvalidUID,
                                int32 expected = 0) {
        K2Vector<AnchorTarget> hits;
        EXPECT_EQ(FindAnchorTargets(hits, PMString(text, PMString::kDontTranslateDuringCall),
                                    para.IsValid() ? UIDRef(db, para) : kInvalidUIDRef,
                                    chr.IsValid() ? UIDRef(db, chr) : kInvalidUIDRef),
                  expected);
        return hits;
    }
};

TEST_F(AnchorTargetsTest, EveryOccurrenceInStoryOrderWithItsStory) {
    const UIDRef first = t->Story("图1 和 图1");
    const UIDRef second = t->Story("见图1");
    const K2Vector<AnchorTarget> hits = Find("图1");
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0], (AnchorTarget{first.GetUID(), 0, 2}));
    // Offsets count from each story's own start: two characters, a space, 和 and another space put
    // the second hit at 5.
    EXPECT_EQ(hits[1], (AnchorTarget{first.GetUID(), 5, 7}));
    EXPECT_EQ(hits[2], (AnchorTarget{second.GetUID(), 1, 3}));
    EXPECT_TRUE(Find("图2").empty());
}

TEST_F(AnchorTargetsTest, StylesRestrictTheOccurrences) {
    const UIDRef story = t->Story("A1 A1\rA1");
    const UID caption = t->ParaStyle("Caption");
    const UID mark = t->CharStyle("Mark");
    t->ApplyParaStyle(story, 6, 8, caption);
    // The second and third "A1" carry the character style, but only the third is also in the
    // Caption paragraph, so both filters together leave the hit at 6.
    t->ApplyCharStyle(story, 3, 5, mark);
    t->ApplyCharStyle(story, 6, 8, mark);
    EXPECT_EQ(Find("A1", caption).size(), 1u);
    EXPECT_EQ(Find("A1", kInvalidUID, mark).size(), 2u);
    const K2Vector<AnchorTarget> both = Find("A1", caption, mark);
    ASSERT_EQ(both.size(), 1u);
    EXPECT_EQ(both[0].start, 6);
}

TEST_F(AnchorTargetsTest, LeavesTheUsersOptionsAndRefusesAnEmptyText) {
    t->Story("abc");
    InterfacePtr<IFindChangeOptions> options(FindChangeUtils::QuerySessionFindChangeOptions());
    options->SetFindString(W("mine"), kTextSearch);
    const FindChangeSettings mine = options->GetSettings();
    EXPECT_EQ(Find("b").size(), 1u);
    EXPECT_TRUE(options->GetSettings() == mine);
    EXPECT_EQ(Find("", kInvalidUID, kInvalidUID, 1).size(), 0u); // an empty text is refused
    // The user's "mine" has survived both searches, so the empty find text below comes from this
    // reset.
    EXPECT_EQ(ResetAnchorFindOptions(true), 0);
    EXPECT_TRUE(options->GetSettings().text.findText.IsEmpty());
}

} // namespace
