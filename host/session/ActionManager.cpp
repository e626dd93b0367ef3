/*
 * Turns action IDs into calls on the components that carry them out. Loading resources passes each
 * "actions" section to ReadActions, which fills a table by ID; PerformAction looks an ID up there,
 * asks the session's manager for the component of that class and calls it. The lookup functions
 * read the same table. Install must run before the session object is made, because it adds the
 * manager to the session's class.
 */
#include "host/session/ActionManager.h"

#include "host/object/Boss.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"
#include "host/session/Application.h"
#include "host/session/HostModule.h"
#include "host/session/ISession.h"
#include "host/session/Resources.h"

#include <nlohmann/json.hpp>

#include <map>

namespace qhost {

namespace {

// The resources' action definitions by ID.
struct ActionDefinitions {
    std::map<ActionID, ActionDefinition> byID;
};

std::map<ActionID, ActionDefinition>& Definitions() {
    return CurrentRegistry<ActionDefinitions>().byID;
}

// Stops at the first bad entry, but the entries before it stay defined. An ID met again replaces
// the earlier definition. A name of the wrong JSON type throws, and LoadResources catches that and
// reports the file as damaged.
bool ReadActions(const nlohmann::json& section, std::string& error) {
    if (!section.is_array()) {
        error = "must be a list of {id, name, component}";
        return false;
    }
    for (const auto& item : section) {
        if (!item.is_object()) {
            error = "an action must be an object: " + item.dump();
            return false;
        }
        auto id = ParseResourceID(item.value("id", nlohmann::json()));
        auto component = ParseResourceID(item.value("component", nlohmann::json()));
        if (!id || !component || *id == 0) {
            // Picks the field to blame, the id first. An id of 0 parses without an error text, so
            // it gets its own wording.
            const auto& bad = !id || *id == 0 ? item.value("id", nlohmann::json())
                                              : item.value("component", nlohmann::json());
            error = "an action needs a valid id and component: " + item.dump() + " (" +
                    (ResourceIDError(bad).empty() ? "0 is no action" : ResourceIDError(bad)) + ")";
            return false;
        }
        Definitions()[ActionID(*id)] =
            ActionDefinition{ActionID(*id), item.value("name", std::string()), ClassID(*component)};
    }
    return true;
}

class ActionManager : public IActionManager {
public:
    IActionComponent* QueryComponent(ClassID component) override {
        auto it = components_.find(component);
        if (it == components_.end()) {
            auto* app = Application::Current();
            if (!app) return nullptr;
            InterfacePtr<IActionComponent> made(static_cast<IActionComponent*>(
                CreateObject(app->Model(), component, IID_IACTIONCOMPONENT)));
            // A failure is not remembered, so the next request tries again.
            if (!made) return nullptr;
            it = components_.emplace(component, std::move(made)).first;
        }
        // The map keeps its own reference and the caller gets another, which it must release.
        it->second->AddRef();
        return it->second.get();
    }

private:
    std::map<ClassID, InterfacePtr<IActionComponent>> components_;
};

void Install(ObjectModel& model) {
    model.classes.AddIn(kSessionBoss, IID_IACTIONMANAGER, kActionManagerImpl);
    ResourceSectionHandlers()["actions"] = ReadActions;
    // Lets resource files write this interface by name in their class definitions.
    RegisterNamedID("IID_IACTIONCOMPONENT", IID_IACTIONCOMPONENT.Get());
}

} // namespace

[[nodiscard]] ErrorCode PerformAction(ActionID action) {
    auto def = Definitions().find(action);
    // Checked before the session, so an undefined action gives this error even when there is no
    // session.
    if (def == Definitions().end()) return kInvalidParameterError;
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IActionManager> manager(session, UseDefaultIID);
    // The session pointer is used directly only after this check.
    if (!manager) return kFailure;
    InterfacePtr<IActionComponent> component(manager->QueryComponent(def->second.component));
    if (!component) return kFailure;
    // The component returns nothing, so success means only that the call was made.
    component->PerformAction(session->GetActiveContext(), action, kInvalidMousePoint, nullptr);
    return kSuccess;
}

std::optional<ActionID> FindActionByName(std::string_view name) {
    // Names win over numbers, and among equal names the lowest ID wins because the map is ordered.
    for (const auto& [id, def] : Definitions())
        if (def.name == name) return id;
    // Parsed as a resource would write it: "0x2E4D11" gives 3034385, accepted only if that action
    // is defined.
    auto number = ParseResourceID(nlohmann::json(std::string(name)));
    if (number && Definitions().contains(ActionID(*number))) return ActionID(*number);
    return std::nullopt;
}

std::string ActionName(ActionID action) {
    // Uses find, as indexing the map would define the unknown action.
    auto it = Definitions().find(action);
    return it == Definitions().end() ? std::string() : it->second.name;
}

std::vector<ActionDefinition> Actions() {
    std::vector<ActionDefinition> out;
    for (const auto& [id, def] : Definitions())
        out.push_back(def);
    return out;
}

} // namespace qhost

using qhost::ActionManager;
HOST_IMPLEMENTATION(ActionManager, kActionManagerImpl);
HOST_MODULE(actions, qhost::Install);
