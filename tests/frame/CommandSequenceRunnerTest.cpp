// The runner's contract: a worker's result decides whether its changes stay as
// one named step or vanish without a trace.

#include "frame/CommandSequenceRunner.h"
#include "host/command/CmdUtils.h"
#include "host/io/DocumentFile.h"
#include "host/model/LayoutInterfaces.h"
#include "host/object/IPMStream.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "support/HostFixture.h"

namespace {

// Runs workers that create, change and delete counter objects in a new document, then compares the
// serialized database and the list of undo steps with copies taken beforehand. The fixture defines
// the counter class and puts two counters in the document before a test begins, one to be changed
// and one to be deleted. Result zero must leave one step under the given name, and any other
// result must leave neither a change nor a step. Nested runs are checked against the same rule.
constexpr PMIID IID_ITESTCOUNTER = 0x7F0101;
constexpr ImplementationID kTestCounterImpl = 0x7F0101;
constexpr ClassID kTestCounterBoss = 0x7F0101;

class ITestCounter : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITESTCOUNTER;
    int32 value = 0;
    void Set(int32 v) {
        // Announces the change while the old value is still in place. Assigning first would let
        // the new value be recorded as the state to go back to.
        PreDirty();
        value = v;
    }
    // One transfer call serves both reading and writing. It also puts the value into Saved(), so a
    // changed counter shows up when two saved texts are compared.
    void ReadWrite(IPMStream* s, ImplementationID) override { s->XferInt32(value); }
};

class CommandSequenceRunnerTest : public qtest::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // The order matters: the implementation is registered first, then the class that refers to
        // it is defined, and only then can objects of that class be created.
        EXPECT_EQ(app->Model().implementations.Register(
                      0x7F0000, qhost::MakeRecord<ITestCounter>(kTestCounterImpl, true)),
                  kSuccess);
        EXPECT_EQ(
            app->Model().classes.Define(
                {kTestCounterBoss, {}, "kTestCounterBoss", {{IID_ITESTCOUNTER, kTestCounterImpl}}}),
            kSuccess);
        db = app->NewDocument("runner")->GetDocDataBase();
        // Two objects that the workers change and delete.
        ICommandSequence* setup = CmdUtils::BeginCommandSequence();
        // The setup has a sequence of its own that ends before the test body starts, so the tests
        // compare step counts with a starting value instead of assuming zero.
        kept = db->NewUID(kTestCounterBoss);
        doomed = db->NewUID(kTestCounterBoss);
        // Differs from every value the workers write, so an incomplete roll-back can't pass
        // unnoticed.
        Counter(kept)->Set(5);
        EXPECT_EQ(CmdUtils::EndCommandSequence(setup), kSuccess);
    }
    std::string Saved() const { return qhost::SerializeDataBase(*db, "document"); }
    InterfacePtr<ITestCounter> Counter(UID uid) const {
        return InterfacePtr<ITestCounter>(db, uid, UseDefaultIID);
    }
    // Returns a reference to the live list. Tests therefore keep its size, not the reference, when
    // they need the state before a run.
    const std::vector<CommandProcessor::Step>& Steps() const {
        return app->Processor().UndoSteps(db);
    }
    // Creates, changes and deletes objects, then returns `result`.
    SequenceHandler Worker(int32 result) {
        // `result` is captured by value because the handler runs after Worker() has returned. The
        // handler expects `doomed` to exist, so it can run again only if its earlier run was
        // undone.
        return [this, result] {
            UID fresh = db->NewUID(kTestCounterBoss);
            Counter(fresh)->Set(9);
            Counter(kept)->Set(6);
            // A second change to the same object in one step: undo must go back to 5, the value
            // before the first change, and not to 6.
            Counter(kept)->Set(7);
            EXPECT_EQ(db->DeleteUID(doomed), kSuccess);
            return result;
        };
    }

    IDataBase* db = nullptr;
    UID kept, doomed;
};

TEST_F(CommandSequenceRunnerTest, SuccessLeavesOneNamedStepEvenWithoutChanges) {
    const auto stepsBefore = Steps().size();
    const std::string before = Saved();
    RunInAbortableSequence([] { return 0; }, "Nothing");
    ASSERT_EQ(Steps().size(), stepsBefore + 1);
    EXPECT_EQ(Steps().back().name, PMString("Nothing"));
    EXPECT_EQ(Saved(), before);
    EXPECT_FALSE(app->Processor().InSequence());
}

