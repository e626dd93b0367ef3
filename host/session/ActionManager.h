#pragma once
// Actions: the resources' "actions" section gives each action ID its menu
// name and the boss class of the action component that performs it. The host
// makes each component once per session, when it first delivers an action to
// it, and calls its PerformAction with the action ID.

#include "host/object/IPMUnknown.h"
#include "host/session/SessionIDs.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IActiveContext;
class IActionStateList;

constexpr PMIID IID_IACTIONCOMPONENT = qhost::ids::S + 0x41;
constexpr PMIID IID_IACTIONMANAGER = qhost::ids::S + 0x42;
constexpr ImplementationID kActionManagerImpl = qhost::ids::S + 0x42;

// A point on the screen where a context menu was opened; unused here.
struct SysPoint {
    int32 x = 0;
    int32 y = 0;
};
constexpr SysPoint kInvalidMousePoint{-1, -1};

class IActionComponent : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IACTIONCOMPONENT;
    virtual void UpdateActionStates(IActiveContext* context, IActionStateList* list,
                                    SysPoint mousePoint, IPMUnknown* widget) = 0;
    virtual void PerformAction(IActiveContext* context, ActionID actionID, SysPoint mousePoint,
                               IPMUnknown* widget) = 0;
};

// The host's base for action components: it leaves every action enabled.
class CActionComponent : public IActionComponent {
public:
    void UpdateActionStates(IActiveContext*, IActionStateList*, SysPoint, IPMUnknown*) override {}
};

// The session's components, made on first use.
class IActionManager : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IACTIONMANAGER;
    // The component of that class with a reference, or null when it cannot be made.
    virtual IActionComponent* QueryComponent(ClassID component) = 0;
};

namespace qhost {

struct ActionDefinition {
    ActionID id;
    std::string name;
    ClassID component;
};

// Delivers the action to its component. kSuccess when delivered (what the
// worker did shows in the document and its undo history),
// kInvalidParameterError for an action no resource defines, kFailure without
// a session or when the component cannot be made.
[[nodiscard]] ErrorCode PerformAction(ActionID action);
// The action whose menu name is exactly `name`; a number ("0x2E4D11",
// "3034385") or "P+n" is taken as the ID itself when an action has it.
std::optional<ActionID> FindActionByName(std::string_view name);
// The menu name of an action, empty when unknown.
std::string ActionName(ActionID action);
// Every defined action in ID order.
std::vector<ActionDefinition> Actions();

} // namespace qhost
