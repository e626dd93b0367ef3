#pragma once
// The running host: the registries, the command processor, the session and
// its data, the loaded plug-ins and the open documents. Tests and the shell
// make one; GetExecutionContextSession answers its session while it lives.

#include "host/command/CommandProcessor.h"
#include "host/object/ObjectModel.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

class Boss;
class IDocument;
class ISession;
class PlugIn;

namespace qhost {

struct ApplicationOptions {
    // Folder of the resource definitions; empty: $QUORVANE_RESOURCES, else the source tree's.
    std::string resourceDir;
    // Plug-in libraries to load and register before start-up.
    std::vector<std::string> plugins;
    // Plug-ins linked into the program (tests), registered like loaded ones.
    std::vector<PlugIn*> linkedPlugins;
    // Session data file read at start and written at shut-down; empty: none.
    std::string sessionFile;
    // Whether the start-up services run (tests may want the bare session).
    bool runStartupServices = true;
    // The family of the default text font, set in text that nothing gives a
    // font; empty: the installed font fontconfig prefers for Chinese text.
    // Tests of layout name the built-in font of fixed metrics here.
    std::string defaultTextFamily;
    // The application's own folder (its "Fonts" subfolder holds the fonts it
    // brings); empty: the folder of the running program.
    std::string appFolder;
    // The largest document file opened, and so saved or made by a place;
    // 0: the reader's own bound (1 GB). Tests give a small one.
    std::uintmax_t maxDocumentFileSize = 0;
};

class Application {
public:
    explicit Application(ApplicationOptions options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current();
    const ApplicationOptions& Options() const { return options_; }
    // The largest document file this session opens (maxDocumentFileSize).
    std::uintmax_t MaxDocumentFileSize() const;
    void SetMaxDocumentFileSize(std::uintmax_t bytes) { options_.maxDocumentFileSize = bytes; }

    // Loads a plug-in library with dlopen and registers it; false with a reason.
    [[nodiscard]] bool LoadPlugIn(const std::string& path, std::string* error = nullptr);
    // Registers a plug-in linked into the program (tests do this).
    [[nodiscard]] bool RegisterPlugIn(PlugIn* plugin, std::string* error = nullptr);
    // Reads the resource definitions of every .json file in the folder.
    [[nodiscard]] bool LoadResources(const std::string& dir, std::string* error = nullptr);
    // Runs the start-up services (once).
    void Startup();
    // Shuts the services down and writes the session's data (once; the
    // destructor does it when no one did before).
    void Shutdown();
    // Why the session's data could not be written at shut-down, naming the
    // file and the reason; empty when it was written or had not changed.
    const std::string& ShutdownError() const { return shutdownError_; }

    // The application's own folder (see ApplicationOptions::appFolder).
    const std::string& AppFolder() const { return options_.appFolder; }
    void SetAppFolder(std::string folder) { options_.appFolder = std::move(folder); }

    ObjectModel& Model() { return model_; }
    CommandProcessor& Processor() { return processor_; }
    ISession* GetSession() const;
    IDataBase* SessionDataBase() const { return sessionDb_.get(); }
    [[nodiscard]] ErrorCode SaveSessionData(const std::string& path,
                                            std::string* error = nullptr) const;
    // Why the session file could not be read at start (the session then
    // started fresh); empty when it was read or there was none.
    const std::string& SessionLoadError() const { return sessionLoadError_; }
    // Where the session's data is written at shut-down: the session file, or,
    // when it could not be read, a file beside it, so that a damaged file (or
    // one a newer version wrote) is kept for the user to look at or recover.
    std::string SessionSavePath() const;
    // What went wrong while the session started: plug-ins that did not load
    // or register, resource files that could not be read. Each names its
    // file and why; empty when everything loaded.
    const std::vector<std::string>& StartupErrors() const { return startupErrors_; }

    // Documents. Each sends its message on the session's subject (see
    // SessionIDs.h): created or opened, then the front document changes to
    // it; saved; closing while it is still whole, then the front changes to
    // the document behind it.
    // `setup` runs after the setup hooks, still outside the undo history
    // (the new-document command gives the pages their size there).
    IDocument* NewDocument(const std::string& name = "Untitled",
                           const std::function<void(IDocument*)>& setup = {});
    IDocument* OpenDocument(const std::string& path, std::string* error = nullptr);
    [[nodiscard]] ErrorCode SaveDocument(IDocument* doc, const std::string& path,
                                         std::string* error = nullptr);
    [[nodiscard]] ErrorCode CloseDocument(IDocument* doc);
    IDocument* GetFrontDocument() const { return front_; }
    void SetFrontDocument(IDocument* doc);
    std::vector<IDocument*> Documents() const;

    // What the application's areas register from its resources and plug-ins
    // (views and panel lists, action definitions, menus, named IDs, strings,
    // fonts): each application holds its own, made on first use, so two
    // applications in one process never see each other's.
    template <class T> T& Registry() {
        auto& slot = registries_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // Run on every new document before it is handed out, outside the undo
    // history (the model creates its first spread, page and layer this way).
    using DocumentSetup = std::function<void(IDocument*)>;
    static std::vector<DocumentSetup>& DocumentSetupHooks();

private:
    struct OpenDoc;
    IDocument* Adopt(std::unique_ptr<IDataBase> db, const std::string& path, bool created);
    void Broadcast(ClassID message, PMIID protocol, void* changedBy);
    void DefineCoreClasses();

    ApplicationOptions options_;
    ObjectModel model_;
    CommandProcessor processor_;
    std::unique_ptr<IDataBase> sessionDb_;
    std::vector<std::unique_ptr<OpenDoc>> documents_;
    IDocument* front_ = nullptr;
    std::vector<void*> libraries_;
    std::vector<PlugIn*> plugins_;
    std::vector<Boss*> services_;
    std::string sessionLoadError_;
    std::vector<std::string> startupErrors_;
    std::string shutdownError_;
    std::map<std::type_index, std::shared_ptr<void>> registries_;
    bool started_ = false;
    bool shutDown_ = false;
};

// The running application's registry of that kind; outside any application,
// one of this process that nothing but such code sees.
template <class T> T& CurrentRegistry() {
    if (auto* app = Application::Current()) return app->Registry<T>();
    static T outside;
    return outside;
}

} // namespace qhost
