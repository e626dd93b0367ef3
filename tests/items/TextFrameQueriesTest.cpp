// Text-frame queries, the stories of a set of items, deleting one character
// from a range, and named items page by page.

#include "items/TextFrameQueries.h"
#include "FrameToolFixture.h"
#include "frame/document/NamedItems.h"
#include "host/command/CmdUtils.h"
#include "items/FrameServices.h"

namespace {

using qtest::InSequence;

// The tests tell two objects of a text frame apart: the page item that t->Frame and t->Frames
// return, and the text frame inside it, which t->FrameObject returns. Each has its own UID, so an
// expectation has to name the right one.
class TextFrameQueriesTest : public qtest::FrameToolFixture {};

TEST_F(TextFrameQueriesTest, FramesOfAThreadAndOfASingleFrame) {
    const UIDRef story = t->Story(std::string(45, 'a'));
    const auto frames = t->Frames(story, 3, 60, 30);
    // The ends of the thread are given as text frame UIDs, not as the UIDs of the page items that
    // hold them.
    const UID first = t->FrameObject(frames[0]).GetUID();
    const UID last = t->FrameObject(frames[2]).GetUID();
    EXPECT_EQ(GetFirstFrameOfStory(frames[1]), first);
    EXPECT_EQ(GetTextFrameOfItem(frames[1]), t->FrameObject(frames[1]).GetUID());
    EXPECT_EQ(GetLastFrameOfStory(db, first), last);
    EXPECT_EQ(GetLastFrameOfStory(nullptr, first), kInvalidUID);
    EXPECT_TRUE(IsLastFrameOfThread(last));
    EXPECT_FALSE(IsLastFrameOfThread(first));
    // This goes the other way, from the text frame back to the page item that holds it.
    EXPECT_EQ(GetTextFrameParent(last), frames[2].GetUID());
    UIDList items(db);
    // Collecting starts at the given frame and runs forward: from the second of three it gives the
    // second and third, not the first. The list holds page items although the start is a text
    // frame.
    CollectThreadItems(t->FrameObject(frames[1]), items);
    EXPECT_EQ(items.UIDs(), (K2Vector<UID>{frames[1].GetUID(), frames[2].GetUID()}));

    // A frame that is threaded to no other is both the first and the last of its story.
    const UIDRef alone = t->Frame(t->Story("x"), PMRect(0, 300, 60, 330));
    const UID own = t->FrameObject(alone).GetUID();
    EXPECT_EQ(GetFirstFrameOfStory(alone), own);
    EXPECT_EQ(GetLastFrameOfStory(db, own), own);
    UIDList one(db);
    CollectThreadItems(t->FrameObject(alone), one);
    EXPECT_EQ(one.UIDs(), K2Vector<UID>{alone.GetUID()});

    // A plain rectangle holds no text, so the queries answer with the invalid UID rather than
    // fail.
    const UIDRef rect = b->Rect(PMRect(0, 0, 10, 10));
    EXPECT_EQ(GetFirstFrameOfStory(rect), kInvalidUID);
    EXPECT_EQ(GetTextFrameOfItem(rect), kInvalidUID);
    EXPECT_FALSE(IsTextFrameHolder(rect));
}

TEST_F(TextFrameQueriesTest, StoriesOfItemsOnceEachAlsoInsideGroups) {
    const UIDRef threaded = t->Story(std::string(30, 'a'));
    const auto two = t->Frames(threaded, 2, 60, 30);
    const UIDRef inner = t->Frame(t->Story("inner"), PMRect(0, 300, 60, 330));
    const UIDRef deep = t->Frame(t->Story("deep"), PMRect(0, 400, 60, 430));
    const UIDRef rect = b->Rect(PMRect(100, 400, 120, 420));
    const UIDRef innerGroup = b->Group({deep, rect});
    // The frame "deep" lies two groups down, beside a rectangle that adds no story, so the walk
    // has to descend through nested groups.
    const UIDRef group = b->Group({inner, innerGroup});
    UIDList items(db);
    for (const UIDRef& i : {two[0], group, two[1]})
        items.Append(i.GetUID());
    UIDList stories(db);
    CollectStoriesOfItems(items, stories);
    // The threaded story is met through two[0] and again through two[1], but keeps only its first
    // place. The order is that of the items: the thread, then "inner", then "deep".
    EXPECT_EQ(stories.UIDs(),
              (K2Vector<UID>{threaded.GetUID(), StoryOf(inner).GetUID(), StoryOf(deep).GetUID()}));
}

TEST_F(TextFrameQueriesTest, DeleteCharInRange) {
    const UIDRef story = t->Story("aXXbX\xF0\x9F\x98\x80X");
    auto model = t->Model(story);
    const UTF32TextChar x('X');
    // The range {0, 4} covers "aXXb". Both X in it go, though they are neighbours and the text
    // shifts after the first deletion, while the X at index 4 stays.
    EXPECT_EQ(InSequence([&] { return DeleteCharInRange(model.get(), {0, 4}, x); }), kSuccess);
    EXPECT_EQ(t->Text(story), "abX\xF0\x9F\x98\x80X\r");
    // Nothing in this range matches, which counts as success and leaves the text alone.
    EXPECT_EQ(InSequence([&] { return DeleteCharInRange(model.get(), {1, 1}, x); }), kSuccess);
    EXPECT_EQ(t->Text(story), "abX\xF0\x9F\x98\x80X\r");
    // A character beyond the basic plane goes whole.
    const UTF32TextChar smile(0x1F600);
    // Counting the smile as the two UTF-16 units it takes, the text with its final return is seven
    // units long, so {0, 7} covers all of it.
    EXPECT_EQ(InSequence([&] { return DeleteCharInRange(model.get(), {0, 7}, smile); }), kSuccess);
    EXPECT_EQ(t->Text(story), "abXX\r");
    // Every return in the range goes but the final paragraph end.
    t->Insert(story, 4, "\r");
    const UTF32TextChar cr('\r');
    // The text is now "abXX" and two returns, six characters in all, and one return must remain to
    // end the story.
    EXPECT_EQ(InSequence([&] { return DeleteCharInRange(model.get(), {0, 6}, cr); }), kSuccess);
    EXPECT_EQ(t->Text(story), "abXX\r");
    EXPECT_EQ(DeleteCharInRange(nullptr, {0, 1}, x), kFailure);
}

TEST_F(TextFrameQueriesTest, NamedItemsPageByPageInUidOrder) {
    // With the page the document starts with, this makes three pages: index 0 on the first spread,
    // 1 and 2 on the second.
    b->AddSpread(2);
    const UIDRef later = b->Rect(PMRect(0, 0, 10, 10));
    const UIDRef earlier = b->Rect(PMRect(20, 0, 30, 10));
    // The order checked below rests on this: the rectangle made first has the lower UID, although
    // it is named second.
    ASSERT_GT(earlier.GetUID(), later.GetUID());
    const UIDRef onPage3 = b->Rect(PMRect(700, 900, 710, 910), 1);
    const UIDRef grouped = b->Rect(PMRect(40, 40, 50, 50));
    const UIDRef other = b->Rect(PMRect(60, 40, 70, 50));
    b->Group({grouped, other});
    const UIDRef spaced = b->Rect(PMRect(100, 100, 110, 110));
    for (const UIDRef& i : {earlier, later, onPage3, grouped})
        b->Name(i, "pick");
    // Names match exactly: neither a trailing space nor another case of the first letter is taken
    // for "pick".
    b->Name(spaced, "pick ");
    b->Name(other, "Pick");
    const auto pages = CollectNamedItemsByPage(PMString("pick"));
    ASSERT_EQ(pages.size(), 3u);
    // A member of a group is found on its page like an item that stands alone.
    EXPECT_EQ(pages[0], (K2Vector<UID>{later.GetUID(), earlier.GetUID(), grouped.GetUID()}));
    EXPECT_TRUE(pages[1].empty());
    EXPECT_EQ(pages[2], K2Vector<UID>{onPage3.GetUID()});
    // The sum is checked, not the number of lists, because a name without a match may still give
    // an empty list for each page.
    size_t total = 0;
    for (const auto& p : CollectNamedItemsByPage(PMString("nobody")))
        total += p.size();
    EXPECT_EQ(total, 0u);
    // The function takes no document and works on the front one; without it the outer list itself
    // is empty.
    app->SetFrontDocument(nullptr);
    EXPECT_TRUE(CollectNamedItemsByPage(PMString("pick")).empty());
}

} // namespace
