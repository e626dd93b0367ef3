// Writes outside any sequence: a plug-in's own data becomes an implicit undo
// step; host data written so is a host error (asserted in debug builds).

#include "TestObjects.h"

#include <tuple>

namespace {

using namespace qtest;
using ImplicitWriteTest = DocumentTest;

TEST_F(ImplicitWriteTest, PlugInDataWrittenDirectlyIsAnUndoableStep) {
    UID a = NewCounter(1);
    const auto steps = UndoCount();
    Counter(a)->Set(2);
    Counter(a)->Set(3);
    EXPECT_EQ(Processor().HostWritesOutsideSequence(), 0u);
    // The step closes when the next sequence begins (or on undo or save).
    ICommandSequence* next = CmdUtils::BeginCommandSequence();
    EXPECT_EQ(CmdUtils::EndCommandSequence(next), kSuccess);
    ASSERT_EQ(UndoCount(), steps + 2);
    EXPECT_EQ(Processor().UndoSteps(db)[steps].name, PMString("Change"));
    ASSERT_EQ(Processor().Undo(db), kSuccess); // the empty sequence
    ASSERT_EQ(Processor().Undo(db), kSuccess); // the direct writes, as one step
    EXPECT_EQ(Counter(a)->Get(), 1);
}

TEST_F(ImplicitWriteTest, UndoClosesThePendingImplicitStepFirst) {
    UID a = NewCounter(1);
    Counter(a)->Set(2);
    ASSERT_EQ(Processor().Undo(db), kSuccess);
    EXPECT_EQ(Counter(a)->Get(), 1);
    ASSERT_EQ(Processor().Redo(db), kSuccess);
    EXPECT_EQ(Counter(a)->Get(), 2);
}

#ifdef NDEBUG
TEST_F(ImplicitWriteTest, HostDataWrittenOutsideASequenceIsCountedAndKept) {
    UID a = NewCounter(1);
    InterfacePtr<ICounter> host(db, a, IID_IHOSTCOUNTER);
    host->Set(5);
    EXPECT_EQ(Processor().HostWritesOutsideSequence(), 1u);
    db->NewUID(kCounterBoss);
    EXPECT_EQ(Processor().HostWritesOutsideSequence(), 2u);
    // Still recorded, so the change is not lost to undo.
    ASSERT_EQ(Processor().Undo(db), kSuccess);
    EXPECT_EQ(host->Get(), 0);
}
#else
using ImplicitWriteDeathTest = DocumentTest;
TEST_F(ImplicitWriteDeathTest, HostDataWrittenOutsideASequenceAsserts) {
    UID a = NewCounter(1);
    InterfacePtr<ICounter> host(db, a, IID_IHOSTCOUNTER);
    EXPECT_DEATH(host->Set(5), "outside any command sequence");
    EXPECT_DEATH(db->NewUID(kCounterBoss), "outside any command sequence");
    EXPECT_DEATH(std::ignore = db->DeleteUID(a), "outside any command sequence");
}
#endif

TEST_F(ImplicitWriteTest, HostDataInsideASequenceIsFine) {
    UID a = NewCounter(1);
    ICommandSequence* seq = CmdUtils::BeginCommandSequence();
    InterfacePtr<ICounter>(db, a, IID_IHOSTCOUNTER)->Set(5);
    EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
    EXPECT_EQ(Processor().HostWritesOutsideSequence(), 0u);
}

} // namespace
