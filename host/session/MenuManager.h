#pragma once
// The application's menus: the plug-in's own menus from the resources'
// "menus" section and the host's context menus ("RtMouseText",
// "RtMouseLayout", "RtMouseDefault", "RtMenuPagesPanel", "RtMouseTable").
// Items are added and removed by action ID and menu path; a path ending in
// ":-" adds a separator line to the menu the rest of the path names. As in
// the real host, adding the same action twice gives two items, and removing
// takes one item away.

#include "host/base/PMString.h"
#include "host/object/IPMUnknown.h"
#include "host/session/SessionIDs.h"

#include <string>
#include <string_view>
#include <vector>

constexpr PMIID IID_IMENUMANAGER = qhost::ids::S + 0x40;
constexpr ImplementationID kMenuManagerImpl = qhost::ids::S + 0x40;

namespace qhost {

struct MenuEntry {
    ActionID action;
    PMReal position = 0;
    bool separator = false;
    std::string name; // the action's menu name; empty for separators
};

// The menu a path names and whether the path asks for a separator.
struct MenuPath {
    std::string menu;
    bool separator = false;
};
MenuPath ParseMenuPath(std::string_view path);

// The host's context menus, which exist before anything is added to them.
const std::vector<std::string>& ContextMenuNames();

// The entries of a menu of the running session, in position order (equal
// positions in the order added); empty without a session or for an unknown menu.
std::vector<MenuEntry> MenuEntries(std::string_view menu);

} // namespace qhost

class IMenuManager : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IMENUMANAGER;

    // Adds an item for the action; `options` stands for the real host's
    // further flags, which this host does not use (the plug-in passes 0).
    // kInvalidParameterError for an invalid action or an empty menu name.
    [[nodiscard]] virtual ErrorCode AddMenuItem(ActionID action, const PMString& menuPath,
                                                PMReal position, uint32 options = 0) = 0;
    // Removes one item of the action from the menu the path names; kFailure
    // when the menu holds none.
    [[nodiscard]] virtual ErrorCode RemoveMenuItem(const PMString& menuPath, ActionID action) = 0;
    virtual std::vector<qhost::MenuEntry> GetMenuEntries(std::string_view menu) const = 0;
    virtual std::vector<std::string> GetMenuNames() const = 0;
};
