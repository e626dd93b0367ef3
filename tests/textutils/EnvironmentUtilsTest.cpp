// The alerts, environment questions, layout refresh and find/change session
// value of the front-document utilities.

#include "frame/document/FrontDocumentUtils.h"
#include "host/base/StringTable.h"
#include "host/command/ISubject.h"
#include "host/model/LayoutRefresh.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"
#include "host/text/find/FindChangePrefs.h"
#include "host/ui/Alerts.h"
#include "support/ModelFixture.h"
#include "support/ScratchDir.h"

#include <fstream>
#include <unistd.h>

namespace {

// Hears what a subject tells it.
class Listener : public CObserver {
public:
    // Each call is kept in order and with no filter, so a test can count the messages as well as
    // look at them. A second message where one is expected would be seen.
    void Update(const ClassID& change, ISubject*, const PMIID& protocol, void* by) override {
        heard.push_back({change, protocol, by});
    }
    struct Heard {
        ClassID change;
        PMIID protocol;
        // Kept as a plain address to compare with the sender; nothing is read through it.
        void* by;
    };
    std::vector<Heard> heard;
};
constexpr ClassID kListenerBoss = 0x7F3001;
// This has the same number as the class above without a clash, since classes and implementations
// are registered in separate tables.
constexpr ImplementationID kListenerImpl = 0x7F3001;

class EnvironmentUtilsTest : public qtest::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        services = InterfacePtr<IUIServices>(qhost::ui::QueryUIServices());
        ASSERT_TRUE(services);
        // The record is emptied so that the tests can count alerts from zero and address them by
        // position.
        services->ClearRecord();
    }
    void TearDown() override {
        // The reference to the services is given up before the base class takes down what it set
        // up; the other order would leave it held during that teardown.
        services.reset();
        ModelFixture::TearDown();
    }
    // The options are asked for anew on each call and not kept in a member. One test replaces the
    // application, and a stored pointer would then still belong to the old session.
    InterfacePtr<IFindChangeOptions> Options() const {
        return InterfacePtr<IFindChangeOptions>(GetExecutionContextSession(),
                                                IID_IFINDCHANGEOPTIONS);
    }
    InterfacePtr<IUIServices> services;
};

TEST_F(EnvironmentUtilsTest, AlertsShowTheTextAndTheNumberAsGiven) {
    ShowInfoAlert(PMString("Select a text Frame and try again"));
    // The lowest value is written as a subtraction because 2147483648 does not fit an int, so its
    // negative cannot be written as a plain int literal. Both ends of the range must be shown with
    // all their digits and the right sign.
    for (int32 n : {-5, 0, 2147483647, -2147483647 - 1})
        ShowNumberAlert(n);
    const auto& shown = services->Record();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].kind, IUIServices::kInformation);
    EXPECT_EQ(shown[0].message, "Select a text Frame and try again");
    EXPECT_EQ(shown[1].message, "-5");
    EXPECT_EQ(shown[2].message, "0");
    EXPECT_EQ(shown[3].message, "2147483647");
    EXPECT_EQ(shown[4].message, "-2147483648");
    EXPECT_EQ(shown[4].kind, IUIServices::kInformation);
}

TEST_F(EnvironmentUtilsTest, OnlyChineseLocalesAreChinese) {
    auto& strings = qhost::StringTable::Instance();
    // Both Chinese locales share the prefix zh and differ in region. The empty string and the
    // single z are shorter than that prefix, so the question must cope with a locale that has
    // fewer than two characters.
    const std::pair<const char*, bool> cases[] = {{"zhCN", true},  {"zhTW", true},  {"enUS", false},
                                                  {"jaJP", false}, {"koKR", false}, {"deDE", false},
                                                  {"", false},     {"z", false}};
    for (const auto& [locale, chinese] : cases) {
        strings.SetLocale(locale);
        EXPECT_EQ(IsChineseUILocale(), chinese) << locale;
    }
}

TEST_F(EnvironmentUtilsTest, FilesAndFoldersExistOrNot) {
    qtest::ScratchDir dir;
    const auto file = dir.path() / "list.txt";
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // on disk before the checks start.
    std::ofstream(file) << "a\tb\n";
    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(FileExists(dir.path()));
    EXPECT_FALSE(FileExists(dir.path() / "missing.txt"));
    // Here a plain file stands where a folder would have to be. The answer must be a simple no, as
    // for the empty path below, and not an exception.
    EXPECT_FALSE(FileExists(file / "below-a-file"));
    EXPECT_FALSE(FileExists(std::filesystem::path()));
}

