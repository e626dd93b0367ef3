#include "host/session/Application.h"

#include "host/io/OutsideFile.h"

#include "host/base/StringTable.h"
#include "host/command/ISubject.h"
#include "host/io/DocumentFile.h"
#include "host/object/Boss.h"
#include "host/object/InterfacePtr.h"
#include "host/session/HostModule.h"
#include "host/session/IDocument.h"
#include "host/session/ISession.h"
#include "host/session/IStartupShutdownService.h"
#include "host/session/PlugIn.h"
#include "host/session/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <tuple>

namespace qhost {

namespace {
Application* gApplication = nullptr;
using json = nlohmann::json;

// The named member of a resource object, or an empty one of the same kind.
const json& Member(const json& object, const char* name, const json& empty) {
    auto it = object.find(name);
    return it == object.end() ? empty : *it;
}
const json kEmptyList = json::array();
const json kEmptyObject = json::object();

bool ReadInterfaces(const json& list, std::vector<std::pair<PMIID, ImplementationID>>& out,
                    std::string& error) {
    if (!list.is_array()) {
        error = "interfaces must be a list of [interface, implementation] pairs";
        return false;
    }
    for (const auto& pair : list) {
        if (!pair.is_array() || pair.size() != 2) {
            error = "interfaces must be a list of [interface, implementation] pairs";
            return false;
        }
        auto iid = ParseResourceID(pair[0]);
        auto impl = ParseResourceID(pair[1]);
        if (!iid || !impl) {
            error = "interfaces " + pair.dump() + ": " + ResourceIDError(iid ? pair[1] : pair[0]);
            return false;
        }
        out.emplace_back(PMIID(*iid), ImplementationID(*impl));
    }
    return true;
}
} // namespace

std::vector<HostModule>& HostModules() {
    static std::vector<HostModule> modules;
    return modules;
}

struct Application::OpenDoc {
    std::unique_ptr<IDataBase> db;
    IDocument* doc = nullptr;
    bool closing = false;
};

std::vector<Application::DocumentSetup>& Application::DocumentSetupHooks() {
    static std::vector<DocumentSetup> hooks;
    return hooks;
}

Application* Application::Current() {
    return gApplication;
}

Application::Application(ApplicationOptions options) : options_(std::move(options)) {
    if (options_.appFolder.empty()) {
        std::error_code ec;
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (!ec) options_.appFolder = program.parent_path().string();
    }
    gApplication = this;
    CommandProcessor::SetCurrent(&processor_);
    StringTable::SetCurrent(&Registry<StringTable>());
    // The host's own implementations, under IDs of their own: they cannot clash.
    for (const auto& record : HostImplementations())
        std::ignore = model_.implementations.Register(kHostPluginID, record);
    DefineCoreClasses();
    for (const auto& module : HostModules())
        module.install(model_);

    // The session exists before the plug-ins register: they register into its registry.
    sessionDb_ = std::make_unique<IDataBase>(model_, nullptr, "session");
    sessionDb_->SetRootUID(sessionDb_->NewUID(kSessionBoss));

    std::string resources = options_.resourceDir;
    if (resources.empty()) {
        const char* env = std::getenv("QUORVANE_RESOURCES");
        resources = env && *env ? env : QUORVANE_DEFAULT_RESOURCES;
    }
    options_.resourceDir = resources;
    std::string error;
    for (PlugIn* plugin : options_.linkedPlugins)
        if (!RegisterPlugIn(plugin, &error)) startupErrors_.push_back("a linked plug-in: " + error);
    for (const auto& path : options_.plugins)
        if (error.clear(); !LoadPlugIn(path, &error))
            startupErrors_.push_back("the plug-in " + path + " did not load: " + error);
    if (error.clear(); !LoadResources(resources, &error))
        startupErrors_.push_back("the resources were not all read: " + error);
    sessionDb_->GetBoss(sessionDb_->GetRootUID())->CompleteInterfaces();

    // The session's data lives in a database of its own, outside the undo history.
    // A damaged session file is set aside: the session starts fresh, and the
    // reason stays readable through SessionLoadError().
    if (!options_.sessionFile.empty() && std::filesystem::exists(options_.sessionFile)) {
        LoadOptions lenient;
        lenient.refuseUnknownData = false; // data of a plug-in not loaded now
        auto loaded = LoadDataBaseFile(options_.sessionFile, "session", model_, nullptr, lenient);
        if (loaded.db && loaded.db->GetClass(loaded.db->GetRootUID()) != kSessionBoss)
            loaded = {nullptr, options_.sessionFile + ": the root object is not the session"};
        if (loaded.db)
            sessionDb_ = std::move(loaded.db);
        else
            sessionLoadError_ = loaded.error;
    }
    sessionDb_->SetModified(false);
    if (options_.runStartupServices) Startup();
}

Application::~Application() {
    // A quitting host closes its documents first, so that everyone watching
    // them hears of it and lets go, then shuts its services down.
    // One already closing fails here: its own close, under way, finishes it.
    while (!documents_.empty())
        if (CloseDocument(documents_.back()->doc) != kSuccess) break;
    // Shutting down here, no caller is left to ask what went wrong: the user is told.
    const bool shutDownBefore = shutDown_;
    Shutdown();
    if (!shutDownBefore && !shutdownError_.empty())
        std::cerr << "quorvane: " << shutdownError_ << "\n";
    front_ = nullptr;
    for (Boss* service : services_)
        service->Release();
    services_.clear();
    sessionDb_.reset();
    processor_.FlushImplicitStep();
    if (gApplication == this) gApplication = nullptr;
    if (&StringTable::Instance() == &Registry<StringTable>()) StringTable::SetCurrent(nullptr);
    if (CommandProcessor::Current() == &processor_) CommandProcessor::SetCurrent(nullptr);
    // What the plug-ins registered may hold their code: it goes before they do.
    registries_.clear();
    // Libraries close last: their implementations' code must outlive every object.
    for (void* lib : libraries_)
        dlclose(lib);
}

void Application::DefineCoreClasses() {
    // The host's own classes, under IDs of their own: they cannot clash.
    std::ignore = model_.classes.Define({kSessionBoss,
                                         {},
                                         "kSessionBoss",
                                         {{IID_ISUBJECT, kSubjectImpl},
                                          {IID_ISESSION, kSessionImpl},
                                          {IID_IDOCUMENTLIST, kDocumentListImpl}}});
    std::ignore = model_.classes.Define(
        {kDocBoss, {}, "kDocBoss", {{IID_ISUBJECT, kSubjectImpl}, {IID_IDOCUMENT, kDocumentImpl}}});
    RegisterNamedID("kSessionBoss", kSessionBoss.Get());
    RegisterNamedID("kDocBoss", kDocBoss.Get());
    RegisterNamedID("IID_ISUBJECT", IID_ISUBJECT.Get());
    RegisterNamedID("IID_IOBSERVER", IID_IOBSERVER.Get());
    RegisterNamedID("IID_ISTARTUPSHUTDOWN", IID_ISTARTUPSHUTDOWN.Get());
    RegisterNamedID("IID_IK2SERVICEPROVIDER", IID_IK2SERVICEPROVIDER.Get());
    RegisterNamedID("kSubjectImpl", kSubjectImpl.Get());
    RegisterNamedID("kStartupShutdownService", kStartupShutdownService.Get());
}

bool Application::RegisterPlugIn(PlugIn* plugin, std::string* error) {
    if (!plugin) {
        if (error) *error = "no plug-in";
        return false;
    }
    if (std::find(plugins_.begin(), plugins_.end(), plugin) != plugins_.end()) return true;
    if (!plugin->Register()) {
        if (error) *error = "the plug-in refused to register";
        return false;
    }
    plugins_.push_back(plugin);
    // A name the host (or another plug-in) already gives another number keeps
    // that number: the resources using it mean the first.
    std::string clashes;
    for (const PlugInIDName& entry : plugin->GetIDNames()) {
        auto [it, added] = NamedIDs().emplace(entry.name, entry.id);
        if (!added && it->second != entry.id) clashes += (clashes.empty() ? "" : ", ") + it->first;
    }
    if (clashes.empty()) return true;
    if (error) *error = "the plug-in names IDs that already have other numbers: " + clashes;
    return false;
}

bool Application::LoadPlugIn(const std::string& path, std::string* error) {
    // RTLD_NODELETE keeps the code mapped after the last dlclose, so that what
    // runs at exit (and the leak checker's stacks) can still reach it.
    void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!lib) {
        if (error) *error = dlerror();
        return false;
    }
    auto get = reinterpret_cast<GetPlugInProc>(dlsym(lib, "GetPlugIn"));
    if (!get) {
        if (error) *error = path + " exports no GetPlugIn";
        dlclose(lib);
        return false;
    }
    libraries_.push_back(lib);
    return RegisterPlugIn(get(), error);
}

