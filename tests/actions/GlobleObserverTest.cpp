// The global document observer follows the front document, leaves a closed
// one for good, and runs its binding step around page-item changes without
// hearing its own changes.

#include "frame/observer/GlobleObserver.h"
#include "host/command/CmdUtils.h"
#include "host/model/ModelCommands.h"
#include "host/session/ISession.h"
#include "support/ModelFixture.h"

namespace {

class GlobleObserverTest : public qtest::HostFixture {
protected:
    GlobleObserver* Observer() {
        InterfacePtr<IObserver> observer(GetExecutionContextSession(), IID_IOBSERVER);
        return static_cast<GlobleObserver*>(observer.get());
    }
    static bool Watches(IObserver* observer, IDocument* doc) {
        InterfacePtr<ISubject> subject(doc, IID_ISUBJECT);
        return subject && subject->IsAttached(observer, IID_IDOCUMENTCHANGED);
    }
    bool WatchesContext(IObserver* observer) {
        InterfacePtr<ISubject> subject(GetExecutionContextSession(), IID_ISUBJECT);
        return subject && subject->IsAttached(observer, IID_IACTIVECONTEXT);
    }
};

TEST_F(GlobleObserverTest, FollowsTheFrontDocumentAndLeavesClosedOnes) {
    GlobleObserver* observer = Observer();
    ASSERT_TRUE(observer);
    EXPECT_TRUE(WatchesContext(observer)); // attached by the start-up service
    EXPECT_EQ(observer->CurrentDocument(), nullptr);

    IDocument* first = app->NewDocument("first");
    EXPECT_EQ(observer->CurrentDocument(), first);
    EXPECT_TRUE(Watches(observer, first));

    IDocument* second = app->NewDocument("second");
    EXPECT_EQ(observer->CurrentDocument(), second);
    EXPECT_TRUE(Watches(observer, second));
    EXPECT_FALSE(Watches(observer, first));

    app->SetFrontDocument(first);
    EXPECT_TRUE(Watches(observer, first));
    EXPECT_FALSE(Watches(observer, second));

    // Closing the watched document: the observer moves to the one behind and
    // keeps nothing of the closed one.
    InterfacePtr<ISubject> closedSubject(first, IID_ISUBJECT);
    first->AddRef();
    InterfacePtr<IDocument> closed(first);
    ASSERT_EQ(app->CloseDocument(first), kSuccess);
    EXPECT_EQ(observer->CurrentDocument(), second);
    EXPECT_FALSE(closedSubject->IsAttached(observer, IID_IDOCUMENTCHANGED));
    EXPECT_TRUE(Watches(observer, second));

    ASSERT_EQ(app->CloseDocument(second), kSuccess);
    EXPECT_EQ(observer->CurrentDocument(), nullptr);
    EXPECT_TRUE(WatchesContext(observer));

    observer->AutoDetach();
    EXPECT_FALSE(WatchesContext(observer));
}

TEST_F(GlobleObserverTest, ClosingADocumentBehindTheFrontLeavesTheFrontWatched) {
    IDocument* back = app->NewDocument("back");
    IDocument* front = app->NewDocument("front");
    ASSERT_EQ(app->CloseDocument(back), kSuccess);
    EXPECT_EQ(Observer()->CurrentDocument(), front);
    EXPECT_TRUE(Watches(Observer(), front));
}

// A page-item change runs the binding step inside the change's own step;
// what the step does not keep leaves no trace, and the observer watches again.
TEST_F(GlobleObserverTest, BindingStepRunsInsideTheChangeAndReattaches) {
    IDocument* doc = app->NewDocument("doc");
    IDataBase* db = doc->GetDocDataBase();
    qtest::DocumentBuilder b(doc);
    UIDRef rect = b.Rect(PMRect(0, 0, 10, 10));
    app->Processor().ClearHistory(db);

    TransformItemsCmd move;
    move.SetItemList(UIDList(rect));
    move.SetData(CoordinateSpace::kPasteboard, PMPoint(0, 0), PMMatrix(1, 0, 0, 1, 5, 5),
                 TransformKind::kRelative, 0);
    ASSERT_EQ(CmdUtils::ProcessCommand(&move), kSuccess);
    const auto& steps = app->Processor().UndoSteps(db);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps.back().name.GetPlatformString(), "Transform");
    EXPECT_TRUE(Watches(Observer(), doc));

    // Undo is told to observers as undo: no binding step runs for it.
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_TRUE(app->Processor().UndoSteps(db).empty());
    EXPECT_TRUE(Watches(Observer(), doc));
}

} // namespace
