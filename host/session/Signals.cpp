/*
 * Turns document and command notifications into calls on responder objects. At startup an observer
 * attaches to the session's subject; from then on each created or opened document is watched for
 * commands until it closes. Document messages and commands declared as making page items both end
 * in SignalResponders, which searches the application's model for classes offering the service and
 * runs each on a new object. The set of declared commands lives in the current registry, so
 * commands must be declared before they run for their items to be signalled.
 */
#include "host/session/Signals.h"

#include "host/command/ICommand.h"
#include "host/command/ISubject.h"
#include "host/object/Boss.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/session/Application.h"
#include "host/session/HostModule.h"
#include "host/session/IDocument.h"
#include "host/session/ISession.h"
#include "host/session/Resources.h"
#include "host/session/Responders.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace qhost {

namespace {

constexpr ClassID kSignalsServiceBoss = ids::S + 0x48;
constexpr ImplementationID kSignalsStartupImpl = ids::S + 0x48;
constexpr ImplementationID kSignalsObserverImpl = ids::S + 0x49;

// Carries the facts of one signal to one responder. It is built on the stack for each call to
// Respond, so a responder must copy what it needs rather than keep the pointer.
class SignalMgr : public ISignalMgr {
public:
    SignalMgr(ServiceID service, UIDRef document, UIDRef item)
        : service_(service), document_(document), item_(item) {}
    ServiceID GetServiceID() const override { return service_; }
    UIDRef GetDocument() const override { return document_; }
    UIDRef GetPageItem() const override { return item_; }

private:
    ServiceID service_;
    UIDRef document_, item_;
};

// Classes that both provide services and respond, in ID order.
std::vector<ClassID> ResponderClasses(const ObjectModel& model) {
    std::vector<ClassID> out;
    // Only IDs with a registered name are visited, so a class defined without one is not found as
    // a responder. An ID that names no class is skipped.
    for (uint32 id : NamedIDValues()) {
        if (!model.classes.Find(ClassID(id))) continue;
        auto interfaces = model.classes.InterfacesOf(ClassID(id));
        auto has = [&](PMIID iid) {
            return std::any_of(interfaces.begin(), interfaces.end(),
                               [iid](const auto& e) { return e.first == iid; });
        };
        // Both interfaces are required: the provider says which services the class offers, the
        // responder does the work.
        if (has(IID_IK2SERVICEPROVIDER) && has(IID_IRESPONDER)) out.push_back(ClassID(id));
    }
    return out;
}

bool Provides(const ObjectModel& model, ClassID cls, ServiceID service) {
    // The services are known only to a live provider, so an object is made just to ask it.
    // SignalResponders makes another one for the response.
    InterfacePtr<IK2ServiceProvider> provider(
        static_cast<IK2ServiceProvider*>(CreateObject(model, cls, IID_IK2SERVICEPROVIDER)));
    if (!provider) return false;
    K2Vector<ServiceID> ids;
    provider->GetServiceIDs(ids);
    return ids.Location(service) >= 0;
}

// The command classes the application's areas declared as making page items.
struct PageItemCommands {
    std::set<ClassID> classes;
};

bool MakesPageItems(ClassID change) {
    return CurrentRegistry<PageItemCommands>().classes.contains(change);
}

// Hears the session's document messages and each open document's commands.
class SignalsObserver : public CObserver {
public:
    void Update(const ClassID& change, ISubject*, const PMIID& protocol, void* changedBy) override {
        if (protocol == IID_IDOCUMENTLIST) {
            // The cast from void* neither checks nor adjusts the pointer, so the sender must have
            // passed an IDocument pointer for this protocol.
            auto* doc = static_cast<IDocument*>(changedBy);
            if (!doc) return;
            // Closing only ends the watch; no responder is signalled for it.
            if (change == kDocumentClosingMessage) {
                Watch(doc, false);
                return;
            }
            if (change == kDocumentCreatedMessage || change == kDocumentOpenedMessage)
                Watch(doc, true);
            // A message outside the three cases yields an invalid ServiceID, which the test below
            // drops.
            const ServiceID service =
                change == kDocumentCreatedMessage  ? kAfterNewDocSignalResponderService
                : change == kDocumentOpenedMessage ? kAfterOpenDocSignalResponderService
                : change == kDocumentSavedMessage  ? kAfterSaveDocSignalResponderService
                                                   : ServiceID();
            if (service.IsValid()) SignalResponders(service, doc->GetDocWorkSpace());
        } else if (protocol == IID_IDOCUMENTCHANGED && changedBy && MakesPageItems(change)) {
            const auto* cmd = static_cast<const ICommand*>(changedBy);
            // Items are announced only when the command is neither being undone nor in another
            // undo state, so stepping through the history does not signal them again.
            if (cmd->GetUndoState() != ICommand::kNotUndoing) return;
            const UIDList items = cmd->GetItemList();
            IDataBase* db = items.GetDataBase();
            if (!db) return;
            // One signal goes out per item, so a command that made three items calls
            // SignalResponders three times. The document is given by its database's root UID.
            for (int32 i = 0; i < items.Length(); ++i)
                SignalResponders(kNewPageItemSignalResponderService, UIDRef(db, db->GetRootUID()),
                                 items.GetRef(i));
        }
    }

private:
    void Watch(IDocument* doc, bool on) {
        InterfacePtr<ISubject> subject(doc, IID_ISUBJECT);
        if (!subject) return;
        // Testing first makes repeated calls harmless: a document that is announced twice is still
        // attached once, and its items are not signalled twice.
        if (on && !subject->IsAttached(this, IID_IDOCUMENTCHANGED))
            subject->AttachObserver(this, IID_IDOCUMENTCHANGED);
        if (!on && subject->IsAttached(this, IID_IDOCUMENTCHANGED))
            subject->DetachObserver(this, IID_IDOCUMENTCHANGED);
    }
};

class SignalsStartup : public IStartupShutdownService {
public:
    void Startup() override {
        InterfacePtr<ISubject> subject(GetExecutionContextSession(), IID_ISUBJECT);
        // The observer is found through this object because Install puts both interfaces on the
        // same boss. Shutdown finds it the same way to detach it.
        InterfacePtr<IObserver> observer(this, IID_IOBSERVER);
        if (subject && observer && !subject->IsAttached(observer, IID_IDOCUMENTLIST))
            subject->AttachObserver(observer, IID_IDOCUMENTLIST);
    }
    void Shutdown() override {
        InterfacePtr<ISubject> subject(GetExecutionContextSession(), IID_ISUBJECT);
        InterfacePtr<IObserver> observer(this, IID_IOBSERVER);
        if (subject && observer && subject->IsAttached(observer, IID_IDOCUMENTLIST))
            subject->DetachObserver(observer, IID_IDOCUMENTLIST);
    }
};

void Install(ObjectModel& model) {
    // The host's own class, under an ID of its own: it cannot clash.
    std::ignore = model.classes.Define(
        {kSignalsServiceBoss,
         {},
         "kSignalsServiceBoss",
         {{IID_ISTARTUPSHUTDOWN, kSignalsStartupImpl}, {IID_IOBSERVER, kSignalsObserverImpl}}});
    RegisterNamedID("kSignalsServiceBoss", kSignalsServiceBoss.Get());
    RegisterNamedID("IID_IRESPONDER", IID_IRESPONDER.Get());
}

} // namespace