bool Application::LoadResources(const std::string& dir, std::string* error) {
    std::error_code listing;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(dir, listing), end; !listing && it != end;
         it.increment(listing))
        if (it->path().extension() == ".json") files.push_back(it->path());
    if (listing) {
        if (error) *error = "cannot read the folder " + dir + ": " + listing.message();
        return false;
    }
    std::sort(files.begin(), files.end());
    bool ok = true;
    auto fail = [&](const std::string& why) {
        ok = false;
        if (error && error->empty()) *error = why;
    };
    for (const auto& file : files) {
        std::string text, why;
        if (ReadOutsideFile(file, OutsideFileKind::kResource, text, &why) != kSuccess) {
            fail(why);
            continue;
        }
        json doc = json::parse(text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            fail(file.string() + ": not valid JSON (damaged or truncated)");
            continue;
        }
        // Entries of the wrong kind (a class that is a number, a name that
        // is a list) are the file's damage, reported like any other.
        try {
            std::string why;
            for (const auto& cls : Member(doc, "classes", kEmptyList)) {
                BossClass def;
                const json& idField = Member(cls, "id", kEmptyObject);
                auto id = ParseResourceID(idField);
                if (!id) {
                    fail(file.string() + ": a class has no valid id: " + ResourceIDError(idField));
                    continue;
                }
                def.id = *id;
                // A class written by its name needs no second one.
                def.name = cls.value("name", idField.is_string() &&
                                                     !idField.get<std::string>().starts_with("P+")
                                                 ? idField.get<std::string>()
                                                 : std::string());
                if (cls.contains("parent")) {
                    auto parent = ParseResourceID(cls["parent"]);
                    if (!parent) {
                        fail(file.string() + ": the parent of class " + idField.dump() + ": " +
                             ResourceIDError(cls["parent"]));
                        continue;
                    }
                    def.parent = *parent;
                }
                if (!ReadInterfaces(Member(cls, "interfaces", kEmptyList), def.interfaces, why)) {
                    fail(file.string() + ": " + why);
                    continue;
                }
                if (!def.name.empty()) RegisterNamedID(def.name, def.id.Get());
                if (model_.classes.Define(def) != kSuccess)
                    fail(file.string() + ": class defined twice: " + def.name);
            }
            for (const auto& addin : Member(doc, "addins", kEmptyList)) {
                auto cls = ParseResourceID(Member(addin, "class", kEmptyObject));
                std::vector<std::pair<PMIID, ImplementationID>> interfaces;
                if (!cls) {
                    fail(file.string() + ": an add-in's class: " +
                         ResourceIDError(Member(addin, "class", kEmptyObject)));
                    continue;
                }
                if (!ReadInterfaces(Member(addin, "interfaces", kEmptyList), interfaces, why)) {
                    fail(file.string() + ": bad add-in " + why);
                    continue;
                }
                for (const auto& [iid, impl] : interfaces)
                    model_.classes.AddIn(*cls, iid, impl);
            }
            for (const auto& [locale, table] : Member(doc, "strings", kEmptyObject).items())
                for (const auto& [key, text] : table.items())
                    if (text.is_string())
                        StringTable::Instance().Add(locale, key, text.get<std::string>());
            // The sections are not looked at again: each goes to its handler whole.
            for (auto section = doc.begin(); section != doc.end(); ++section) {
                auto handler = ResourceSectionHandlers().find(section.key());
                if (handler == ResourceSectionHandlers().end()) continue;
                if (!handler->second(std::move(section.value()), why))
                    fail(file.string() + ": " + section.key() + ": " + why);
            }
        } catch (const json::exception& e) {
            fail(file.string() + ": damaged (" + e.what() + ")");
        }
    }
    return ok;
}