TEST_F(EnvironmentUtilsTest, TheFindChangeValueIsSetOnTheSessionAndSavedWithIt) {
    ASSERT_TRUE(Options());
    EXPECT_EQ(Options()->GetSearchState(), 0);
    SetFindChangeSessionValue(7);
    EXPECT_EQ(Options()->GetSearchState(), 7);
    // A negative value is stored as it is. It also differs from the starting value 0, so finding
    // it again after the restart proves that it was loaded and is not just the default.
    SetFindChangeSessionValue(-1);
    EXPECT_EQ(Options()->GetSearchState(), -1);
    EXPECT_EQ(b->UndoCount(), 0u); // session data: no undo step of a document

    qtest::ScratchDir dir;
    const std::string file = (dir.path() / "session.json").string();
    std::string why;
    ASSERT_EQ(app->SaveSessionData(file, &why), kSuccess) << why;
    // The helper b works on the application's document, so it goes first. The application must
    // then be gone before a new one is made, or the value could come from the living session and
    // not from the file.
    b.reset();
    app.reset();
    auto options = qtest::PluginOptions();
    options.sessionFile = file;
    app = std::make_unique<qhost::Application>(options);
    EXPECT_TRUE(app->SessionLoadError().empty()) << app->SessionLoadError();
    // This asks the new application's session, which has had no value set by a call, so what it
    // holds comes from the session file.
    ASSERT_TRUE(Options());
    EXPECT_EQ(Options()->GetSearchState(), -1);
}

TEST_F(EnvironmentUtilsTest, WithoutOptionsNothingHappens) {
    GetExecutionContextSession()->GetBoss()->RemoveInterface(IID_IFINDCHANGEOPTIONS);
    SetFindChangeSessionValue(-1); // no options: nothing, and no crash
    // The setter must not have put the interface back to store its value; it is still missing
    // after the call.
    EXPECT_FALSE(Options());
}

TEST_F(EnvironmentUtilsTest, TheLayoutRefreshTellsTheFrontDocumentsViews) {
    // The implementation is registered first, because the class defined next names it by its id
    // and the object is then created from that class.
    EXPECT_EQ(app->Model().implementations.Register(
                  0x7F0000, qhost::MakeRecord<Listener>(kListenerImpl, false)),
              kSuccess);
    EXPECT_EQ(app->Model().classes.Define(
                  {kListenerBoss, {}, "kListenerBoss", {{IID_IOBSERVER, kListenerImpl}}}),
              kSuccess);
    // The cast to Listener is valid because the class just defined answers IID_IOBSERVER with the
    // Listener implementation.
    InterfacePtr<Listener> views(
        static_cast<Listener*>(CreateObject(app->Model(), kListenerBoss, IID_IOBSERVER)));
    InterfacePtr<ISubject> subject(doc, IID_ISUBJECT);
    // The observer listens under the layout refresh protocol only. It must be attached before the
    // refresh, and the call at the end of the test that detaches it has to name the same protocol
    // and interface.
    subject->AttachObserver(views, IID_ILAYOUTREFRESH, IID_IOBSERVER);
    const std::string before = Saved();
    const size_t steps = b->UndoCount();

    // The refresh runs inside a sequence here and without one further down, and it has to work
    // both ways. The returned 0 only gives InSequence a result to pass on.
    qtest::InSequence([] {
        ApplyLayoutOperationToFrontDocument();
        return 0;
    });
    ASSERT_EQ(views->heard.size(), 1u);
    EXPECT_EQ(views->heard[0].change, kLayoutRefreshMessage);
    EXPECT_EQ(views->heard[0].by, static_cast<void*>(doc));
    EXPECT_EQ(Saved(), before); // no data changes

    // Another document in front: only its views are told; none: nothing.
    IDocument* other = app->NewDocument("other");
    ApplyLayoutOperationToFrontDocument();
    app->SetFrontDocument(nullptr);
    ApplyLayoutOperationToFrontDocument();
    // The count is still 1 after two more refreshes: one went to the other document, which came to
    // the front when it was made, and one found no front document.
    EXPECT_EQ(views->heard.size(), 1u);
    // The step comes from the sequence, even though it changed no data. The two refreshes made
    // outside a sequence added none.
    EXPECT_EQ(b->UndoCount(), steps + 1); // the sequence's own step only
    subject->DetachObserver(views, IID_ILAYOUTREFRESH, IID_IOBSERVER);
    EXPECT_EQ(app->CloseDocument(other), kSuccess);
}

} // namespace
