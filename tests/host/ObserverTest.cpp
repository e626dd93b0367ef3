// Subjects and observers: commands notify their items and the document after
// they succeed; undo, redo and roll-back notify with their own undo state;
// observers may attach and detach while being notified.

#include "TestObjects.h"

#include "host/object/Boss.h"

#include <vector>

namespace {

using namespace qtest;

// Attaches watchers to subjects and records which changes reach them, in what order and with what
// undo state. A change travels from a processed command, or from a direct call to Change, through
// the subject to the onUpdate of the watchers attached under the same protocol. Where a command is
// the source, its pointer arrives as the untyped last argument, and the undo state is read from it
// during the call. The later tests call Change without a command and count calls instead, to pin
// down what happens when the observer list changes during a walk and when an observer shares its
// subject's boss.
struct Heard {
    ClassID change;
    ICommand::UndoState state;
    bool operator==(const Heard&) const = default;
};

class ObserverTest : public DocumentTest {
protected:
    // A watcher on the counter's subject for the counter protocol.
    InterfacePtr<Watcher> Watch(UID item, std::vector<Heard>& heard) {
        InterfacePtr<Watcher> w = MakeWatcher();
        // The caller's vector is captured by reference, so it must outlive every notification;
        // callers declare it before the watcher.
        w->onUpdate = [&heard](const ClassID& change, ISubject*, const PMIID&, void* by) {
            // The cast from void holds only for changes whose sender passed an ICommand pointer.
            heard.push_back({change, static_cast<ICommand*>(by)->GetUndoState()});
        };
        Subject(item)->AttachObserver(w, IID_ICOUNTER);
        return w;
    }
    InterfacePtr<ISubject> Subject(UID item) {
        return InterfacePtr<ISubject>(db, item, IID_ISUBJECT);
    }
};

TEST_F(ObserverTest, CommandsUndoRedoAndRollBackNotifyWithTheirState) {
    UID a = NewCounter(0);
    std::vector<Heard> heard;
    auto watcher = Watch(a, heard);

    SetCounterCmd set(UIDRef(db, a), 1);
    ASSERT_EQ(CmdUtils::ProcessCommand(&set), kSuccess);
    ASSERT_EQ(Processor().Undo(db), kSuccess);
    ASSERT_EQ(Processor().Redo(db), kSuccess);
    IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
    SetCounterCmd again(UIDRef(db, a), 2);
    EXPECT_EQ(CmdUtils::ProcessCommand(&again), kSuccess);
    // The second command has already succeeded and notified by now, so the abort adds an entry of
    // its own with kUndoing rather than taking one back.
    CmdUtils::AbortCommandSequence(seq);

    const std::vector<Heard> expected{{kCounterChangedMessage, ICommand::kNotUndoing},
                                      {kCounterChangedMessage, ICommand::kUndoing},
                                      {kCounterChangedMessage, ICommand::kRedoing},
                                      {kCounterChangedMessage, ICommand::kNotUndoing},
                                      {kCounterChangedMessage, ICommand::kUndoing}};
    EXPECT_EQ(heard, expected);
    // The value goes 0, 1, 0 on undo, 1 on redo, 2, and back to 1 on the abort.
    EXPECT_EQ(Counter(a)->Get(), 1);
}

TEST_F(ObserverTest, DocumentHearsCommandsAndUndoOnItsRoot) {
    UID a = NewCounter(0);
    std::vector<std::pair<ClassID, ICommand::UndoState>> heard;
    InterfacePtr<Watcher> w = MakeWatcher();
    w->onUpdate = [&](const ClassID& change, ISubject*, const PMIID&, void* by) {
        heard.emplace_back(change, static_cast<ICommand*>(by)->GetUndoState());
    };
    InterfacePtr<ISubject> docSubject(doc, IID_ISUBJECT);
    docSubject->AttachObserver(w, IID_IDOCUMENTCHANGED);
    FunctionCommand touch("Touch", kCounterChangedMessage, [&] {
        Counter(a)->Set(7);
        return kSuccess;
    });
    ASSERT_EQ(CmdUtils::ProcessCommand(&touch), kSuccess);
    ASSERT_EQ(Processor().Undo(db), kSuccess);
    // Only a lower bound and the two ends are fixed: the command's own change comes first and the
    // undo message last.
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard.front(), std::make_pair(kCounterChangedMessage, ICommand::kNotUndoing));
    EXPECT_EQ(heard.back(), std::make_pair(kUndoChangeMessage, ICommand::kUndoing));
    // The document belongs to the fixture and outlives the local vector that the lambda writes to.
    docSubject->DetachObserver(w, IID_IDOCUMENTCHANGED);
}

TEST_F(ObserverTest, AttachAndDetachWhileNotified) {
    UID a = NewCounter(0);
    InterfacePtr<ISubject> subject = Subject(a);
    int firstCalls = 0, secondCalls = 0, lateCalls = 0;
    InterfacePtr<Watcher> first = MakeWatcher(), second = MakeWatcher(), late = MakeWatcher();
    late->onUpdate = [&](auto&&...) { ++lateCalls; };
    second->onUpdate = [&](auto&&...) { ++secondCalls; };
    // The first observer detaches itself and the second, and attaches a third.
    first->onUpdate = [&](const ClassID&, ISubject* s, const PMIID& protocol, void*) {
        // The watchers are captured by reference, so the callback holds no counted pointer to its
        // own watcher.
        ++firstCalls;
        s->DetachObserver(first, protocol);
        s->DetachObserver(second, protocol);
        s->AttachObserver(late, protocol);
    };
    subject->AttachObserver(first, IID_ICOUNTER);
    subject->AttachObserver(second, IID_ICOUNTER);
    subject->AttachObserver(nullptr, IID_ICOUNTER);
    subject->DetachObserver(nullptr, IID_ICOUNTER);

    subject->Change(kCounterChangedMessage, IID_ICOUNTER);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0); // detached before its turn
    EXPECT_EQ(lateCalls, 0);   // attached during the walk: hears the next change
    // Two attached, both detached, one added: the null attach left no entry.
    EXPECT_EQ(subject->ObserverCount(), 1);
    subject->Change(kCounterChangedMessage, IID_ICOUNTER);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(lateCalls, 1);
    subject->Change(kCounterChangedMessage, IID_IDOCUMENTCHANGED); // another protocol
    EXPECT_EQ(lateCalls, 1);
}

TEST_F(ObserverTest, AnObserverOnTheSubjectsOwnBossDoesNotKeepItAlive) {
    // A boss with a subject and an observer of its own, watching itself.
    EXPECT_EQ(app->Model().classes.Define(
                  {0x7F00F0,
                   {},
                   "kSelfWatcher",
                   {{IID_ISUBJECT, kSubjectImpl}, {IID_IOBSERVER, kWatcherImpl}}}),
              kSuccess);
    int calls = 0;
    // Taken as a baseline, so watchers alive for other reasons do not matter.
    const int liveBefore = Watcher::live;
    {
        InterfacePtr<ISubject> subject(
            static_cast<ISubject*>(CreateObject(app->Model(), 0x7F00F0, IID_ISUBJECT)));
        InterfacePtr<Watcher> self(subject, IID_IOBSERVER);
        self->onUpdate = [&](auto&&...) { ++calls; };
        subject->AttachObserver(self, IID_ICOUNTER);
        subject->Change(kCounterChangedMessage, IID_ICOUNTER);
    }
    EXPECT_EQ(calls, 1);
    // Had the attachment kept its own boss alive, the count would stay one above the baseline
    // after both local pointers went.
    EXPECT_EQ(Watcher::live, liveBefore);
}

} // namespace
