// What an application reads from its resources and plug-ins is its own, and
// what it cannot read, load or save is reported with the file and the reason.

#include "host/base/StringTable.h"
#include "host/object/Boss.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ActionManager.h"
#include "host/session/Application.h"
#include "host/session/ISession.h"
#include "host/session/PlugIn.h"
#include "host/ui/Dialogs.h"
#include "host/ui/Widgets.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Starts real applications on small resource files written to scratch folders, and then looks at
// what they offer and which errors they kept. Reading happens in the constructor, so the files,
// the options and a linked plug-in must be ready before the application is made. A bad entry does
// not stop the start: it ends as a text in StartupErrors, and the tests compare that text exactly.
// The last tests do the same for saving, which happens in Shutdown and reports through
// ShutdownError.
constexpr RsrcID kView = 4242;
constexpr PluginID kPlugin = kQuorvanePrefix;

struct ScratchFolder {
    fs::path Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, so the file is written out and closed before the path is
        // returned and an application can read it.
        std::ofstream(path / name) << text;
        return path / name;
    }
    // Must stay before the path, which is initialised from it; members are built in the order they
    // are declared. It also keeps the folder for as long as this object lives.
    qtest::ScratchDir scratch;
    fs::path path = scratch.path();
};

// Resources come from the given folder alone, and the startup services stay off, so errors seen by
// a test come from its own files.
qhost::ApplicationOptions BareOptions(const fs::path& resources) {
    qhost::ApplicationOptions options;
    options.resourceDir = resources.string();
    options.runStartupServices = false;
    return options;
}

// One entry of each kind the test looks for. The view's number is the same as kView, since that is
// how it is asked for later.
const char* const kResources = R"({
  "strings": {"enUS": {"only.first.key": "First"}},
  "actions": [{"id": "P+0x4242", "name": "First Only", "component": "kSessionBoss"}],
  "views": [{"resource": 4242, "class": "kPanelWidgetBoss", "widget": 1}]
})";

bool HasAction(const std::string& name) {
    for (const auto& action : qhost::Actions())
        if (action.name == name) return true;
    return false;
}

TEST(ApplicationResourcesTest, TwoApplicationsDoNotSeeEachOthersResources) {
    ScratchFolder withResources, empty;
    withResources.Write("first.json", kResources);

    qhost::Application first(BareOptions(withResources.path));
    // Asserted before the lookups, so a file that failed to read is reported as such and not as
    // missing entries.
    ASSERT_EQ(first.StartupErrors(), std::vector<std::string>{});
    EXPECT_EQ(qhost::StringTable::Instance().Lookup("only.first.key"), "First");
    EXPECT_TRUE(HasAction("First Only"));
    EXPECT_TRUE(InterfacePtr<IControlView>(qhost::ui::CreateViewFromResource(kView, kPlugin)));

    {
        // The first application is still alive here, so the shared lookups must answer for the
        // newest one and not for whatever was loaded before. It ends with the block, ahead of the
        // third.
        qhost::Application second(BareOptions(empty.path));
        EXPECT_EQ(qhost::StringTable::Instance().Lookup("only.first.key"), std::nullopt);
        EXPECT_FALSE(HasAction("First Only"));
        EXPECT_FALSE(InterfacePtr<IControlView>(qhost::ui::CreateViewFromResource(kView, kPlugin)));
    }
    // The second one's end leaves nothing of it behind for a third.
    qhost::Application third(BareOptions(withResources.path));
    // The third reads the same file while the first is still alive, so equal keys and numbers in
    // two applications must not collide.
    EXPECT_EQ(qhost::StringTable::Instance().Lookup("only.first.key"), "First");
    EXPECT_TRUE(HasAction("First Only"));
}