void Application::Startup() {
    if (started_) return;
    started_ = true;
    // Every class that provides the start-up service gets one instance for the session.
    for (uint32 id : NamedIDValues()) {
        const BossClass* cls = model_.classes.Find(ClassID(id));
        if (!cls) continue;
        auto interfaces = model_.classes.InterfacesOf(cls->id);
        bool isService = std::any_of(interfaces.begin(), interfaces.end(),
                                     [](const auto& e) { return e.first == IID_ISTARTUPSHUTDOWN; });
        if (!isService) continue;
        InterfacePtr<IStartupShutdownService> service(static_cast<IStartupShutdownService*>(
            CreateObject(model_, cls->id, IID_ISTARTUPSHUTDOWN)));
        if (!service) continue;
        service->GetBoss()->AddRef();
        services_.push_back(service->GetBoss());
        service->Startup();
    }
}

void Application::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    if (started_)
        for (auto it = services_.rbegin(); it != services_.rend(); ++it) {
            InterfacePtr<IStartupShutdownService> service(
                static_cast<IStartupShutdownService*>((*it)->Query(IID_ISTARTUPSHUTDOWN)));
            if (service) service->Shutdown();
        }
    // The session's data is kept whether or not the services ran.
    if (!options_.sessionFile.empty() && sessionDb_ && sessionDb_->IsModified()) {
        std::string why;
        if (SaveSessionData(SessionSavePath(), &why) != kSuccess)
            shutdownError_ = "the session data was not saved: " +
                             (why.empty() ? "cannot write " + SessionSavePath() : why);
    }
}

