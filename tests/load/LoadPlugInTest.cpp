// Loads libquorvane.so the way a user's host does: the test links only the
// host, which opens the library with dlopen, calls GetPlugIn and registers it.

#include "frame/FrameIDs.h"
#include "frame/IMenuSetData.h"
#include "frame/IPersistBoolData.h"
#include "host/object/InterfacePtr.h"
#include "host/session/Application.h"
#include "host/session/ISession.h"
#include "host/session/PlugIn.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The build defines the path. The host and LoadedPlugIn both use it, so that they speak of the
// same library.
const char* const kPluginPath = QUORVANE_PLUGIN_PATH;

// No session file is set here, so a test that wants its settings kept must add one.
qhost::ApplicationOptions LoadingOptions() {
    qhost::ApplicationOptions options;
    options.plugins = {kPluginPath};
    return options;
}

// GetPlugIn of the library the host has loaded already.
PlugIn* LoadedPlugIn() {
    // RTLD_NOLOAD gives a handle only when the library is already in the process. A null result
    // therefore means that the host did not load it, and this call can't hide that by loading it
    // itself.
    void* lib = dlopen(kPluginPath, RTLD_NOW | RTLD_NOLOAD);
    if (!lib) return nullptr;
    auto get = reinterpret_cast<GetPlugInProc>(dlsym(lib, "GetPlugIn"));
    PlugIn* plugin = get ? get() : nullptr;
    // The dlopen above raised the library's reference count, and this lowers it again. The
    // returned pointer stays usable only while the host keeps the library loaded, so the
    // Application must outlive its use.
    dlclose(lib); // the host keeps its own handle
    return plugin;
}

// The list has 36 names, each followed by a comma, the last one too. It is compared character for
// character, so the spelling must stay as the plug-in writes it. A name added here needs one more
// flag in the expectations below.
std::string DefaultNames() {
    return "InputRuby,Multitone,Export hiden links,Bmp Conv,CharPattern,Pie,Backgly Tools,"
           "Strokes Tools,Exportpdf,CreatFrames,FootNotes,Clear Space,Chinese ruby,Chineseindex,"
           "oncefindtext,findtext,BindObeject,Graph,Export Fonts,fit overflow,"
           "Creat TextFrames From,Table,copytext,Single Page,Cut & Paste,move item,"
           "Text Transform,add resource,data merge,remove all emptytframe,Split TextFrames,"
           "Remove Empty Frames,Break TextFrames,adjustitem,clear override,Link TextFrames,";
}

TEST(LoadPlugInTest, EveryIDTheResourcesNameIsKnownOnceThePlugInIsLoaded) {
    // The plug-in's resources name its IDs; none is unknown and none of its
    // names is one the host already gives another number.
    qhost::Application app(LoadingOptions());
    // Comparing with an empty list, rather than asking whether it is empty, prints the errors when
    // the test fails.
    EXPECT_EQ(app.StartupErrors(), std::vector<std::string>{});
    PlugIn* plugin = LoadedPlugIn();
    ASSERT_NE(plugin, nullptr) << dlerror();
    std::set<std::string> names;
    for (const PlugInIDName& entry : plugin->GetIDNames())
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " is named twice";
    // One name known to be there shows that the list was filled; the loop above would also pass on
    // an empty one.
    EXPECT_TRUE(names.count("kRubyPanelBoss"));
}

