// What the session hands a plug-in: the application's list of open
// documents, and bosses made from the session's classes by ID.

#include "TestObjects.h"

#include "host/session/CreateObject.h"
#include "host/session/IApplication.h"
#include "host/session/IDocumentList.h"
#include "host/session/ISession.h"

namespace {

using namespace qtest;

// Checks what code that holds only the session can reach: the list of open documents, and objects
// built from class IDs without a database. Documents() goes from the session to the application to
// its document list; the tests then change the documents through app and read the result back
// through that list. The list may be fetched before or after documents are opened, and it has to
// show the current state rather than a copy made at the fetch.
class ApplicationSurfaceTest : public HostFixture {
protected:
    InterfacePtr<IDocumentList> Documents() const {
        InterfacePtr<IApplication> application(app->GetSession()->QueryApplication());
        return InterfacePtr<IDocumentList>(application ? application->QueryDocumentList()
                                                       : nullptr);
    }
};

TEST_F(ApplicationSurfaceTest, TheDocumentListFollowsOpeningAndClosing) {
    auto documents = Documents();
    ASSERT_TRUE(documents);
    EXPECT_EQ(documents->GetDocCount(), 0);
    IDocument* one = app->NewDocument("one");
    IDocument* two = app->NewDocument("two");
    ASSERT_EQ(documents->GetDocCount(), 2);
    EXPECT_EQ(documents->GetNthDoc(0), one);
    EXPECT_EQ(documents->GetNthDoc(1), two);
    // Bringing one to the front moves it to the last index, so [one, two] becomes [two, one].
    app->SetFrontDocument(one); // back to front
    EXPECT_EQ(documents->GetNthDoc(0), two);
    EXPECT_EQ(documents->GetNthDoc(1), one);
    EXPECT_EQ(documents->FindDoc(two->GetDocDataBase()), two);

    // Read while the document is still open, since one is not to be used after CloseDocument.
    IDataBase* closed = one->GetDocDataBase();
    ASSERT_EQ(app->CloseDocument(one), kSuccess);
    ASSERT_EQ(documents->GetDocCount(), 1);
    EXPECT_EQ(documents->GetNthDoc(0), two);
    EXPECT_EQ(documents->FindDoc(closed), nullptr);
}

TEST_F(ApplicationSurfaceTest, TheDocumentListRefusesWhatItDoesNotHold) {
    IDocument* doc = app->NewDocument("one");
    auto documents = Documents();
    // With a single document only index 0 is valid, so these try one below it, one past the end
    // and one far beyond.
    for (int32 index : {-1, 1, 1 << 30})
        EXPECT_EQ(documents->GetNthDoc(index), nullptr) << index;
    EXPECT_EQ(documents->FindDoc(nullptr), nullptr);
    EXPECT_EQ(documents->FindDoc(app->SessionDataBase()), nullptr); // not a document's
    EXPECT_EQ(documents->FindDoc(doc->GetDocDataBase()), doc);
}

TEST_F(ApplicationSurfaceTest, CreateObjectMakesABossOfTheSessionsClasses) {
    InterfacePtr<ICounter> counter(CreateObject2<ICounter>(kCounterBoss));
    ASSERT_TRUE(counter);
    EXPECT_EQ(::GetDataBase(counter.get()), nullptr); // outside any database
    InterfacePtr<ISubject> subject(counter, IID_ISUBJECT);
    EXPECT_TRUE(subject); // the whole boss, not the one interface

    EXPECT_EQ(CreateObject(kCounterBoss, IID_IDOCUMENT), nullptr);     // lacks the interface
    EXPECT_EQ(CreateObject(ClassID(0x7F0FFF), IID_ICOUNTER), nullptr); // no such class
    // Ends the application, and the session with it, before the fixture would.
    app.reset();
    EXPECT_EQ(CreateObject(kCounterBoss, IID_ICOUNTER), nullptr); // no session runs
}

} // namespace