ISession* Application::GetSession() const {
    if (!sessionDb_) return nullptr;
    Boss* boss = sessionDb_->GetBoss(sessionDb_->GetRootUID());
    if (!boss) return nullptr;
    auto* session = static_cast<ISession*>(boss->Query(IID_ISESSION));
    if (session) session->Release(); // the session database keeps it alive
    return session;
}

std::string Application::SessionSavePath() const {
    if (options_.sessionFile.empty() || sessionLoadError_.empty()) return options_.sessionFile;
    return options_.sessionFile + ".new";
}

ErrorCode Application::SaveSessionData(const std::string& path, std::string* error) const {
    return SaveDataBaseFile(*sessionDb_, path, "session", error);
}

void Application::Broadcast(ClassID message, PMIID protocol, void* changedBy) {
    ISession* session = GetSession();
    if (!session) return;
    InterfacePtr<ISubject> subject(session, IID_ISUBJECT);
    if (subject) subject->Change(message, protocol, changedBy);
}

IDocument* Application::Adopt(std::unique_ptr<IDataBase> db, const std::string& path,
                              bool created) {
    auto open = std::make_unique<OpenDoc>();
    Boss* root = db->GetBoss(db->GetRootUID());
    open->doc = root ? static_cast<IDocument*>(root->Query(IID_IDOCUMENT)) : nullptr;
    if (!open->doc) return nullptr;
    open->doc->Release(); // the database keeps the root alive
    open->doc->SetFilePath(path);
    open->db = std::move(db);
    IDocument* doc = open->doc;
    documents_.push_back(std::move(open));
    Broadcast(created ? kDocumentCreatedMessage : kDocumentOpenedMessage, IID_IDOCUMENTLIST, doc);
    // What the responders did to make the document ready belongs to making or
    // opening it, which is not undone: the user's history starts here, also
    // when a command made the document inside a sequence still open.
    processor_.Forget(doc->GetDocDataBase());
    SetFrontDocument(doc);
    return doc;
}