TEST(ApplicationResourcesTest, AViewWithAFieldOfTheWrongKindIsRefusedByName) {
    struct Case {
        const char* view;
        const char* reason; // empty: the view is read and built
    };
    // The first row shows what is let through: a fraction for "max" and an unknown field "note".
    // Further down, "precision" refuses 1.5 because it must be whole. A message names the widget
    // as the resource gives it, a name in quotes or a bare number, and leaves it out when there is
    // none. The unknown widget name is not what gets reported there, since the field's wrong kind
    // is found first.
    const Case cases[] = {
        {R"({"resource": 4242, "class": "kPanelWidgetBoss", "min": 1, "max": 2.5, "note": [1]})",
         ""},
        // Of two wrong fields, the one whose name comes first is named.
        {R"({"resource": 4242, "class": "kPanelWidgetBoss", "text": 5, "enabled": "no"})",
         R"(views 4242: the field "enabled" must be true or false, not "no")"},
        {R"({"resource": 4242, "class": "kPanelWidgetBoss", "widget": "kNoSuchWidgetID", "text": 5})",
         R"(views 4242: the field "text" of widget "kNoSuchWidgetID" must be a string, not 5)"},
        {R"({"resource": 4242, "class": "kPanelWidgetBoss", "widget": 7, "min": "ten"})",
         R"(views 4242: the field "min" of widget 7 must be a number, not "ten")"},
        {R"({"resource": 4242, "class": "kPanelWidgetBoss", "enabled": "no"})",
         R"(views 4242: the field "enabled" must be true or false, not "no")"},
        {R"({"resource": 4242, "class": "kPanelWidgetBoss", "frame": [0, 0, 10]})",
         R"(views 4242: the field "frame" must be four numbers (left, top, right, bottom), not [0,0,10])"},
        {R"({"resource": 4242, "class": "kPanelWidgetBoss",
             "children": [{"class": "kPanelWidgetBoss", "widget": 3, "precision": 1.5}]})",
         R"(views 4242: the field "precision" of widget 3 must be a whole number, not 1.5)"},
        {R"({"resource": 4242, "class": "kPanelWidgetBoss", "children": [{"widget": 3}]})",
         "views 4242: a widget has no class"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        ScratchFolder folder;
        // A second, sound view follows the one under test, to show that a refusal is limited to
        // its own view.
        const fs::path file = folder.Write(
            "views.json", std::string(R"({"views": [)") + c.view +
                              R"(, {"resource": 4243, "class": "kPanelWidgetBoss"}]})");
        qhost::Application app(BareOptions(folder.path));
        const bool refused = *c.reason != '\0';
        if (refused)
            EXPECT_EQ(app.StartupErrors(),
                      std::vector<std::string>{"the resources were not all read: " + file.string() +
                                               ": views: " + c.reason});
        else
            EXPECT_EQ(app.StartupErrors(), std::vector<std::string>{});
        // Both outcomes go through one check: a refused view cannot be created at all, and an
        // accepted one can.
        EXPECT_EQ(
            bool(InterfacePtr<IControlView>(qhost::ui::CreateViewFromResource(kView, kPlugin))),
            !refused);
        // The file's other views are read all the same.
        EXPECT_TRUE(InterfacePtr<IControlView>(qhost::ui::CreateViewFromResource(4243, kPlugin)));
    }
}

// The two IDs of the test plug-in below, which the resources know by name only.
constexpr WidgetID kNamedPanelWidget = kQuorvanePrefix + 0x4244;
// The prefix is part of the number, so the comparisons below are with full IDs, as the application
// sees them after looking up the name.
constexpr ClassID kNamedPanelClass = kQuorvanePrefix + 0x4245;

// A plug-in that registers nothing but the names of two of its IDs.
class NamingPlugIn : public PlugIn {
public:
    PluginID GetPluginID() const override { return kPlugin; }
    bool Register() override { return true; }
    // The span only points at the vector, so the names are a member, and the plug-in has to
    // outlive whoever holds the span.
    std::span<const PlugInIDName> GetIDNames() const override { return names; }
    std::vector<PlugInIDName> names = {{"kNamedPanelWidgetID", kNamedPanelWidget.Get()},
                                       {"kNamedPanelBoss", kNamedPanelClass.Get()}};
};

TEST(ApplicationResourcesTest, ResourcesUseThePlugInsIDNames) {
    ScratchFolder folder;
    folder.Write("named.json", R"({
      "classes": [{"id": "kNamedPanelBoss", "parent": "kPanelWidgetBoss"}],
      "views": [{"resource": 4242, "class": "kNamedPanelBoss", "widget": "kNamedPanelWidgetID"}]
    })");
    // Declared before the application, which is given its address, and so destroyed after it.
    NamingPlugIn plugin;
    auto options = BareOptions(folder.path);
    options.linkedPlugins.push_back(&plugin);
    qhost::Application app(options);
    ASSERT_EQ(app.StartupErrors(), std::vector<std::string>{});
    InterfacePtr<IControlView> view(qhost::ui::CreateViewFromResource(kView, kPlugin));
    ASSERT_TRUE(view);
    // The number can only have come from the plug-in's table, as the resource file holds nothing
    // but the name.
    EXPECT_EQ(view->GetWidgetID(), kNamedPanelWidget);
    EXPECT_EQ(view->GetBoss()->GetClass(), kNamedPanelClass);
}

