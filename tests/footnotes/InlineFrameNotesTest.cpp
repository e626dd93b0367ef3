// Marked text into anchored note frames, those frames into footnotes and the
// footnotes back into frames: every note keeps its text and its place, frames
// of another object style stay, and a cancel rolls everything back.

#include "FootnoteFixture.h"
#include "frame/document/FrontDocumentUtils.h"
#include "host/text/story/AnchoredItems.h"
#include "host/text/story/IComposedLineStrand.h"
#include "styles/FootnoteConversions.h"

namespace {

using qtest::W;

// Drives marked text, anchored frames and footnotes through one another and, after a step,
// compares the story's text, the bracketed notes, the frames' texts or the whole saved document.
// Conversions run through RunInSequence, which rolls back on a nonzero result, so a cancelled run
// must leave the saved bytes unchanged. A template frame is made first, in a sequence of its own;
// its object style carries over to the note frames, and the way back picks frames by that style.
// Snapshots are therefore taken after the template exists, or they would differ by that frame.
class InlineFrameNotesTest : public qtest::FootnoteFixture {
protected:
    void SetUp() override {
        FootnoteFixture::SetUp();
        noteStyle = b->Style(StyleKind::kObject, "注框");
        otherStyle = b->Style(StyleKind::kObject, "图框");
        story = t->Story("正文〔甲〕更多〔乙〕。");
        t->Frame(story, PMRect(72, 72, 372, 272));
    }
    // EXPECT rather than ASSERT, because a gtest ASSERT returns void and cannot stand in a
    // function that returns a value; after a failure the caller still gets whatever is in frame.
    UIDRef Template(UID style) {
        UIDRef frame;
        EXPECT_EQ(RunInSequence([&] { return MakeTemplateFrame(db, style, &frame); }), 0);
        return frame;
    }
    // The texts of the frames anchored in the story, in text order.
    std::vector<std::string> FrameTexts() { return FrameTexts(story); }
    // Goes from anchored item to its frame and on to the story inside it, so each text ends with
    // that story's own final paragraph end: "甲\r", not "甲". The parameter hides the member story.
    std::vector<std::string> FrameTexts(const UIDRef& story) {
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
    TextRange Whole() { return Whole(story); }
    // TotalLength counts every thread, so the range takes in table cells and note texts after the
    // primary text. The helpers call this inside their lambdas, so the length is the one at the
    // time of the run.
    TextRange Whole(const UIDRef& story) { return TextRange(0, t->Model(story)->TotalLength()); }
    int32 ToNotes(const UIDRef& story) {
        return RunInSequence([&] {
            return MarkedTextToFootnotesInStory(story, kInvalidUIDRef, kInvalidUIDRef, W("〔"),
                                                W("〕"), kFalse);
        });
    }
    int32 ToMarked(const UIDRef& story) {
        return RunInSequence([&] {
            // The style is passed by address, so it needs a named variable; this one is never set
            // to a style.
            const UID none;
            return FootnotesToMarkedTextInRange(t->Model(story), Whole(story), &none, W("〔"),
                                                W("〕"));
        });
    }
    int32 ToFrames(const UIDRef& story, const UIDRef& tpl) {
        return RunInSequence(
            [&] { return FootnotesToInlineFramesInRange(story, tpl, Whole(story)); });
    }
    int32 FramesToNotes(const UIDRef& story) {
        return RunInSequence(
            [&] { return InlineFramesToFootnotesInRange(story, Whole(story), &noteStyle); });
    }
    // The way back is filtered on noteStyle; otherStyle marks frames it has to pass over.
    UID noteStyle, otherStyle;
    UIDRef story;
};

TEST_F(InlineFrameNotesTest, NotesGoIntoFramesAndBackKeepingTextAndOrder) {
    const UIDRef tpl = Template(noteStyle);
    ASSERT_EQ(RunInSequence([&] {
                  // The closing kFalse, kTrue strips the markers and takes the marked text out of
                  // the story; the next test passes the opposite pair.
                  return MarkedTextToInlineFramesInStory(tpl, story, kInvalidUIDRef, kInvalidUIDRef,
                                                         W("〔"), W("〕"), kFalse, kTrue);
              }),
              0);
    // The bytes EF BF BC are U+FFFC in UTF-8, the single character that anchors a frame.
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
    // This second pass succeeds only if frames made from footnotes carry the template's style, as
    // those made from marked text do.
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
    // Finding no frame of the style still returns 0, so nothing is rolled back: the equal bytes
    // below show that nothing was changed at all.
    ASSERT_EQ(
        RunInSequence([&] { return InlineFramesToFootnotesInRange(story, Whole(), &noteStyle); }),
        0);
    EXPECT_EQ(FrameTexts().size(), 2u);
    EXPECT_TRUE(Saved() == before);
}

TEST_F(InlineFrameNotesTest, ACancelRollsBackFramesAndNotes) {
    const UIDRef tpl = Template(noteStyle);
    const std::string before = Saved();
    // The cancel comes after the first of two notes, so there is a finished frame to roll back. It
    // is used up by this run; the footnote conversion below goes through.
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

// Notes at the very start and end of a story whose threads also hold a
// table's cells: every form keeps the notes' texts, order and places, and
// the cells' text, and the way back gives the typed text again.
TEST_F(InlineFrameNotesTest, NotesAtTheStoryEdgesAndBesideATableKeepTheirPlaces) {
    const UIDRef edges = t->Story("〔首〕正文〔中〕\r\r后文〔尾〕");
    // Index 9 is the empty paragraph: 〔首〕正文〔中〕 takes 0 to 7 and the first paragraph end 8. The
    // table's character \x16 goes in ahead of the second one.
    const UIDRef table = t->Table(edges, 9, 1, 2);
    t->CellText(table, 0, 0, "格一");
    t->CellText(table, 0, 1, "格二");
    t->Frame(edges, PMRect(72, 300, 540, 700));
    // Taken after the cells are filled, since the text read back at the end includes them.
    const std::string typed = t->Text(edges);
    const UIDRef tpl = Template(noteStyle);

    ASSERT_EQ(ToNotes(edges), 0);
    EXPECT_EQ(Notes(edges), "[首]正文[中]\r\x16\r后文[尾]");
    ASSERT_EQ(ToFrames(edges, tpl), 0);
    EXPECT_EQ(FrameTexts(edges), (std::vector<std::string>{"首\r", "中\r", "尾\r"}));
    // The cells' threads follow the primary text, and no note thread is left among them.
    EXPECT_EQ(t->Text(edges), "\xEF\xBF\xBC正文\xEF\xBF\xBC\r\x16\r后文\xEF\xBF\xBC\r格一\r格二\r");
    ASSERT_EQ(FramesToNotes(edges), 0);
    EXPECT_EQ(Notes(edges), "[首]正文[中]\r\x16\r后文[尾]");
    ASSERT_EQ(ToMarked(edges), 0);
    EXPECT_EQ(t->Text(edges), typed);
}

// In a threaded story each note frame stands in the line, and the frame, that
// shows its anchor.
TEST_F(InlineFrameNotesTest, NoteFramesOfAThreadedStoryStandInTheFrameShowingTheirLine) {
    const UIDRef threaded = t->Story("第一框〔甲〕\r第二框〔乙〕");
    t->Frames(threaded, 2, 300, 130);
    ASSERT_EQ(ToNotes(threaded), 0);
    ASSERT_EQ(ToFrames(threaded, Template(noteStyle)), 0);
    EXPECT_EQ(FrameTexts(threaded), (std::vector<std::string>{"甲\r", "乙\r"}));
    InterfacePtr<IComposedLineStrand> wax(static_cast<IComposedLineStrand*>(
        t->Model(threaded)->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    // The 100 pt frames fill a 130 pt column each: one paragraph a frame.
    EXPECT_EQ(wax->GetFrameIndexOfTextIndex(3), 0);
    // An anchor is one character: 第一框 takes 0 to 2, its anchor 3, the paragraph end 4 and 第二框 5 to
    // 7, which puts the second anchor at 8.
    EXPECT_EQ(wax->GetFrameIndexOfTextIndex(8), 1);
    const ComposedLine* second = wax->GetLine(wax->FindLine(8));
    ASSERT_TRUE(second);
    ASSERT_EQ(second->inlines.size(), 1u);
    EXPECT_EQ(second->inlines[0].index, 8);
    EXPECT_DOUBLE_EQ(second->inlines[0].bounds.Height(), 100);
    // The frame stands on the baseline and rises 100 pt above it, so two such lines need at least
    // 200 pt and cannot share a 130 pt column.
    EXPECT_DOUBLE_EQ(second->inlines[0].bounds.Bottom(), second->baseline);
}

TEST_F(InlineFrameNotesTest, ACancelOfFramesToNotesRollsBack) {
    ASSERT_EQ(ToNotes(story), 0);
    // The argument is evaluated first, so the template's sequence has ended before the one in
    // ToFrames begins.
    ASSERT_EQ(ToFrames(story, Template(noteStyle)), 0);
    const std::string frames = Saved();
    services->PushProgressCancel(1);
    EXPECT_EQ(FramesToNotes(story), 1);
    EXPECT_TRUE(Saved() == frames);
    // Counts the frame already converted before the cancel too: it has to be back.
    EXPECT_EQ(FrameTexts().size(), 2u);
}

} // namespace