IDocument* Application::NewDocument(const std::string& name,
                                    const std::function<void(IDocument*)>& setup) {
    auto db = std::make_unique<IDataBase>(model_, nullptr, name);
    db->SetRootUID(db->NewUID(kDocBoss));
    InterfacePtr<IDocument> doc(db.get(), db->GetRootUID(), IID_IDOCUMENT);
    if (!doc) return nullptr;
    doc->SetName(PMString(name, PMString::kDontTranslateDuringCall));
    for (const auto& hook : DocumentSetupHooks())
        hook(doc);
    if (setup) setup(doc);
    db->SetModified(false);
    db->SetTracker(&processor_);
    return Adopt(std::move(db), "", true);
}

std::uintmax_t Application::MaxDocumentFileSize() const {
    return options_.maxDocumentFileSize != 0 ? options_.maxDocumentFileSize
                                             : MaxDataBaseFileSize("document");
}

IDocument* Application::OpenDocument(const std::string& path, std::string* error) {
    LoadOptions options;
    options.maxFileSize = MaxDocumentFileSize();
    auto loaded = LoadDataBaseFile(path, "document", model_, &processor_, options);
    if (!loaded.db) {
        if (error) *error = loaded.error;
        return nullptr;
    }
    if (!loaded.db->GetBoss(loaded.db->GetRootUID())->Has(IID_IDOCUMENT)) {
        if (error) *error = path + ": the root object is not a document";
        return nullptr;
    }
    return Adopt(std::move(loaded.db), path, false);
}

ErrorCode Application::SaveDocument(IDocument* doc, const std::string& path, std::string* error) {
    if (!doc) return kFailure;
    processor_.FlushImplicitStep();
    IDataBase* db = doc->GetDocDataBase();
    ErrorCode result = SaveDataBaseFile(*db, path, "document", error, MaxDocumentFileSize());
    if (result != kSuccess) return result;
    db->SetModified(false);
    doc->SetFilePath(path);
    Broadcast(kDocumentSavedMessage, IID_IDOCUMENTLIST, doc);
    return kSuccess;
}

ErrorCode Application::CloseDocument(IDocument* doc) {
    auto find = [this, doc] {
        return std::find_if(documents_.begin(), documents_.end(),
                            [doc](const auto& d) { return d->doc == doc; });
    };
    auto it = find();
    if (it == documents_.end() || (*it)->closing) return kFailure;
    (*it)->closing = true;
    Broadcast(kDocumentClosingMessage, IID_IDOCUMENTLIST, doc);
    it = find(); // observers may have opened or closed other documents
    std::unique_ptr<OpenDoc> closing = std::move(*it);
    documents_.erase(it);
    // The document behind it comes to the front.
    if (front_ == doc) SetFrontDocument(documents_.empty() ? nullptr : documents_.back()->doc);
    // Objects that callers still hold outlive their database, detached from it.
    closing.reset();
    return kSuccess;
}

void Application::SetFrontDocument(IDocument* doc) {
    auto it = std::find_if(documents_.begin(), documents_.end(),
                           [doc](const auto& d) { return d->doc == doc; });
    if (doc && it == documents_.end()) return; // not an open document
    // Documents are kept front-most last, so that closing one brings the one
    // behind it forward.
    if (doc) std::rotate(it, std::next(it), documents_.end());
    if (front_ == doc) return;
    front_ = doc;
    processor_.SetFrontDataBase(doc ? doc->GetDocDataBase() : nullptr);
    Broadcast(kActiveDocumentChangedMessage, IID_IACTIVECONTEXT, doc);
}

std::vector<IDocument*> Application::Documents() const {
    std::vector<IDocument*> out;
    for (const auto& d : documents_)
        out.push_back(d->doc);
    return out;
}

} // namespace qhost

ISession* GetExecutionContextSession() {
    auto* app = qhost::Application::Current();
    return app ? app->GetSession() : nullptr;
}
