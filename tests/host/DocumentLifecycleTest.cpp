// Documents created, opened, saved, switched and closed, with the session's
// broadcasts; closing a document while its objects are still referenced.

#include "TestObjects.h"

#include "host/object/Boss.h"
#include "host/session/ISession.h"
#include "support/ScratchDir.h"

#include <filesystem>

namespace {

using namespace qtest;

// The pointer is compared by address only, so entries about documents closed since can stay in the
// list. The defaulted equality lets a test compare a whole run of messages, order included, in one
// check.
struct Broadcast {
    ClassID message;
    IDocument* doc;
    bool operator==(const Broadcast&) const = default;
};

class DocumentLifecycleTest : public HostFixture {
protected:
    // The base fixture runs first because the session is reached through its app. One watcher is
    // attached under two protocols, so document-list and active-context messages land in a single
    // vector in the order they were sent. The cast relies on both kinds of message passing the
    // document as their last argument.
    void SetUp() override {
        HostFixture::SetUp();
        watcher = MakeWatcher();
        watcher->onUpdate = [this](const ClassID& c, ISubject*, const PMIID&, void* by) {
            heard.push_back({c, static_cast<IDocument*>(by)});
        };
        InterfacePtr<ISubject> session(app->GetSession(), IID_ISUBJECT);
        session->AttachObserver(watcher, IID_IDOCUMENTLIST);
        session->AttachObserver(watcher, IID_IACTIVECONTEXT);
    }
    void TearDown() override {
        // Removing a path that does not exist is no error, so tests that never save pass through
        // here too.
        std::filesystem::remove(path);
        watcher.reset();
        HostFixture::TearDown();
    }
    IDocument* Front() const { return app->GetSession()->GetActiveContext()->GetContextDocument(); }
    InterfacePtr<Watcher> watcher;
    std::vector<Broadcast> heard;
    // Must stay declared before path, whose initializer calls it: members are initialized in
    // declaration order.
    qtest::ScratchDir scratch;
    std::string path = scratch.file("lifecycle.qvd");
};

TEST_F(DocumentLifecycleTest, EachStepIsBroadcastOnTheSession) {
    IDocument* one = app->NewDocument("one");
    IDocument* two = app->NewDocument("two");
    EXPECT_EQ(Front(), two);
    ASSERT_EQ(app->SaveDocument(one, path), kSuccess);
    app->SetFrontDocument(one);
    app->SetFrontDocument(one); // already in front: no broadcast
    // The file belongs to one, which is still open, yet the expected list has a full opened and
    // active-changed pair for it.
    IDocument* three = app->OpenDocument(path);
    ASSERT_NE(three, nullptr);
    ASSERT_EQ(app->CloseDocument(three), kSuccess);
    EXPECT_EQ(app->CloseDocument(three), kFailure); // closed already

    // A new or opened document is announced before it becomes active, and a closing one before the
    // front moves on. Back to front the order was two, one, three, so closing three makes one
    // active, not two.
    const std::vector<Broadcast> expected{
        {kDocumentCreatedMessage, one},   {kActiveDocumentChangedMessage, one},
        {kDocumentCreatedMessage, two},   {kActiveDocumentChangedMessage, two},
        {kDocumentSavedMessage, one},     {kActiveDocumentChangedMessage, one},
        {kDocumentOpenedMessage, three},  {kActiveDocumentChangedMessage, three},
        {kDocumentClosingMessage, three}, {kActiveDocumentChangedMessage, one},
    };
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(one->GetFilePath(), path);
    EXPECT_EQ(two->GetFilePath(), "");
}

TEST_F(DocumentLifecycleTest, ClosingTheFrontBringsTheOneBehindItForward) {
    IDocument* a = app->NewDocument("a");
    IDocument* b = app->NewDocument("b");
    IDocument* c = app->NewDocument("c");
    // Closing from the front then uncovers c, then b, then nothing. Creation order alone would not
    // tell the cases apart, since a is the oldest.
    app->SetFrontDocument(a); // order, back to front: b c a
    ASSERT_EQ(app->CloseDocument(a), kSuccess);
    EXPECT_EQ(Front(), c);
    ASSERT_EQ(app->CloseDocument(c), kSuccess);
    EXPECT_EQ(Front(), b);
    ASSERT_EQ(app->CloseDocument(b), kSuccess);
    EXPECT_EQ(Front(), nullptr);
    // Closing the last document still announces a change of the active one, with null as the new
    // document.
    EXPECT_EQ(heard.back(), (Broadcast{kActiveDocumentChangedMessage, nullptr}));
}

TEST_F(DocumentLifecycleTest, SwitchingToADocumentThatIsNotOpenIsIgnored) {
    IDocument* a = app->NewDocument("a");
    // Made straight from the object model rather than by NewDocument, so it is a real document
    // object that the application never listed as open.
    InterfacePtr<IDocument> stray(
        static_cast<IDocument*>(CreateObject(app->Model(), kDocBoss, IID_IDOCUMENT)));
    // Creating a has already been broadcast; clearing leaves only what the switch itself might
    // send.
    heard.clear();
    app->SetFrontDocument(stray);
    EXPECT_EQ(Front(), a);
    EXPECT_TRUE(heard.empty());
}

TEST_F(DocumentLifecycleTest, ObjectsHeldAcrossCloseStayUsableAndDetached) {
    IDocument* doc = app->NewDocument("held");
    IDataBase* db = doc->GetDocDataBase();
    // The new UID is host data, which has to be written inside a command sequence.
    ICommandSequence* seq = CmdUtils::BeginCommandSequence();
    UID uid = db->NewUID(kCounterBoss);
    InterfacePtr<ICounter> counter(db, uid, IID_ICOUNTER);
    counter->Set(4);
    EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
    // This reference and counter keep both objects alive past the close, so they can be questioned
    // afterwards.
    InterfacePtr<IDocument> heldDoc(doc, IID_IDOCUMENT);
    // An observer that tries to close the same document again while it closes.
    watcher->onUpdate = [&](const ClassID& c, ISubject*, const PMIID&, void*) {
        // Replaces the recording callback. The nested call must fail at once rather than start a
        // second close, while the outer one still succeeds.
        if (c == kDocumentClosingMessage) {
            EXPECT_EQ(app->CloseDocument(doc), kFailure);
        }
    };

    ASSERT_EQ(app->CloseDocument(doc), kSuccess);
    watcher->onUpdate = {}; // it refers to this test's locals
    EXPECT_TRUE(app->Documents().empty());
    EXPECT_EQ(GetDataBase(counter), nullptr);
    EXPECT_EQ(heldDoc->GetDocDataBase(), nullptr);
    EXPECT_EQ(counter->Get(), 4);
    counter->Set(5); // detached: no history to record it in, and no crash
    EXPECT_EQ(counter->Get(), 5);
    EXPECT_FALSE(heldDoc->IsModified());
    EXPECT_EQ(app->Processor().UndoSteps(db).size(), 0u);

    // A sequence open across the close forgets the closed document's images.
    IDocument* other = app->NewDocument("other");
    IDataBase* otherDb = other->GetDocDataBase();
    IAbortableCmdSeq* open = CmdUtils::BeginAbortableCmdSeq();
    UID kept = otherDb->NewUID(kCounterBoss);
    IDocument* closing = app->NewDocument("closing");
    // The open sequence now covers changes in two documents, one of which goes away before the
    // abort.
    closing->GetDocDataBase()->NewUID(kCounterBoss);
    ASSERT_EQ(app->CloseDocument(closing), kSuccess);
    CmdUtils::AbortCommandSequence(open);
    // The abort must still roll back the surviving document, so the UID made there inside the
    // sequence is no longer valid.
    EXPECT_FALSE(otherDb->IsValidUID(kept));
}

TEST_F(DocumentLifecycleTest, QuittingClosesTheOpenDocumentsFirst) {
    IDocument* a = app->NewDocument("a");
    IDocument* b = app->NewDocument("b");
    heard.clear();
    // Destroying the application is the quit. The watcher and the vector belong to the fixture, so
    // what was heard can still be read afterwards.
    app.reset();
    const std::vector<Broadcast> closings{{kDocumentClosingMessage, b},
                                          {kDocumentClosingMessage, a}};
    std::vector<Broadcast> heardClosings;
    // Active-document changes arrive between the closings and are left out. What remains shows the
    // front document, b, closing before a.
    for (const Broadcast& h : heard)
        if (h.message == kDocumentClosingMessage) heardClosings.push_back(h);
    EXPECT_EQ(heardClosings, closings);
}

} // namespace
