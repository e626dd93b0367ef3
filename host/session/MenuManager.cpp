/*
 * Turns the resources' menu definitions and later calls into the running session's menus, kept as
 * a map from menu name to entries. ReadMenus collects definitions in a list held by the current
 * registry. A MenuManager copies that list into its own map on the first call to one of its public
 * methods, so the resources have to be read before that call. Later additions and removals change
 * the manager's map and leave the definitions alone. Entries are stored in the order added and
 * sorted by position when they are read.
 */
#include "host/session/MenuManager.h"

#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"
#include "host/session/ActionManager.h"
#include "host/session/Application.h"
#include "host/session/HostModule.h"
#include "host/session/ISession.h"
#include "host/session/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <tuple>

namespace qhost {

namespace {

constexpr std::string_view kSeparatorSuffix = ":-";

struct MenuDefinition {
    ActionID action;
    std::string path;
    PMReal position;
};

// The resources' menu items, put into every session's menus.
struct ResourceMenuList {
    std::vector<MenuDefinition> items;
};

// Returns the list itself, so ReadMenus can append to it and FillFromResources reads the same
// items.
std::vector<MenuDefinition>& ResourceMenus() {
    return CurrentRegistry<ResourceMenuList>().items;
}

// Stops at the first bad item and explains it in error; items accepted before it stay in the list.
bool ReadMenus(const nlohmann::json& section, std::string& error) {
    if (!section.is_array()) {
        error = "must be a list of {action, path, position}";
        return false;
    }
    for (const auto& item : section) {
        // A missing action becomes a JSON null, which ParseResourceID answers with nullopt, so
        // absent and malformed actions take the same error path below.
        auto action = item.is_object() ? ParseResourceID(item.value("action", nlohmann::json()))
                                       : std::nullopt;
        if (!action || !item.contains("path") || !item["path"].is_string()) {
            error = "a menu item needs an action and a path: " + item.dump();
            // The ID's own error is added when an action was given but could not be resolved, so a
            // misspelt name shows up in the message.
            if (item.is_object() && item.contains("action") && !action)
                error += " (" + ResourceIDError(item["action"]) + ")";
            return false;
        }
        MenuDefinition def{ActionID(*action), item["path"].get<std::string>(),
                           item.value("position", 0.0)};
        auto& menus = ResourceMenus();
        // Position is not compared: if the same action and path come again with another position,
        // the first position stays.
        auto same = [&](const MenuDefinition& d) {
            return d.action == def.action && d.path == def.path;
        };
        // Each session reads the resources again: keep one definition per item.
        if (std::none_of(menus.begin(), menus.end(), same)) menus.push_back(def);
    }
    return true;
}

class MenuManager : public IMenuManager {
public:
    [[nodiscard]] ErrorCode AddMenuItem(ActionID action, const PMString& menuPath, PMReal position,
                                        uint32) override {
        // The resource items go in first, so at equal positions they are listed before items added
        // by calls.
        FillFromResources();
        return Add(action, menuPath.GetPlatformString(), position);
    }

    [[nodiscard]] ErrorCode RemoveMenuItem(const PMString& menuPath, ActionID action) override {
        FillFromResources();
        // A separator ending on the path only helps to find the menu here. The entry is then
        // chosen by action alone, the earliest added first.
        auto menu = menus_.find(ParseMenuPath(menuPath.GetPlatformString()).menu);
        if (menu == menus_.end()) return kFailure;
        auto& entries = menu->second;
        auto it = std::find_if(entries.begin(), entries.end(),
                               [action](const MenuEntry& e) { return e.action == action; });
        if (it == entries.end()) return kFailure;
        // The menu's key stays even when its last entry goes, so GetMenuNames still lists it.
        entries.erase(it);
        return kSuccess;
    }

    std::vector<MenuEntry> GetMenuEntries(std::string_view menu) const override {
        // Reading may be the first use of the manager, and filling changes its members, hence the
        // cast in a const method.
        const_cast<MenuManager*>(this)->FillFromResources();
        auto it = menus_.find(std::string(menu));
        if (it == menus_.end()) return {};
        std::vector<MenuEntry> entries = it->second;
        // Sorts a copy, so the stored order of adding survives. Positions 20, 10, 10 come out as
        // 10, 10, 20, with the two tens in the order they were added.
        std::stable_sort(
            entries.begin(), entries.end(),
            [](const MenuEntry& a, const MenuEntry& b) { return a.position < b.position; });
        return entries;
    }

    std::vector<std::string> GetMenuNames() const override {
        const_cast<MenuManager*>(this)->FillFromResources();
        std::vector<std::string> names;
        for (const auto& [name, entries] : menus_)
            names.push_back(name);
        return names;
    }

private:
    // Shared by calls and resource items. A path of just ":-" leaves an empty menu name and is
    // refused; a menu not seen before is created by its first entry.
    [[nodiscard]] ErrorCode Add(ActionID action, const std::string& path, PMReal position) {
        const MenuPath parsed = ParseMenuPath(path);
        if (!action.IsValid() || parsed.menu.empty()) return kInvalidParameterError;
        menus_[parsed.menu].push_back(MenuEntry{action, position, parsed.separator,
                                                parsed.separator ? "" : ActionName(action)});
        return kSuccess;
    }

    // Runs once per manager. Definitions that reach ResourceMenus after this do not appear in a
    // manager already filled.
    void FillFromResources() {
        if (filled_) return;
        filled_ = true;
        // Indexing the map creates an empty menu, so context menus are listed by GetMenuNames even
        // with no entries.
        for (const std::string& name : ContextMenuNames())
            menus_[name];
        // An entry without an action or a menu is left out.
        for (const MenuDefinition& def : ResourceMenus())
            std::ignore = Add(def.action, def.path, def.position);
    }

    bool filled_ = false;
    std::map<std::string, std::vector<MenuEntry>> menus_;
};

// Adds the manager to the session's boss, and makes the "menus" section and the interface's name
// known to the resource reader.
void Install(ObjectModel& model) {
    model.classes.AddIn(kSessionBoss, IID_IMENUMANAGER, kMenuManagerImpl);
    ResourceSectionHandlers()["menus"] = ReadMenus;
    RegisterNamedID("IID_IMENUMANAGER", IID_IMENUMANAGER.Get());
}

} // namespace

// "RtMouseText:-" gives menu "RtMouseText" with separator set; "RtMouseText" gives the same menu
// without it. Only the ending is examined, so colons elsewhere stay part of the name.
MenuPath ParseMenuPath(std::string_view path) {
    MenuPath parsed;
    if (path.ends_with(kSeparatorSuffix)) {
        parsed.separator = true;
        path.remove_suffix(kSeparatorSuffix.size());
    }
    parsed.menu = std::string(path);
    return parsed;
}

const std::vector<std::string>& ContextMenuNames() {
    static const std::vector<std::string> names{"RtMouseText", "RtMouseLayout", "RtMouseDefault",
                                                "RtMenuPagesPanel", "RtMouseTable"};
    return names;
}

std::vector<MenuEntry> MenuEntries(std::string_view menu) {
    InterfacePtr<IMenuManager> manager(GetExecutionContextSession(), UseDefaultIID);
    return manager ? manager->GetMenuEntries(menu) : std::vector<MenuEntry>{};
}

} // namespace qhost

using qhost::MenuManager;
HOST_IMPLEMENTATION(MenuManager, kMenuManagerImpl);
HOST_MODULE(menus, qhost::Install);
