// Marked text into anchored note frames, those frames into footnotes and the
// footnotes back into frames: every note keeps its text and its place, frames
// of another object style stay, and a cancel rolls everything back.

#include "FootnoteFixture.h"
#include "frame/document/FrontDocumentUtils.h"
#include "host/text/AnchoredItems.h"
#include "styles/FootnoteConversions.h"

namespace {

using qtest::W;

class InlineFrameNotesTest : public qtest::FootnoteFixture {
protected:
    void SetUp() override {
        FootnoteFixture::SetUp();
        noteStyle = b->Style(StyleKind::kObject, "注框");
        otherStyle = b->Style(StyleKind::kObject, "图框");
        story = t->Story("正文〔甲〕更多〔乙〕。");
        t->Frame(story, PMRect(72, 72, 372, 272));
    }
    UIDRef Template(UID style) {
        UIDRef frame;
        EXPECT_EQ(RunInSequence([&] { return MakeTemplateFrame(db, style, &frame); }), 0);
        return frame;
    }
    // The texts of the frames anchored in the story, in text order.
    std::vector<std::string> FrameTexts() {
        std::vector<std::string> texts;
        auto model = t->Model(story);
        for (const auto& r :
             qhost::text::ListAnchoredItems(model, TextRange(0, model->TotalLength()))) {
            const UIDRef frameStory =
                GetFrameStory(qhost::text::AnchoredItemOf(db, r.inlineItem), nullptr, nullptr);
            texts.push_back(t->Text(frameStory));
        }
        return texts;
    }
    TextRange Whole() { return TextRange(0, t->Model(story)->TotalLength()); }
    UID noteStyle, otherStyle;
    UIDRef story;
};

TEST_F(InlineFrameNotesTest, NotesGoIntoFramesAndBackKeepingTextAndOrder) {
    const UIDRef tpl = Template(noteStyle);
    ASSERT_EQ(RunInSequence([&] {
                  return MarkedTextToInlineFramesInStory(tpl, story, kInvalidUIDRef, kInvalidUIDRef,
                                                         W("〔"), W("〕"), kFalse, kTrue);
              }),
              0);
    EXPECT_EQ(t->Text(story), "正文\xEF\xBF\xBC更多\xEF\xBF\xBC。\r");
    EXPECT_EQ(FrameTexts(), (std::vector<std::string>{"甲\r", "乙\r"}));
    ASSERT_EQ(
        RunInSequence([&] { return InlineFramesToFootnotesInRange(story, Whole(), &noteStyle); }),
        0);
    EXPECT_EQ(Notes(story), "正文[甲]更多[乙]。");
    EXPECT_TRUE(FrameTexts().empty());
    ASSERT_EQ(RunInSequence([&] { return FootnotesToInlineFramesInRange(story, tpl, Whole()); }),
              0);
    EXPECT_EQ(FrameTexts(), (std::vector<std::string>{"甲\r", "乙\r"}));
    ASSERT_EQ(
        RunInSequence([&] { return InlineFramesToFootnotesInRange(story, Whole(), &noteStyle); }),
        0);
    EXPECT_EQ(Notes(story), "正文[甲]更多[乙]。");
}

TEST_F(InlineFrameNotesTest, CopiedTextStaysAndFramesOfAnotherStyleAreLeftAlone) {
    const UIDRef other = Template(otherStyle);
    ASSERT_EQ(RunInSequence([&] {
                  return MarkedTextToInlineFramesInStory(other, story, kInvalidUIDRef,
                                                         kInvalidUIDRef, W("〔"), W("〕"), kTrue,
                                                         kFalse);
              }),
              0);
    // Copy with the markers kept: the marked text stays after its frame.
    EXPECT_EQ(t->Text(story), "正文\xEF\xBF\xBC〔甲〕更多\xEF\xBF\xBC〔乙〕。\r");
    EXPECT_EQ(FrameTexts(), (std::vector<std::string>{"〔甲〕\r", "〔乙〕\r"}));
    const std::string before = Saved();
    ASSERT_EQ(
        RunInSequence([&] { return InlineFramesToFootnotesInRange(story, Whole(), &noteStyle); }),
        0);
    EXPECT_EQ(FrameTexts().size(), 2u);
    EXPECT_TRUE(Saved() == before);
}

TEST_F(InlineFrameNotesTest, ACancelRollsBackFramesAndNotes) {
    const UIDRef tpl = Template(noteStyle);
    const std::string before = Saved();
    services->PushProgressCancel(1);
    EXPECT_EQ(RunInSequence([&] {
                  return MarkedTextToInlineFramesInStory(tpl, story, kInvalidUIDRef, kInvalidUIDRef,
                                                         W("〔"), W("〕"), kFalse, kTrue);
              }),
              1);
    EXPECT_TRUE(Saved() == before);
    ASSERT_EQ(RunInSequence([&] {
                  return MarkedTextToFootnotesInStory(story, kInvalidUIDRef, kInvalidUIDRef,
                                                      W("〔"), W("〕"), kFalse);
              }),
              0);
    const std::string notes = Saved();
    services->PushProgressCancel(1);
    EXPECT_EQ(RunInSequence([&] { return FootnotesToInlineFramesInRange(story, tpl, Whole()); }),
              1);
    EXPECT_TRUE(Saved() == notes);
}

} // namespace
