// A frame keeps room at its foot for the notes of the references it shows:
// lines that no longer fit above the notes go on to the next frame, and a
// change to a note's text sets its frame again.

#include "host/command/CmdUtils.h"
#include "host/text/footnotes/Footnotes.h"
#include "host/text/footnotes/TextFootnoteOps.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextModelCmds.h"
#include "host/text/story/StoryInterfaces.h"
#include "support/TextFixture.h"

namespace {

using qtest::W;

// Built-in font at 12 pt: letters 6 pt wide, lines 14.4 pt apart; a frame 60
// wide holds ten letters a line and, 75 deep, five lines. A note is set at
// 9 pt, 11.7 pt a line, under a rule 3 pt above its first line.
class FootnoteRoomTest : public qtest::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        story = t->Story(std::string(60, 'a'));
        t->Frame(story, PMRect(0, 0, 60, 75));
        t->Frame(story, PMRect(100, 0, 160, 75));
    }
    InterfacePtr<IComposedLineStrand> Wax() {
        return InterfacePtr<IComposedLineStrand>(static_cast<IComposedLineStrand*>(
            t->Model(story)->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    }
    ErrorCode AddNote(int32 at, const std::string& text) {
        return qtest::InSequence([&] { return qhost::text::InsertFootnote(story, at, W(text)); });
    }
    // The bottom of the last line set in the first frame.
    PMReal FirstFrameBottom() {
        auto wax = Wax();
        const int32 last = wax->FindLine(wax->GetFrameTextSpan(0) - 1);
        return wax->GetLine(last)->bounds.Bottom();
    }
    UIDRef story;
};

TEST_F(FootnoteRoomTest, LinesStayAboveTheNotesOfTheirFrame) {
    EXPECT_EQ(Wax()->GetFrameTextStart(1), 50);
    // A reference in the first line, or in the fifth, which then goes on
    // with its note: either way the first frame keeps four lines.
    struct Case {
        int32 at;
        int32 frameOfNote;
    } const cases[] = {{5, 0}, {45, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        const std::string before = Saved();
        ASSERT_EQ(AddNote(c.at, "n"), kSuccess);
        auto wax = Wax();
        EXPECT_EQ(wax->GetFrameTextStart(1), 40);
        EXPECT_EQ(wax->GetFrameIndexOfTextIndex(c.at), c.frameOfNote);
        // One note line: its area reaches 14.7 pt up from the frame's foot.
        EXPECT_LE(FirstFrameBottom(), 75 - 14.7);
        EXPECT_DOUBLE_EQ(FirstFrameBottom(), 4 * 14.4);
        // Undone, the document is what it was and the frame full again.
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_TRUE(Saved() == before);
        EXPECT_EQ(Wax()->GetFrameTextStart(1), 50);
    }
}

TEST_F(FootnoteRoomTest, ALongerNoteSetsItsFrameAgain) {
    ASSERT_EQ(AddNote(5, "n"), kSuccess);
    ASSERT_EQ(Wax()->GetFrameTextStart(1), 40);
    // Twenty letters and the number: two note lines, 26.4 pt; three lines stay.
    auto model = t->Model(story);
    const int32 thread = qhost::text::FootnoteThreadAt(model, 5);
    InterfacePtr<ITextModelCmds> cmds(story, IID_ITEXTMODELCMDS);
    auto grow = cmds->InsertCmd(model->GetThread(thread).Range().start, W(std::string(19, 'n')));
    ASSERT_EQ(Process(*grow), kSuccess);
    EXPECT_EQ(Wax()->GetFrameTextStart(1), 30);
    EXPECT_LE(FirstFrameBottom(), 75 - 26.4);
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Wax()->GetFrameTextStart(1), 40);
}

// A note too deep for any frame leaves its line and the rest overset.
TEST_F(FootnoteRoomTest, ALineWhoseNoteFitsNowhereIsOverset) {
    ASSERT_EQ(AddNote(25, std::string(120, 'n')), kSuccess);
    auto wax = Wax();
    EXPECT_TRUE(wax->IsOverset());
    EXPECT_EQ(wax->GetOversetStart(), 20);
    EXPECT_EQ(wax->GetFrameTextSpan(1), 0);
}

} // namespace