TEST(LoadPlugInTest, HostLoadsTheLibraryAndTakesEveryRecord) {
    qhost::Application app(LoadingOptions());
    PlugIn* plugin = LoadedPlugIn();
    ASSERT_NE(plugin, nullptr) << dlerror();
    EXPECT_EQ(plugin->GetPluginID(), kQuorvanePluginID);
    // The host accepted the plug-in only if its registry took every record; a
    // duplicate implementation ID would have been refused.
    std::string error;
    // The host has registered this plug-in at start-up already, so this call also checks that
    // registering it again is accepted.
    EXPECT_TRUE(app.RegisterPlugIn(plugin, &error)) << error;

    const auto records = app.Model().implementations.RecordsOf(kQuorvanePluginID);
    std::set<ImplementationID> ids;
    for (const auto& r : records) {
        EXPECT_TRUE(ids.insert(r.id).second);
        // A record needs all three: a way to create the object, a way to destroy it, and a size
        // other than zero.
        EXPECT_TRUE(r.create && r.destroy && r.size) << std::hex << r.id.Get();
    }
    struct Expected {
        ImplementationID id;
        bool persistent;
    };
    for (const Expected& e :
         {Expected{kMenuSetDataImpl, true}, Expected{kPersistBoolDataImpl, true},
          Expected{kZqdstartShutImpl, false}}) {
        SCOPED_TRACE(e.id.Get());
        const ImplementationRecord* r = app.Model().implementations.Find(e.id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(app.Model().implementations.OwnerOf(e.id), kQuorvanePluginID);
        // A persistent implementation is told by its readWrite function; one that keeps nothing
        // must have none.
        EXPECT_EQ(r->readWrite != nullptr, e.persistent);
    }
}

TEST(LoadPlugInTest, ResourcesPlaceOnlyRegisteredImplementations) {
    qhost::Application app(LoadingOptions());
    for (ClassID cls : {kSessionBoss, kZqdStartupBoss}) {
        SCOPED_TRACE(cls.Get());
        ASSERT_NE(app.Model().classes.Find(cls), nullptr);
        // Each interface a class offers is paired with an implementation ID, and that ID must lead
        // to a record, or the interface could not be made.
        for (const auto& [iid, impl] : app.Model().classes.InterfacesOf(cls))
            EXPECT_NE(app.Model().implementations.Find(impl), nullptr) << std::hex << impl.Get();
    }
    ISession* session = app.GetSession();
    // Asking the live session goes further than the tables above: the interfaces must really come
    // out of the object.
    for (PMIID iid : {IID_IMENUSETDATA, IID_INNERUSEFLAG, IID_HUBINDICATORFLAG})
        EXPECT_TRUE(InterfacePtr<IPMUnknown>(session, iid)) << std::hex << iid.Get();
}

TEST(LoadPlugInTest, StartUpWritesTheDefaultToolSettingsIntoAnEmptySession) {
    qhost::Application app(LoadingOptions());
    InterfacePtr<IMenuSetData> data(app.GetSession(), UseDefaultIID);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetNames().ToUTF8(), DefaultNames());
    // There is one flag for each of the 36 names: 0 for the first two, InputRuby and Multitone,
    // and 1 for the other 34.
    EXPECT_EQ(data->GetFlags().ToUTF8(), "00" + std::string(34, '1'));
}

TEST(LoadPlugInTest, SessionFileKeepsTheToolSettingsAndFlags) {
    const qtest::ScratchDir scratch;
    const auto file = scratch / "load-session.json";
    // The first run must find no file, or it would start from settings that are not its own.
    // Removing a file that does not exist is no error.
    std::filesystem::remove(file);
    auto options = LoadingOptions();
    options.sessionFile = file.string();
    {
        // The block ends the first application before the file is looked for and before a second
        // one opens it.
        qhost::Application app(options);
        InterfacePtr<IMenuSetData> data(app.GetSession(), UseDefaultIID);
        ASSERT_TRUE(data);
        // The user reordered and hid tools; a later start-up must keep that.
        data->SetNames(WideString::FromUTF8("Table,Clear Space,中文,"));
        // Three names take three flags. The Chinese name also shows that text outside ASCII
        // survives the file.
        data->SetFlags(WideString::FromUTF8("011"));
        InterfacePtr<IPersistBoolData> innerUse(app.GetSession(), IID_INNERUSEFLAG);
        innerUse->Set(kTrue);
    }
    ASSERT_TRUE(std::filesystem::exists(file));
    {
        qhost::Application app(options);
        InterfacePtr<IMenuSetData> data(app.GetSession(), UseDefaultIID);
        ASSERT_TRUE(data);
        // Start-up fills in the defaults only where nothing is stored; writing them every time
        // would lose the user's order here.
        EXPECT_EQ(data->GetNames().ToUTF8(), "Table,Clear Space,中文,");
        EXPECT_EQ(data->GetFlags().ToUTF8(), "011");
        InterfacePtr<IPersistBoolData> innerUse(app.GetSession(), IID_INNERUSEFLAG);
        EXPECT_EQ(*innerUse->Get(), kTrue);
    }
    // A fresh session file written by start-up alone holds the defaults.
    std::filesystem::remove(file);
    { qhost::Application app(options); }
    {
        // This run reads what the one before it wrote without any change by a user, so the
        // defaults must survive the file as well.
        qhost::Application app(options);
        InterfacePtr<IMenuSetData> data(app.GetSession(), UseDefaultIID);
        EXPECT_EQ(data->GetNames().ToUTF8(), DefaultNames());
        EXPECT_EQ(data->GetFlags().ToUTF8(), "00" + std::string(34, '1'));
    }
    std::filesystem::remove(file);
}

} // namespace
