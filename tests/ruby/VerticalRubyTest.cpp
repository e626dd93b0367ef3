// Vertical ruby: the mode kept on a story, the offsets written along the
// vertical line, and the re-layout that follows the user's edits.

#include "chinese/VerticalRuby.h"
#include "RubyTestSupport.h"
#include "chinese/RubyWorkers.h"
#include "frame/observer/GlobleObserver.h"
#include "host/command/CmdUtils.h"
#include "host/command/CommandProcessor.h"
#include "host/session/ISession.h"
#include "host/text/editing/TextOps.h"
#include "host/text/story/IComposeScanner.h"
#include "host/text/story/ITextModelCmds.h"
#include "host/text/story/RubyAttributes.h"
#include "host/ui/Alerts.h"
#include "host/ui/UIDriver.h"

#include <gtest/gtest.h>

namespace {

using qtest::W;

// Applies vertical ruby modes to stories with per-character ruby and checks the offset written on
// each character. RubyStory must come first, as the offsets are derived from the length of ruby
// already there; Apply then sets a mode, Offset reads the local value and HalfRuby gives the
// expected size. Applying a mode also attaches the session's observer to the story, which Watched
// reports. Later edits of the text reach that observer, which lays out the touched paragraphs
// again.
class VerticalRubyTest : public qtest::TextFixture {
protected:
    // A story with per-character pinyin ruby, 20 pt WenQuanYi.
    UIDRef RubyStory(const char* text, int32 orientation = 1) {
        const UIDRef story = t->Story(text, orientation);
        t->ApplyAttributes(story, 0, t->Model(story)->TotalLength(),
                           {{kTextAttrFontFamilyBoss, W("WenQuanYi Micro Hei")},
                            {kTextAttrPointSizeBoss, PMReal(20)}});
        RubyOverrides none;
        auto m = t->Model(story);
        // The ruby is added after font and size are set, and with default options. A failure is
        // only noted, since this function returns a value and cannot hold an ASSERT.
        EXPECT_EQ(qtest::InSequence([&] { return AddCharRubyInStory(m, RubyOptions(), none); }),
                  kSuccess);
        return story;
    }
    int32 Apply(int32 mode, const UIDRef& story) {
        return qtest::InSequence([&] { return ApplyVerticalRubyMode(mode, UIDList(story)); });
    }
    // The local ruby offset at the index, or nullopt.
    std::optional<PMReal> Offset(const UIDRef& story, int32 index) {
        auto m = t->Model(story);
        InterfacePtr<IAttributeStrand> chars(static_cast<IAttributeStrand*>(
            m->QueryStrand(kCharAttrStrandBoss, IID_IATTRIBUTESTRAND)));
        const PMReal* v = AttrAs<PMReal>(chars->GetLocalValue(index, kTextAttrRubyOffsetBoss));
        // Zero and no value are kept apart: mode 0 writes a local 0, while a character without
        // ruby has no local offset and gives nullopt.
        return v ? std::optional<PMReal>(*v) : std::nullopt;
    }
    // Uses the same reading and measuring functions as the panel's code. The tests built on it
    // therefore check sign, position and timing of the offsets, not the measured length itself.
    PMReal HalfRuby(const UIDRef& story, int32 index) {
        auto m = t->Model(story);
        InterfacePtr<IComposeScanner> scanner(story, IID_ICOMPOSESCANNER);
        RubyRunInfo info;
        EXPECT_TRUE(ReadRubyRun(m, scanner, index, info));
        return MeasureRubyLength(info) / 2;
    }
    static bool Watched(const UIDRef& story) {
        InterfacePtr<ISubject> subject(story, IID_ISUBJECT);
        InterfacePtr<IObserver> observer(GetExecutionContextSession(), IID_IOBSERVER);
        // The attachment is looked up for the text model protocol on the story itself, the one
        // under which the observer is told of text changes.
        return subject->IsAttached(observer, IID_ITEXTMODEL);
    }
};

TEST_F(VerticalRubyTest, EachModeMovesTheRubyByHalfItsOwnLength) {
    const UIDRef story = RubyStory("中文");
    const PMReal half = HalfRuby(story, 0);
    EXPECT_GT(half, 5) << "zhōng at 10 pt is wider than 10 points";
    const struct {
        int32 mode;
        PMReal sign;
    } cases[] = {{1, 1}, {2, -1}, {0, 0}};
    // The modes run one after another on the same story, so each must replace the offset and not
    // add to it: mode 2 after mode 1 has to give minus half, not 0.
    for (const auto& c : cases) {
        ASSERT_EQ(Apply(c.mode, story), kSuccess);
        // Stops here if the value is absent, because the next line dereferences the optional. Mode
        // 0 must also leave a value, namely 0.
        ASSERT_TRUE(Offset(story, 0)) << c.mode;
        EXPECT_NEAR(*Offset(story, 0), c.sign * half, 1e-9) << c.mode;
        EXPECT_NEAR(*Offset(story, 1), c.sign * HalfRuby(story, 1), 1e-9) << c.mode;
        EXPECT_FALSE(Offset(story, 2)) << "the paragraph end has no ruby";
        InterfacePtr<IVRubyData> data(story, IID_IVRUBYDATA);
        EXPECT_EQ(data->IsMode2(), c.mode == 2);
    }
}

TEST_F(VerticalRubyTest, MissingSizeAndScaleMeasureAsTheComposerDraws) {
    const UIDRef story = RubyStory("中");
    InterfacePtr<IComposeScanner> scanner(story, IID_ICOMPOSESCANNER);
    RubyRunInfo info;
    ASSERT_TRUE(ReadRubyRun(t->Model(story), scanner, 0, info));
    // The story is set at 20 points, and without a ruby size of its own the ruby takes half of
    // that, 10.
    EXPECT_EQ(info.pointSize, 10) << "automatic: half the character's size";
    EXPECT_EQ(info.xScale, 1);
    EXPECT_EQ(info.yScale, 1);
    EXPECT_FALSE(ReadRubyRun(t->Model(story), scanner, 1, info)) << "no ruby on the return";
}

TEST_F(VerticalRubyTest, ModeZeroPutsTheStylesOwnOffsetBack) {
    const UIDRef story = RubyStory("中文");
    const UID style = t->CharStyle("Ruby up");
    t->Layout().StyleValue(style, kTextAttrRubyOffsetBoss.Get(), 3);
    // Only 文 at index 1 has the style with offset 3; 中 stays without it for comparison.
    t->ApplyCharStyle(story, 1, 2, style);
    ASSERT_EQ(Apply(1, story), kSuccess);
    // Mode 1 has overwritten both local offsets by now. Mode 0 therefore has to look the value up
    // in the style again: 3 for 文, and 0 for 中, whose style names none.
    ASSERT_EQ(Apply(0, story), kSuccess);
    EXPECT_EQ(Offset(story, 0), PMReal(0));
    EXPECT_EQ(Offset(story, 1), PMReal(3));
}

TEST_F(VerticalRubyTest, AHorizontalStoryKeepsItsModeAndNothingElse) {
    const UIDRef story = RubyStory("中文", 0);
    // The mode is stored although no offset is written, so the setting is not lost on a story that
    // runs horizontally.
    ASSERT_EQ(Apply(2, story), kSuccess);
    EXPECT_FALSE(Offset(story, 0));
    InterfacePtr<IVRubyData> data(story, IID_IVRUBYDATA);
    EXPECT_TRUE(data->IsMode2());
}

TEST_F(VerticalRubyTest, TheModeIsSavedWithTheStory) {
    const UIDRef story = RubyStory("中文");
    ASSERT_EQ(Apply(2, story), kSuccess);
    const std::string saved = Saved();
    EXPECT_EQ(RoundTrip(), saved);
}

TEST_F(VerticalRubyTest, ACancelLeavesTheDocumentByteIdentical) {
    const UIDRef a = RubyStory("中文");
    const UIDRef b = RubyStory("汉字");
    const std::string before = Saved();
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    // Queued before the call, with two stories in the list, so that the cancel comes while there
    // is work for the worker to do.
    ui->PushProgressCancel(1);
    UIDList both(a);
    both.Append(b.GetUID());
    ICommandSequence* seq = CmdUtils::BeginAbortableCmdSeq();
    // The worker only reports kFailure; taking back its changes is up to the caller. The mark is
    // set before it runs, so rolling back to it covers all the worker did until the cancel.
    SequenceMark mark = CmdUtils::SetSequenceMark(seq);
    EXPECT_EQ(ApplyVerticalRubyMode(1, both), kFailure);
    EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
    CmdUtils::RollBackCommandSequence(seq, mark);
    EXPECT_TRUE(Saved() == before);
}

// After the panel, an edit lays out again only the paragraphs it touched,
// inside the edit's own undo step.
TEST_F(VerticalRubyTest, AnEditRelaysOutItsParagraphsInsideItsOwnStep) {
    const UIDRef story = RubyStory("中文\r汉字");
    ASSERT_EQ(Apply(1, story), kSuccess);
    EXPECT_TRUE(Watched(story));
    // Offsets put out of place behind the observer's back, in both paragraphs.
    DetachGlobalObserverFromStory(story);
    // 99 is far from any real half length here and serves as a marker: where it is still found, no
    // new layout took place. With the observer attached, this change could itself set off a layout
    // and wipe the marker out.
    t->ApplyAttributes(story, 0, 5, {{kTextAttrRubyOffsetBoss, PMReal(99)}});
    AttachGlobalObserverToStory(story);

    // A reference, so its size follows the processor's list, while the count on the next line is a
    // copy from before the edit.
    const auto& steps = app->Processor().UndoSteps(db);
    const size_t stepsBefore = steps.size();
    InterfacePtr<ITextModelCmds> cmds(story, IID_ITEXTMODELCMDS);
    // 好 goes between 汉 and 字, so 字 moves from 4 to 5. That is why the offsets are checked at 3 and
    // 5.
    auto insert = cmds->InsertCmd(4, W("好"));
    ASSERT_EQ(CmdUtils::ProcessCommand(insert.get()), kSuccess);
    EXPECT_EQ(steps.size(), stepsBefore + 1) << "no step of its own";
    EXPECT_EQ(Offset(story, 0), PMReal(99)) << "the first paragraph is not touched";
    EXPECT_NEAR(*Offset(story, 3), HalfRuby(story, 3), 1e-9);
    EXPECT_NEAR(*Offset(story, 5), HalfRuby(story, 5), 1e-9);
    EXPECT_TRUE(Watched(story));

    // The new offsets were written inside the step of the insertion. Undo must bring back the
    // marker along with the text; a separate step would leave one of the two behind.
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(t->Text(story), "中文\r汉字\r");
    EXPECT_EQ(Offset(story, 3), PMReal(99)) << "one undo takes the edit and its layout back";
}

// Pasting and inserting a footnote are edits of the story's text like typing:
// the paragraph they touched is laid out again, the other one is not.
TEST_F(VerticalRubyTest, PastingAndInsertingFootnotesRelayOutTheirParagraph) {
    for (bool paste : {true, false}) {
        SCOPED_TRACE(paste ? "paste" : "footnote");
        const UIDRef story = RubyStory("中文\r汉字");
        ASSERT_EQ(Apply(1, story), kSuccess);
        DetachGlobalObserverFromStory(story);
        // The marker again covers both paragraphs, 0 to 5, so one check can show the first left
        // alone and the other the second laid out.
        t->ApplyAttributes(story, 0, 5, {{kTextAttrRubyOffsetBoss, PMReal(99)}});
        AttachGlobalObserverToStory(story);
        auto m = t->Model(story);
        if (paste) {
            qhost::text::TextClipping clip;
            // Copies 汉 and pastes it behind itself at 4. The character at 3 keeps its place in
            // both cases, so the same index serves for the paste and the footnote.
            ASSERT_EQ(qhost::text::CopyText(m, TextRange(3, 4), clip), kSuccess);
            ASSERT_EQ(qhost::text::PasteText(m, 4, clip), kSuccess);
        } else {
            ASSERT_EQ(qhost::text::InsertFootnote(story, 4, W("注")), kSuccess);
        }
        EXPECT_EQ(Offset(story, 0), PMReal(99)) << "the first paragraph is not touched";
        EXPECT_NEAR(*Offset(story, 3), HalfRuby(story, 3), 1e-9);
    }
}

TEST_F(VerticalRubyTest, LeavingTheDocumentDetachesEveryWatchedStory) {
    const UIDRef story = RubyStory("中文");
    // Mode 0 moves no ruby, yet the story must be watched, or the detaching checked below would
    // prove nothing.
    ASSERT_EQ(Apply(0, story), kSuccess);
    EXPECT_TRUE(Watched(story)) << "the panel watches what it laid out, mode 0 too";
    app->NewDocument("other");
    EXPECT_FALSE(Watched(story));
}

// A story that cannot be laid out again is reported, not passed over.
TEST_F(VerticalRubyTest, ARelayoutThatFailsIsReported) {
    // A rectangle has a subject that can send messages but no text to lay out, which forces the
    // failure.
    const UIDRef notAStory = b->Rect(PMRect(0, 0, 10, 10));
    InterfacePtr<IObserver> observer(GetExecutionContextSession(), IID_IOBSERVER);
    InterfacePtr<ISubject> subject(notAStory, IID_ISUBJECT);
    ASSERT_TRUE(subject);
    // The command is never processed. It only carries the range 0 to 1 to the observer, which is
    // called directly as if that text had just changed.
    TextModelCommand edit(PMString("Edit", PMString::kDontTranslateDuringCall), kTextChangedMessage,
                          TextRange(0, 1), [] { return kSuccess; });
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    const size_t alerts = ui->Record().size();
    observer->Update(kTextChangedMessage, subject, IID_ITEXTMODEL, &edit);
    // Counted from the alerts already there, and fatal, since the next line reads the last entry
    // and needs one to exist.
    ASSERT_EQ(ui->Record().size(), alerts + 1);
    EXPECT_NE(ui->Record().back().message.find("could not be laid out"), std::string::npos);
    // A story laid out with success stays watched, as after the edit above. A failed one must not
    // end up attached.
    EXPECT_FALSE(subject->IsAttached(observer, IID_ITEXTMODEL));
}

} // namespace