TEST_F(CommandSequenceRunnerTest, SuccessKeepsChangesAsOneUndoableStep) {
    const auto stepsBefore = Steps().size();
    const std::string before = Saved();
    RunInAbortableSequence(Worker(0), "Link TextFrames");
    ASSERT_EQ(Steps().size(), stepsBefore + 1);
    EXPECT_EQ(Steps().back().name, PMString("Link TextFrames"));
    EXPECT_EQ(Counter(kept)->value, 7);
    EXPECT_FALSE(db->IsValidUID(doomed));
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
}

TEST_F(CommandSequenceRunnerTest, AnyNonZeroResultLeavesTheDocumentExactlyAsBefore) {
    // The last value is the smallest int32. It is written as a subtraction because 2147483648
    // doesn't fit a 32-bit int literal. The loop can reuse one document because each failed run
    // brings `doomed` back.
    for (int32 result : {1, 2, -1, -2147483647 - 1}) {
        SCOPED_TRACE(result);
        const auto stepsBefore = Steps().size();
        const std::string before = Saved();
        RunInAbortableSequence(Worker(result), "Fails");
        EXPECT_EQ(Saved(), before);
        EXPECT_EQ(Steps().size(), stepsBefore); // no step with changes remains
        EXPECT_TRUE(db->IsValidUID(doomed));
        EXPECT_FALSE(app->Processor().InSequence());
    }
}

TEST_F(CommandSequenceRunnerTest, NestedRunsRollBackTogether) {
    const std::string before = Saved();
    const auto stepsBefore = Steps().size();
    const auto objectsBefore = db->Count();
    // The inner run succeeds, the outer worker then fails: both are undone.
    RunInAbortableSequence(
        [&] {
            Counter(kept)->Set(1);
            RunInAbortableSequence(Worker(0), "Inner");
            // The counter goes 5, 1, 6, 7, 8 here, and the outer failure must bring it back to 5.
            Counter(kept)->Set(8);
            return 1;
        },
        "Outer");
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(Steps().size(), stepsBefore);

    // The inner run fails, the outer one succeeds: only the inner changes go.
    RunInAbortableSequence(
        [&] {
            Counter(kept)->Set(3);
            RunInAbortableSequence(Worker(1), "Inner");
            // The inner roll-back returns to the value at the start of the inner run, 3, and not
            // to the 5 from before the outer run.
            EXPECT_EQ(Counter(kept)->value, 3);
            EXPECT_TRUE(db->IsValidUID(doomed));
            return 0;
        },
        "Outer");
    ASSERT_EQ(Steps().size(), stepsBefore + 1);
    EXPECT_EQ(Steps().back().name, PMString("Outer"));
    EXPECT_EQ(Counter(kept)->value, 3);
    EXPECT_EQ(db->Count(), objectsBefore); // the inner worker's new object is gone
}

TEST_F(CommandSequenceRunnerTest, IdentityTransformVariantFollowsTheSameContract) {
    const std::string before = Saved();
    const auto stepsBefore = Steps().size();
    // The failing run has to come first: after the successful one `doomed` is gone and the worker
    // couldn't delete it again.
    RunInAbortableSequenceAfterIdentityTransform(Worker(1), "splittextandtable");
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(Steps().size(), stepsBefore);

    RunInAbortableSequenceAfterIdentityTransform(Worker(0), "splittextandtable");
    ASSERT_EQ(Steps().size(), stepsBefore + 1);
    EXPECT_EQ(Steps().back().name, PMString("splittextandtable"));
    EXPECT_EQ(Counter(kept)->value, 7);
    // The transform of the first page is part of the step, so a roll-back undoes it too.
    InterfacePtr<IPageList> pages(db, db->GetRootUID(), IID_IPAGELIST);
    ASSERT_TRUE(pages);
    const UID firstPage = pages->GetNthPageUID(0);
    const auto& touched = Steps().back().before;
    EXPECT_TRUE(std::any_of(touched.begin(), touched.end(),
                            [&](const auto& image) { return image.second.uid == firstPage; }));
}

TEST_F(CommandSequenceRunnerTest, EmptyHandlerRunsNothing) {
    const auto stepsBefore = Steps().size();
    // An empty handler differs from a worker that does nothing and returns 0: that one leaves a
    // named step, this one leaves none.
    RunInAbortableSequence(SequenceHandler(), "Empty");
    EXPECT_EQ(Steps().size(), stepsBefore);
    EXPECT_FALSE(app->Processor().InSequence());
}

} // namespace
