// Sequences, marks, roll-back, undo and redo on small persistent test objects.

#include "TestObjects.h"

#include "host/command/CmdUtils.h"
#include "host/command/CommandProcessor.h"
#include "host/object/IDataBase.h"

namespace {

using namespace qtest;
using CommandSequenceTest = DocumentTest;

// Runs commands and sequences on small counter objects and compares the document before and after.
// Changes made between a Begin call and EndCommandSequence become one undo step; a mark taken in
// between lets RollBackCommandSequence return to that point even after the end, while
// AbortCommandSequence drops a sequence that is still open. Saved() gives the whole document as
// text, so one comparison covers created, changed and deleted objects. NewCounter leaves an undo
// step of its own, so step counts are taken after the counters are made.
TEST_F(CommandSequenceTest, CommitLeavesOneNamedStepEvenWhenEmpty) {
    ICommandSequence* seq = CmdUtils::BeginAbortableCmdSeq();
    seq->SetName("Nothing");
    EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(Processor().UndoSteps(db).back().name, PMString("Nothing"));
    // Undoing and redoing an empty step changes nothing and keeps it.
    const std::string before = Saved();
    EXPECT_EQ(Processor().Undo(db), kSuccess);
    EXPECT_EQ(Processor().Redo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(UndoCount(), 1u);
}

TEST_F(CommandSequenceTest, RollBackAfterEndRestoresCreatedChangedAndDeleted) {
    UID kept = NewCounter(5), doomed = NewCounter(1);
    const std::string before = Saved();
    const auto stepsBefore = UndoCount();

    IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
    // The mark comes before any change, so rolling back to it empties the step, and an emptied
    // step leaves the history: UndoCount returns to stepsBefore.
    SequenceMark mark = CmdUtils::SetSequenceMark(seq);
    seq->SetName("Fails");
    UID fresh = db->NewUID(kCounterBoss);
    Counter(fresh)->Set(9);
    Counter(kept)->Set(6);
    // Changed twice, so the roll-back must reach 5, the value at the mark, and not 6, the value
    // before the last change.
    Counter(kept)->Set(7);
    EXPECT_EQ(db->DeleteUID(doomed), kSuccess);
    EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
    // The sequence has ended and its step is in the history, yet seq and mark can still be used to
    // take it back.
    CmdUtils::RollBackCommandSequence(seq, mark);

    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(UndoCount(), stepsBefore);
}

TEST_F(CommandSequenceTest, RollBackToALaterMarkKeepsWhatCameBefore) {
    UID a = NewCounter(0);
    IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
    seq->SetName("Partly kept");
    Counter(a)->Set(1);
    // Splits the step: Set(1) lies before the mark and stays, Set(2) and the new object lie after
    // it and go. Undo then leads from 1 to 0, and redo back to 1, not to 2.
    SequenceMark mark = CmdUtils::SetSequenceMark(seq);
    Counter(a)->Set(2);
    UID late = db->NewUID(kCounterBoss);
    EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
    CmdUtils::RollBackCommandSequence(seq, mark);

    EXPECT_EQ(Counter(a)->Get(), 1);
    EXPECT_FALSE(db->IsValidUID(late));
    // The step shrinks to what stayed: undo goes back to before the sequence.
    ASSERT_EQ(Processor().UndoSteps(db).back().name, PMString("Partly kept"));
    ASSERT_EQ(Processor().Undo(db), kSuccess);
    EXPECT_EQ(Counter(a)->Get(), 0);
    ASSERT_EQ(Processor().Redo(db), kSuccess);
    EXPECT_EQ(Counter(a)->Get(), 1);
    EXPECT_FALSE(db->IsValidUID(late));
}

TEST_F(CommandSequenceTest, NestedSequencesRollBackTogetherAndUndoRedoWork) {
    UID a = NewCounter();
    const std::string before = Saved();
    IAbortableCmdSeq* outer = CmdUtils::BeginAbortableCmdSeq();
    SequenceMark mark = CmdUtils::SetSequenceMark(outer);
    Counter(a)->Set(1);
    // The inner sequence ends first, but its changes still belong to outer, so rolling outer back
    // must also take away the 2 and the new object.
    ICommandSequence* inner = CmdUtils::BeginCommandSequence();
    Counter(a)->Set(2);
    db->NewUID(kCounterBoss);
    EXPECT_EQ(CmdUtils::EndCommandSequence(inner), kSuccess);
    EXPECT_EQ(CmdUtils::EndCommandSequence(outer), kSuccess);
    CmdUtils::RollBackCommandSequence(outer, mark);
    EXPECT_EQ(Saved(), before);

    // Works on from the state the roll-back left, to show that the history is still in order after
    // it.
    ICommandSequence* step = CmdUtils::BeginCommandSequence();
    step->SetName("Set");
    Counter(a)->Set(42);
    EXPECT_EQ(CmdUtils::EndCommandSequence(step), kSuccess);
    const std::string after = Saved();
    ASSERT_EQ(Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
    ASSERT_EQ(Processor().Redo(db), kSuccess);
    EXPECT_EQ(Saved(), after);
}

TEST_F(CommandSequenceTest, EndedInnerSequenceRollsBackAloneInsideItsParent) {
    UID a = NewCounter(0), b = NewCounter(0);
    ICommandSequence* outer = CmdUtils::BeginCommandSequence();
    Counter(a)->Set(1);
    IAbortableCmdSeq* inner = CmdUtils::BeginAbortableCmdSeq();
    SequenceMark mark = CmdUtils::SetSequenceMark(inner);
    // a is 1 from the outer sequence when the inner one sets it to 2, so rolling the inner one
    // back must give 1 and not the 0 from before outer. b was untouched by outer and returns to 0.
    Counter(b)->Set(1);
    Counter(a)->Set(2);
    EXPECT_EQ(CmdUtils::EndCommandSequence(inner), kSuccess);
    CmdUtils::RollBackCommandSequence(inner, mark);
    EXPECT_EQ(Counter(a)->Get(), 1);
    EXPECT_EQ(Counter(b)->Get(), 0);
    EXPECT_EQ(CmdUtils::EndCommandSequence(outer), kSuccess);
    // The outer step still knows a as it was before Set(1), although the inner roll-back restored
    // a in between.
    ASSERT_EQ(Processor().Undo(db), kSuccess);
    EXPECT_EQ(Counter(a)->Get(), 0);
}

TEST_F(CommandSequenceTest, EndingAnOuterSequenceEndsTheOnesInsideIt) {
    ICommandSequence* outer = CmdUtils::BeginCommandSequence();
    outer->SetName("Outer");
    ICommandSequence* inner = CmdUtils::BeginCommandSequence();
    EXPECT_EQ(Processor().Depth(), 2);
    // Depth counts the open sequences. Ending outer closes inner too, so it falls from 2 to 0 in
    // one call.
    EXPECT_EQ(CmdUtils::EndCommandSequence(outer), kSuccess);
    EXPECT_FALSE(inner->IsOpen());
    EXPECT_EQ(Processor().Depth(), 0);
    // A late end of the inner sequence fails, so the last step is still the one named by outer.
    EXPECT_EQ(CmdUtils::EndCommandSequence(inner), kFailure);
    EXPECT_EQ(Processor().UndoSteps(db).back().name, PMString("Outer"));
}

TEST_F(CommandSequenceTest, EachObjectIsImagedOncePerSequence) {
    UID a = NewCounter(0), b = NewCounter(0);
    ICommandSequence* seq = CmdUtils::BeginCommandSequence();
    seq->SetName("Many commands");
    // Odd values go to a and even ones to b, so a ends at 49 and b at 50. Only the first change to
    // each object needs an image of it from before the sequence, which makes two images for fifty
    // commands, while every successful command leaves its own notice.
    for (int32 i = 1; i <= 50; ++i) {
        SetCounterCmd set(UIDRef(db, i % 2 ? a : b), i);
        ASSERT_EQ(CmdUtils::ProcessCommand(&set), kSuccess);
    }
    // A failing command in the middle undoes itself alone.
    SetCounterCmd broken(UIDRef(db, a), 1000, true);
    EXPECT_EQ(CmdUtils::ProcessCommand(&broken), kFailure);
    EXPECT_EQ(Counter(a)->Get(), 49);
    EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);

    const auto& step = Processor().UndoSteps(db).back();
    EXPECT_EQ(step.before.size(), 2u);
    EXPECT_EQ(step.notices.size(), 50u);
    ASSERT_EQ(Processor().Undo(db), kSuccess);
    EXPECT_EQ(Counter(a)->Get(), 0);
    EXPECT_EQ(Counter(b)->Get(), 0);
}

// A nested sequence rolled back after every command (as a document observer's
// check does) must not make later commands image the same objects again.
TEST_F(CommandSequenceTest, NestedRolledBackSequencesKeepNoImagesOfTheirParent) {
    UID a = NewCounter(0), b = NewCounter(0);
    const std::string before = Saved();
    // Taken after the counters are made, so that images kept for their own undo steps do not
    // count.
    const std::size_t held = Processor().ImagesHeld();
    ICommandSequence* seq = CmdUtils::BeginCommandSequence();
    seq->SetName("Many with checks");
    for (int32 i = 1; i <= 20; ++i) {
        SetCounterCmd set(UIDRef(db, a), i);
        ASSERT_EQ(CmdUtils::ProcessCommand(&set), kSuccess);
        IAbortableCmdSeq* check = CmdUtils::BeginAbortableCmdSeq();
        // The parent already has an image of a from its first command but none of b. The abort
        // must return a to i, not to 0, and leave no image of b with the parent.
        Counter(a)->Set(-i);
        Counter(b)->Set(-i);
        CmdUtils::AbortCommandSequence(check);
        ASSERT_EQ(Counter(a)->Get(), i);
        ASSERT_EQ(Counter(b)->Get(), 0);
    }
    EXPECT_EQ(Processor().ImagesHeld() - held, 1u); // a, from before the first command
    EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
    ASSERT_EQ(Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
}

// Within one sequence an object is imaged again only while a mark its caller
// still holds lies between; a mark let go restores nothing and costs nothing.
TEST_F(CommandSequenceTest, OnlyAHeldMarkMakesAnObjectImagedAgain) {
    // Without a held mark the three Set calls share one image, taken before Set(1). With one,
    // Set(2) is the first change after the mark and needs a second image, holding 1; Set(3) lies
    // on the same side of the mark and needs none.
    struct Case {
        bool holdMark;
        uint64 images;
    } cases[] = {{false, 1}, {true, 2}};
    for (const auto& c : cases) {
        UID a = NewCounter(0);
        const uint64 taken = Processor().ImagesTaken();
        IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
        Counter(a)->Set(1);
        SequenceMark mark = CmdUtils::SetSequenceMark(seq);
        if (!c.holdMark) mark.reset();
        Counter(a)->Set(2);
        Counter(a)->Set(3);
        EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
        EXPECT_EQ(Processor().ImagesTaken() - taken, c.images) << c.holdMark;
        if (c.holdMark) {
            CmdUtils::RollBackCommandSequence(seq, mark);
            EXPECT_EQ(Counter(a)->Get(), 1);
        }
        // Undo ends at 0 in both cases, also where the roll-back has already cut the step down to
        // Set(1).
        ASSERT_EQ(Processor().Undo(db), kSuccess);
        EXPECT_EQ(Counter(a)->Get(), 0) << c.holdMark;
    }
}

TEST_F(CommandSequenceTest, ClearingTheHistoryDropsTheEndedSequencesImages) {
    UID a = NewCounter(0);
    for (int32 i = 1; i <= 3; ++i) {
        ICommandSequence* seq = CmdUtils::BeginCommandSequence();
        Counter(a)->Set(i);
        EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
    }
    EXPECT_GT(Processor().ImagesHeld(), 0u);
    // Dropping the history frees the images but must not touch the document: a keeps its last
    // value, 3.
    Processor().ClearHistory(db);
    EXPECT_EQ(Processor().ImagesHeld(), 0u);
    EXPECT_FALSE(Processor().CanUndo(db));
    EXPECT_EQ(Counter(a)->Get(), 3);
}

TEST_F(CommandSequenceTest, FailingCommandLeavesNothingBehind) {
    UID a = NewCounter();
    const std::string before = Saved();
    const auto steps = UndoCount();
    // Changes one object and creates another before it fails, so ProcessCommand has to take both
    // back and add no step.
    FunctionCommand cmd("Broken", {}, [&] {
        Counter(a)->Set(3);
        db->NewUID(kCounterBoss);
        return kFailure;
    });
    EXPECT_EQ(CmdUtils::ProcessCommand(&cmd), kFailure);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(UndoCount(), steps);
}

TEST_F(CommandSequenceTest, FailingCommandThatLeftASequenceOpenIsUndoneWhole) {
    UID a = NewCounter(0);
    const std::string before = Saved();
    const auto steps = UndoCount();
    FunctionCommand cmd("Leaves one open", {}, [&] {
        Counter(a)->Set(1);
        CmdUtils::BeginCommandSequence(); // never ended
        Counter(a)->Set(2);
        db->NewUID(kCounterBoss);
        return kFailure;
    });
    // The command's own changes must go along with those of the sequence it left open: restoring
    // only the innermost level would leave a at 1. A depth of 0 shows that the stray sequence was
    // closed as well.
    EXPECT_EQ(CmdUtils::ProcessCommand(&cmd), kFailure);
    EXPECT_EQ(Processor().Depth(), 0);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(UndoCount(), steps);
}

TEST_F(CommandSequenceTest, CommandOutsideASequenceIsAStepOfItsOwn) {
    UID a = NewCounter(0);
    SetCounterCmd set(UIDRef(db, a), 8);
    ASSERT_EQ(CmdUtils::ProcessCommand(&set), kSuccess);
    // With no sequence around it, the step carries the command's own name.
    EXPECT_EQ(Processor().UndoSteps(db).back().name, PMString("Set Counter"));
    EXPECT_EQ(Processor().Depth(), 0);
}

TEST_F(CommandSequenceTest, AbortLeavesNoStepAndKeepsRedo) {
    UID a = NewCounter(0);
    ICommandSequence* set = CmdUtils::BeginCommandSequence();
    Counter(a)->Set(1);
    EXPECT_EQ(CmdUtils::EndCommandSequence(set), kSuccess);
    // Puts Set(1) on the redo side, so the test can tell whether the aborted sequence disturbs it.
    ASSERT_EQ(Processor().Undo(db), kSuccess);
    const auto steps = UndoCount();

    IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
    Counter(a)->Set(5);
    // Aborting returns a to 0, the very state that the waiting redo starts from, so that redo can
    // still lead to 1.
    CmdUtils::AbortCommandSequence(seq);
    EXPECT_EQ(Counter(a)->Get(), 0);
    EXPECT_EQ(UndoCount(), steps);
    ASSERT_TRUE(Processor().CanRedo(db));
    ASSERT_EQ(Processor().Redo(db), kSuccess);
    EXPECT_EQ(Counter(a)->Get(), 1);
}

TEST_F(CommandSequenceTest, UndoAndRedoAreRefusedInsideASequence) {
    NewCounter(1);
    ICommandSequence* seq = CmdUtils::BeginCommandSequence();
    // The refusal has its own code: kCommandNotAllowed while a sequence is open, kFailure once
    // nothing is left to undo.
    EXPECT_EQ(Processor().Undo(db), kCommandNotAllowed);
    EXPECT_EQ(Processor().Redo(db), kCommandNotAllowed);
    EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
    // Two steps exist, the making of the counter and the empty sequence, so two undos succeed and
    // a third fails.
    EXPECT_EQ(Processor().Undo(db), kSuccess);
    EXPECT_EQ(Processor().Undo(db), kSuccess);
    EXPECT_EQ(Processor().Undo(db), kFailure); // nothing left
}

TEST_F(CommandSequenceTest, StaleOrForeignMarksAndSequencesAreIgnored) {
    UID a = NewCounter(3);
    EXPECT_EQ(CmdUtils::SetSequenceMark(nullptr), nullptr);
    EXPECT_EQ(CmdUtils::EndCommandSequence(nullptr), kFailure);
    IAbortableCmdSeq* one = CmdUtils::BeginAbortableCmdSeq();
    SequenceMark mark = CmdUtils::SetSequenceMark(one);
    EXPECT_EQ(CmdUtils::EndCommandSequence(one), kSuccess);
    IAbortableCmdSeq* two = CmdUtils::BeginAbortableCmdSeq();
    Counter(a)->Set(4);
    EXPECT_EQ(CmdUtils::EndCommandSequence(two), kSuccess);
    CmdUtils::RollBackCommandSequence(two, mark); // the mark belongs to another sequence
    // A null mark, which is also what SetSequenceMark(nullptr) returns, makes the roll-back do
    // nothing, so a stays at 4.
    CmdUtils::RollBackCommandSequence(two, nullptr);
    EXPECT_EQ(Counter(a)->Get(), 4);
}

} // namespace