TEST(ApplicationResourcesTest, AResourceNamingAnUnknownIDIsRefusedWithTheName) {
    struct Case {
        const char* resource;
        const char* reason; // after the file's name
    };
    // One row for each place where a name can stand: a view's widget and class, a class's id,
    // parent and interfaces, an add-in, an action. The action's message prints the entry with its
    // keys in alphabetical order, "component" before "id", and not as the file has them.
    const Case cases[] = {
        {R"({"views": [{"resource": 4242, "class": "kPanelWidgetBoss", "widget": "kNoSuchWidgetID"}]})",
         R"(views: views 4242: the field "widget": unknown ID name "kNoSuchWidgetID")"},
        {R"({"views": [{"resource": 4242, "class": "kNoSuchBoss"}]})",
         R"(views: views 4242: the field "class": unknown ID name "kNoSuchBoss")"},
        {R"({"classes": [{"id": "kNoSuchBoss", "parent": "kPanelWidgetBoss"}]})",
         R"(a class has no valid id: unknown ID name "kNoSuchBoss")"},
        {R"({"classes": [{"id": "P+0x4246", "name": "kTestBoss", "parent": "kNoSuchParentBoss"}]})",
         R"(the parent of class "P+0x4246": unknown ID name "kNoSuchParentBoss")"},
        {R"({"classes": [{"id": "P+0x4246", "interfaces": [["IID_IOBSERVER", "kNoSuchImpl"]]}]})",
         R"(interfaces ["IID_IOBSERVER","kNoSuchImpl"]: unknown ID name "kNoSuchImpl")"},
        {R"({"addins": [{"class": "kNoSuchBoss", "interfaces": []}]})",
         R"(an add-in's class: unknown ID name "kNoSuchBoss")"},
        {R"({"actions": [{"id": "kNoSuchActionID", "name": "X", "component": "kSessionBoss"}]})",
         R"(actions: an action needs a valid id and component: {"component":"kSessionBoss","id":"kNoSuchActionID","name":"X"} (unknown ID name "kNoSuchActionID"))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resource);
        ScratchFolder folder;
        const fs::path file = folder.Write("unknown.json", c.resource);
        qhost::Application app(BareOptions(folder.path));
        // Comparing the whole list also shows that one unknown name gives one error, with no
        // others following from it.
        EXPECT_EQ(app.StartupErrors(),
                  std::vector<std::string>{"the resources were not all read: " + file.string() +
                                           ": " + c.reason});
    }
}

TEST(ApplicationResourcesTest, SessionDataThatCannotBeSavedIsReportedWithItsFile) {
    ScratchFolder folder;
    // A file where the session file's folder should be: nothing can be written there.
    const fs::path blocker = folder.Write("not-a-folder", "x");
    auto options = BareOptions(folder.path);
    // The path runs through an ordinary file as if it were a folder, so opening it fails whatever
    // rights the user has.
    options.sessionFile = (blocker / "session.json").string();
    qhost::Application app(options);
    // Anything the session keeps marks it changed; its root object will do.
    app.SessionDataBase()->SetModified(true);
    // Called directly and not left to the destructor, so that the error can still be read from the
    // living application.
    app.Shutdown();
    const std::string& error = app.ShutdownError();
    EXPECT_NE(error.find("the session data was not saved: cannot write " + options.sessionFile),
              std::string::npos)
        << error;
    // The system's own reason must come through as well, not only the statement that saving
    // failed.
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(options.sessionFile));
}

TEST(ApplicationResourcesTest, SavedSessionDataLeavesNoShutdownError) {
    ScratchFolder folder;
    auto options = BareOptions(folder.path);
    options.sessionFile = (folder.path / "session.json").string();
    qhost::Application app(options);
    // Marked as changed just as in the failing case, so the two tests differ only in whether the
    // path can be written.
    app.SessionDataBase()->SetModified(true);
    app.Shutdown();
    EXPECT_EQ(app.ShutdownError(), "");
    EXPECT_TRUE(fs::exists(options.sessionFile));
}

} // namespace
