// Sequences, marks, roll-back and undo on a small persistent test object.

#include "host/command/CmdUtils.h"
#include "host/command/CommandProcessor.h"
#include "host/io/DocumentFile.h"
#include "host/object/Boss.h"
#include "host/object/IDataBase.h"
#include "host/object/IPMStream.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "support/HostFixture.h"

namespace {

constexpr PMIID IID_ICOUNTER = 0x7F0001;
constexpr ImplementationID kCounterImpl = 0x7F0001;
constexpr ClassID kCounterBoss = 0x7F0001;

class ICounter : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ICOUNTER;
    int32 value = 0;
    void Set(int32 v) {
        PreDirty();
        value = v;
    }
    void ReadWrite(IPMStream* s, ImplementationID) override { s->XferInt32(value); }
};

class CommandSequenceTest : public qtest::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        app->Model().implementations.Register(0x7F0000,
                                              qhost::MakeRecord<ICounter>(kCounterImpl, true));
        app->Model().classes.Define(
            {kCounterBoss, {}, "kCounterBoss", {{IID_ICOUNTER, kCounterImpl}}});
        doc = app->NewDocument("t");
        db = doc->GetDocDataBase();
    }
    std::string Saved() { return qhost::SerializeDataBase(*db, "document"); }
    InterfacePtr<ICounter> Counter(UID uid) {
        return InterfacePtr<ICounter>(db, uid, IID_ICOUNTER);
    }
    IDocument* doc = nullptr;
    IDataBase* db = nullptr;
};

TEST_F(CommandSequenceTest, CommitLeavesOneNamedStepEvenWhenEmpty) {
    auto& p = app->Processor();
    ICommandSequence* seq = CmdUtils::BeginAbortableCmdSeq();
    seq->SetName("Nothing");
    CmdUtils::EndCommandSequence(seq);
    ASSERT_EQ(p.UndoSteps(db).size(), 1u);
    EXPECT_EQ(p.UndoSteps(db).back().name, PMString("Nothing"));
}

TEST_F(CommandSequenceTest, RollBackAfterEndRestoresCreatedChangedAndDeleted) {
    UID kept, doomed;
    {
        ICommandSequence* setup = CmdUtils::BeginCommandSequence();
        kept = db->NewUID(kCounterBoss);
        doomed = db->NewUID(kCounterBoss);
        Counter(kept)->Set(5);
        CmdUtils::EndCommandSequence(setup);
    }
    const std::string before = Saved();
    const auto stepsBefore = app->Processor().UndoSteps(db).size();

    IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
    SequenceMark mark = CmdUtils::SetSequenceMark(seq);
    seq->SetName("Fails");
    UID fresh = db->NewUID(kCounterBoss);
    Counter(fresh)->Set(9);
    Counter(kept)->Set(6);
    Counter(kept)->Set(7);
    db->DeleteUID(doomed);
    CmdUtils::EndCommandSequence(seq);
    CmdUtils::RollBackCommandSequence(seq, mark);

    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(app->Processor().UndoSteps(db).size(), stepsBefore);
}

TEST_F(CommandSequenceTest, NestedSequencesRollBackTogetherAndUndoRedoWork) {
    UID a;
    {
        ICommandSequence* setup = CmdUtils::BeginCommandSequence();
        a = db->NewUID(kCounterBoss);
        CmdUtils::EndCommandSequence(setup);
    }
    const std::string before = Saved();
    IAbortableCmdSeq* outer = CmdUtils::BeginAbortableCmdSeq();
    SequenceMark mark = CmdUtils::SetSequenceMark(outer);
    Counter(a)->Set(1);
    ICommandSequence* inner = CmdUtils::BeginCommandSequence();
    Counter(a)->Set(2);
    db->NewUID(kCounterBoss);
    CmdUtils::EndCommandSequence(inner);
    CmdUtils::EndCommandSequence(outer);
    CmdUtils::RollBackCommandSequence(outer, mark);
    EXPECT_EQ(Saved(), before);

    ICommandSequence* step = CmdUtils::BeginCommandSequence();
    step->SetName("Set");
    Counter(a)->Set(42);
    CmdUtils::EndCommandSequence(step);
    const std::string after = Saved();
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
    ASSERT_EQ(app->Processor().Redo(db), kSuccess);
    EXPECT_EQ(Saved(), after);
}

TEST_F(CommandSequenceTest, FailingCommandLeavesNothingBehind) {
    UID a;
    {
        ICommandSequence* setup = CmdUtils::BeginCommandSequence();
        a = db->NewUID(kCounterBoss);
        CmdUtils::EndCommandSequence(setup);
    }
    const std::string before = Saved();
    const auto steps = app->Processor().UndoSteps(db).size();
    FunctionCommand cmd("Broken", {}, [&] {
        Counter(a)->Set(3);
        db->NewUID(kCounterBoss);
        return kFailure;
    });
    EXPECT_EQ(CmdUtils::ProcessCommand(&cmd), kFailure);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(app->Processor().UndoSteps(db).size(), steps);
}

} // namespace
