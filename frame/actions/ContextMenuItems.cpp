/*
 * Puts the plug-in's entries into the host's context menus and takes them out again, both driven
 * by one constant table. Installing and removing walk the table in order and query the session's
 * menu manager afresh for each entry; without one, the entry is skipped silently. Nothing is
 * remembered between calls, so the table also has to describe what is to be removed. The last two
 * functions serve the actions for the dialog and the shop page.
 */
#include "frame/actions/ContextMenuItems.h"

#include "frame/actions/ActionIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"
#include "host/session/MenuManager.h"

#include <array>
#include <string>
#include <tuple>

namespace {

struct ContextMenuItem {
    const char* path;
    ActionID action;
    PMReal position;
};

// Positions restart at 0.0 in each menu and rise by 0.01, and a separator at 0.1 closes the group.
// An action may appear in several menus, so an entry is identified by menu and action together.
constexpr std::array<ContextMenuItem, 21> kContextMenuItems = {{
    {"RtMouseText", kClearSpaceActionID, 0.0},
    {"RtMouseText:-", kSeparatorActionID, 0.1},
    {"RtMouseLayout", kClearSpaceActionID, 0.0},
    {"RtMouseLayout", kFitFrameWidthActionID, 0.01},
    {"RtMouseLayout", kLinkTextFramesActionID, 0.02},
    {"RtMouseLayout", kSplitTextFramesActionID, 0.03},
    {"RtMouseLayout", kBreakTextFramesActionID, 0.04},
    {"RtMouseLayout", kRemoveEmptyFramesActionID, 0.05},
    {"RtMouseLayout:-", kSeparatorActionID, 0.1},
    {"RtMouseDefault", kClearSpaceActionID, 0.0},
    {"RtMouseDefault", kFitOverflowActionID, 0.01},
    {"RtMouseDefault", kDeleteEmptyRowsColumnsActionID, 0.02},
    {"RtMouseDefault", kTablesOnOwnParagraphsActionID, 0.03},
    {"RtMouseDefault:-", kSeparatorActionID, 0.1},
    {"RtMenuPagesPanel", kSinglePageActionID, 0.0},
    {"RtMenuPagesPanel:-", kSeparatorActionID, 0.1},
    {"RtMouseTable", kSplitTableAtRowActionID, 0.0},
    {"RtMouseTable", kSplitTableAtColumnActionID, 0.01},
    {"RtMouseTable", kTransposeTableActionID, 0.02},
    {"RtMouseTable", kToggleTableFlagActionID, 0.03},
    {"RtMouseTable:-", kSeparatorActionID, 0.1},
}};

InterfacePtr<IMenuManager> QueryMenuManager() {
    return InterfacePtr<IMenuManager>(GetExecutionContextSession(), UseDefaultIID);
}

PMString Literal(const std::string& text) {
    return PMString(text, PMString::kDontTranslateDuringCall);
}

// A separator is removed under the menu's own name, without ":-".
std::string PlainMenuName(std::string path) {
    // For example, the 13 characters of "RtMouseText:-" are cut to the 11 of "RtMouseText"; a path
    // without the suffix comes back unchanged.
    if (path.ends_with(":-")) path.resize(path.size() - 2);
    return path;
}

} // namespace

void AddContextMenuItem(ActionID action, const PMString& menuPath, PMReal position) {
    InterfacePtr<IMenuManager> menus = QueryMenuManager();
    if (!menus) return;
    // Installing twice keeps one entry: an entry not there yet is no failure.
    std::ignore = menus->RemoveMenuItem(menuPath, action);
    // An entry without an action or a menu is left out, as the resources' are.
    std::ignore = menus->AddMenuItem(action, menuPath, position, 0);
}

void RemoveContextMenuItem(ActionID action, const PMString& menuPath) {
    InterfacePtr<IMenuManager> menus = QueryMenuManager();
    if (!menus) return;
    std::ignore = menus->RemoveMenuItem(menuPath, action); // none there is no failure
}

void InstallContextMenuItems() {
    for (const ContextMenuItem& item : kContextMenuItems)
        AddContextMenuItem(item.action, Literal(item.path), item.position);
}

void RemoveContextMenuItems() {
    for (const ContextMenuItem& item : kContextMenuItems)
        RemoveContextMenuItem(item.action, Literal(PlainMenuName(item.path)));
}

void OpenDialogAction() {
    OpenPluginDialog(kOpenDialogResourceID, kOpenDialogType);
}

// The result points to a string literal, so the caller must not free it.
const char* ShopPageAddress() {
    return "https://shop.quorvane.example/";
}
