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
    uint32 action;
    PMReal position;
};

constexpr std::array<ContextMenuItem, 21> kContextMenuItems = {{
    {"RtMouseText", 0x0B, 0.0},      {"RtMouseText:-", 0x1D, 0.1},
    {"RtMouseLayout", 0x0B, 0.0},    {"RtMouseLayout", 0x10, 0.01},
    {"RtMouseLayout", 0x11, 0.02},   {"RtMouseLayout", 0x12, 0.03},
    {"RtMouseLayout", 0x13, 0.04},   {"RtMouseLayout", 0x15, 0.05},
    {"RtMouseLayout:-", 0x1D, 0.1},  {"RtMouseDefault", 0x0B, 0.0},
    {"RtMouseDefault", 0x16, 0.01},  {"RtMouseDefault", 0x19, 0.02},
    {"RtMouseDefault", 0x1A, 0.03},  {"RtMouseDefault:-", 0x1D, 0.1},
    {"RtMenuPagesPanel", 0x14, 0.0}, {"RtMenuPagesPanel:-", 0x1D, 0.1},
    {"RtMouseTable", 0x17, 0.0},     {"RtMouseTable", 0x18, 0.01},
    {"RtMouseTable", 0x22, 0.02},    {"RtMouseTable", 0x23, 0.03},
    {"RtMouseTable:-", 0x1D, 0.1},
}};

InterfacePtr<IMenuManager> QueryMenuManager() {
    return InterfacePtr<IMenuManager>(GetExecutionContextSession(), UseDefaultIID);
}

PMString Literal(const std::string& text) {
    return PMString(text, PMString::kDontTranslateDuringCall);
}

// A separator is removed under the menu's own name, without ":-".
std::string PlainMenuName(std::string path) {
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
        AddContextMenuItem(QuorvaneAction(item.action), Literal(item.path), item.position);
}

void RemoveContextMenuItems() {
    for (const ContextMenuItem& item : kContextMenuItems)
        RemoveContextMenuItem(QuorvaneAction(item.action), Literal(PlainMenuName(item.path)));
}

void OpenDialogAction() {
    OpenPluginDialog(kOpenDialogResourceID, kOpenDialogType);
}

const char* ShopPageAddress() {
    return "https://shop.quorvane.example/";
}
