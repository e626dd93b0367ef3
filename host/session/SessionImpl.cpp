// The session and document implementations of the core.

#include "host/command/ISubject.h"
#include "host/object/IDataBase.h"
#include "host/object/IPMStream.h"
#include "host/object/ImplementationRegistry.h"
#include "host/session/Application.h"
#include "host/session/IApplication.h"
#include "host/session/IDocument.h"
#include "host/session/IDocumentList.h"
#include "host/session/ISession.h"

namespace {

// Holds no document of its own: each call asks the current application for its front document, so
// nothing here goes stale when the front document changes. Null without a running application.
class ActiveContext : public IActiveContext {
public:
    IDocument* GetContextDocument() const override {
        auto* app = qhost::Application::Current();
        return app ? app->GetFrontDocument() : nullptr;
    }
};

class SessionImpl : public ISession {
public:
    IActiveContext* GetActiveContext() const override { return &context_; }
    // Points into the running application's model, which owns the registry; null when no
    // application is current.
    ImplementationRegistry* GetImplementationRegistry() const override {
        auto* app = qhost::Application::Current();
        return app ? &app->Model().implementations : nullptr;
    }
    IApplication* QueryApplication() const override {
        return static_cast<IApplication*>(QueryInterface(IID_IAPPLICATION));
    }

private:
    // Mutable because the const GetActiveContext hands out a non-const pointer. That pointer lives
    // only as long as this session object.
    mutable ActiveContext context_;
};

class DocumentListImpl : public IDocumentList {
public:
    int32 GetDocCount() const override { return static_cast<int32>(Documents().size()); }
    // An index outside the list gives null: with two documents, 0 and 1 work, while 2 and -1
    // return null.
    IDocument* GetNthDoc(int32 index) const override {
        const auto docs = Documents();
        return index >= 0 && index < static_cast<int32>(docs.size())
                   ? docs[static_cast<size_t>(index)]
                   : nullptr;
    }
    IDocument* FindDoc(const IDataBase* db) const override {
        // Without this test a null argument would match a document that has no database.
        if (!db) return nullptr;
        for (IDocument* doc : Documents())
            if (doc && doc->GetDocDataBase() == db) return doc;
        return nullptr;
    }

private:
    // Returns a copy taken at the moment of the call, so an index from one call may name another
    // document after one is opened or closed.
    static std::vector<IDocument*> Documents() {
        auto* app = qhost::Application::Current();
        return app ? app->Documents() : std::vector<IDocument*>();
    }
};

class DocumentImpl : public IDocument {
public:
    PMString GetName() const override {
        return PMString(name_, PMString::kDontTranslateDuringCall);
    }
    void SetName(const PMString& name) override {
        // PreDirty comes before the member changes. SetFilePath does without it because the path
        // is not saved.
        PreDirty();
        name_ = name.GetPlatformString();
    }
    const std::string& GetFilePath() const override { return path_; }
    void SetFilePath(std::string path) override { path_ = std::move(path); }
    bool IsModified() const override {
        IDataBase* db = GetDocDataBase();
        return db && db->IsModified();
    }
    // One routine serves both directions: the name travels as a WideString and is stored back only
    // when reading.
    void ReadWrite(IPMStream* s, ImplementationID) override {
        WideString name = WideString::FromUTF8(name_);
        name.ReadWrite(s);
        if (s->IsReading()) name_ = name.ToUTF8();
    }

private:
    std::string name_;
    std::string path_; // where it lives now: not saved in the file itself
};

} // namespace

HOST_IMPLEMENTATION(SessionImpl, kSessionImpl);
HOST_IMPLEMENTATION(DocumentListImpl, kDocumentListImpl);
HOST_PERSISTENT_IMPLEMENTATION(DocumentImpl, kDocumentImpl);
