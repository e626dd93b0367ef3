/*
 * Carries out the tool-visibility panel's actions on the session's IMenuSetData, which holds one
 * string of flags and one of comma-separated names, matched by position. The list is filled from
 * the names, and the show-all and hide-all calls overwrite the flags. ReorderToolList is a pure
 * computation: it returns both strings in the new order and leaves storing them to its caller. Two
 * further helpers hide a panel and open a dialog through the application's managers.
 */
#include "frame/ui/toolvisibility/ToolVisibility.h"

#include "frame/IMenuSetData.h"
#include "frame/MenuFeatures.h"
#include "frame/ui/WidgetUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"

#include <algorithm>
#include <string>

namespace {

// Can be null, for which each caller tests before use.
InterfacePtr<IMenuSetData> MenuSet() {
    return InterfacePtr<IMenuSetData>(GetExecutionContextSession(), UseDefaultIID);
}

void SetAllFlags(IPanelControlData* panel, char32_t flag) {
    RefreshTreeView(panel, kSetMenuListWidgetID);
    InterfacePtr<IMenuSetData> data = MenuSet();
    if (!data) return;
    std::u32string flags = data->GetFlags().ToUTF32();
    // Overwrites in place and keeps the length: 1011 becomes 0000 for U'0'.
    std::fill(flags.begin(), flags.end(), flag);
    data->SetFlags(WideString(flags));
}

} // namespace

void FillToolVisibilityList(IPanelControlData* panel) {
    RefreshTreeView(panel, kSetMenuListWidgetID);
    InterfacePtr<IMenuSetData> data = MenuSet();
    if (!data || !panel) return;
    InterfacePtr<IStringListData> list(panel->FindWidget(kSetMenuListWidgetID, 9999),
                                       IID_ISTRINGLISTDATA);
    if (!list) return;
    K2Vector<PMString> names;
    for (const WideString& name : SplitToWideStrings(data->GetNames(), U','))
        names.push_back(PMString(name));
    // Replaces the whole list, so filling it again does not double the rows.
    list->SetStringList(names);
}

void ShowAllTools(IPanelControlData* panel) {
    SetAllFlags(panel, U'1');
}

void HideAllTools(IPanelControlData* panel) {
    SetAllFlags(panel, U'0');
}

void HidePanel(WidgetID panel) {
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> app(session ? session->QueryApplication() : nullptr);
    // Each link is null when the one before it is, so without a session or application the call
    // does nothing.
    InterfacePtr<IPanelMgr> panels(app ? app->QueryPanelManager() : nullptr);
    if (panels && panels->IsPanelWithWidgetIDShown(panel)) panels->HidePanelByWidgetID(panel);
}

void OpenDialogFromResource(const RsrcID& id, PluginID plugin, IDialog::DialogType type) {
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> app(session ? session->QueryApplication() : nullptr);
    InterfacePtr<IDialogMgr> dialogs(app ? app->QueryDialogMgr() : nullptr);
    if (!dialogs) return;
    // The resource is looked up for the current locale within the given plug-in.
    const RsrcSpec spec(MLocaleSetting::GetLocale(), plugin, kViewRsrcType, id, kTrue);
    InterfacePtr<IDialog> dialog(dialogs->CreateNewDialog(spec, type, kTrue, kTrue, kFalse));
    if (dialog) dialog->Open(nullptr, kTrue);
}

// Example: names A,B,C,D with flags 1011, moved {3, 0} and insertion 2 give B,D,A,C, with flags
// 0111. The insertion counts positions in the old list, before anything is taken out.
std::pair<WideString, WideString> ReorderToolList(const WideString& flags,
                                                  const K2Vector<WideString>& names,
                                                  const std::vector<int32>& moved,
                                                  int32 insertion) {
    const int32 n = names.Length();
    std::u32string flagChars = flags.ToUTF32();
    // Three names with flags 10 become 101, so the indexing below stays in range. Surplus flags
    // are not copied to the result.
    if (flagChars.size() < static_cast<size_t>(n)) flagChars.resize(static_cast<size_t>(n), U'1');
    // Keeps the order of first appearance, so {2, 2, 0} becomes {2, 0}; a repeat would otherwise
    // duplicate a tool.
    std::vector<int32> movedOnce;
    for (int32 i : moved)
        if (i >= 0 && i < n && std::find(movedOnce.begin(), movedOnce.end(), i) == movedOnce.end())
            movedOnce.push_back(i);
    if (insertion < 0 || insertion > n) insertion = n;

    WideString movedFlags, movedNames, newFlags, newNames;
    for (int32 i : movedOnce) {
        movedFlags.Append(UTF32TextChar(flagChars[static_cast<size_t>(i)]));
        // Each name brings its own comma, so blocks can be joined without a separator and the
        // result ends with a comma.
        movedNames.Append(names[static_cast<size_t>(i)]).Append(UTF32TextChar(U','));
    }
    for (int32 p = 0; p < n; ++p) {
        // Must come before the skip below: the row at the insertion point may itself be moving,
        // and the block would be lost if it were skipped first.
        if (p == insertion) {
            newFlags.Append(movedFlags);
            newNames.Append(movedNames);
        }
        if (std::find(movedOnce.begin(), movedOnce.end(), p) != movedOnce.end()) continue;
        newFlags.Append(UTF32TextChar(flagChars[static_cast<size_t>(p)]));
        newNames.Append(names[static_cast<size_t>(p)]).Append(UTF32TextChar(U','));
    }
    // The loop stops at n - 1, so a block meant for the end is added here.
    if (insertion == n) {
        newFlags.Append(movedFlags);
        newNames.Append(movedNames);
    }
    return {newFlags, newNames};
}