// The registry keeps a set, so declaring a command class twice has no further effect.
void DeclarePageItemCommand(ClassID command) {
    CurrentRegistry<PageItemCommands>().classes.insert(command);
}

int32 SignalResponders(ServiceID service, const UIDRef& document, const UIDRef& pageItem) {
    auto* app = Application::Current();
    if (!app) return 0;
    int32 responded = 0;
    // The class list is built once before the loop, so a class that a responder defines while it
    // runs is not reached in this pass.
    for (ClassID cls : ResponderClasses(app->Model())) {
        if (!Provides(app->Model(), cls, service)) continue;
        InterfacePtr<IResponder> responder(
            static_cast<IResponder*>(CreateObject(app->Model(), cls, IID_IRESPONDER)));
        if (!responder) continue;
        SignalMgr signal(service, document, pageItem);
        responder->Respond(&signal);
        // Counts calls to Respond, not classes found: if three classes offer the service and one
        // cannot be created as a responder, the result is 2. Without an application it is 0.
        ++responded;
    }
    return responded;
}

} // namespace qhost

using qhost::SignalsObserver;
using qhost::SignalsStartup;
HOST_IMPLEMENTATION(SignalsStartup, qhost::kSignalsStartupImpl);
HOST_IMPLEMENTATION(SignalsObserver, qhost::kSignalsObserverImpl);
HOST_MODULE(signals, qhost::Install);
