/*
 * Turns the session's stored tool names into the two-column content of the hub's tool list.
 * ShownTools resolves and filters the names and pads them to an even count; FillHubToolList then
 * deals them alternately into four lists on the tree widget, which must stay equal in length
 * because element r of each describes row r. The notice widget is brought up to date on the same
 * call, before the lists are touched.
 */
#include "toolpanel/HubToolList.h"

#include "frame/FeatureMenuTable.h"
#include "frame/IMenuSetData.h"
#include "frame/IPersistBoolData.h"
#include "frame/MenuFeatures.h"
#include "frame/ui/WidgetUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"
#include "toolpanel/ToolPanelIDs.h"

#include <vector>

namespace {

struct ListedTool {
    int32 id;
    PMString label;
};

std::vector<ListedTool> ShownTools(IMenuSetData* settings) {
    std::vector<ListedTool> tools;
    for (const WideString& name : SplitToWideStrings(settings->GetNames(), UTF32TextChar(','))) {
        const PMString label(name);
        const auto id = FeatureMenuTable::FindToolID(label.GetPlatformString());
        // A name without a tool ID, or one the user has hidden, is dropped before pairing, so
        // later tools move up and leave no gap in the rows.
        if (id && IsMenuFeatureShown(label)) tools.push_back({*id, label});
    }
    // Rows hold two tools: an odd count ends in an empty, disabled place.
    if (tools.size() % 2 == 1)
        tools.push_back({kPlaceholderToolID, PMString("", PMString::kDontTranslateDuringCall)});
    return tools;
}

} // namespace

void UpdateHubIndicatorWidget(IObserver*, IPanelControlData* panel) {
    InterfacePtr<IPersistBoolData> flag(GetExecutionContextSession(), IID_HUBINDICATORFLAG);
    if (!flag) return;
    // Disabling first means that a flag without a value counts as not set; without the flag
    // interface the widget keeps its state.
    DisableWidget(panel, kHubNoticeWidgetID);
    if (flag->Get() && *flag->Get()) EnableWidget(panel, kHubNoticeWidgetID);
}

void FillHubToolList(IObserver* observer, IPanelControlData* panel) {
    UpdateHubIndicatorWidget(observer, panel);
    RefreshTreeView(panel, kHubToolListWidgetID);
    InterfacePtr<IMenuSetData> settings(GetExecutionContextSession(), IID_IMENUSETDATA);
    if (!settings || !panel) return;
    const std::vector<ListedTool> tools = ShownTools(settings);

    IControlView* list = panel->FindWidget(kHubToolListWidgetID, 9999);
    InterfacePtr<IIntListData> leftIDs(list, IID_IINTLISTDATA);
    if (!leftIDs) return;
    // The tree adapter takes its row count from this list, so once it is empty a return further
    // down leaves a tree without rows instead of mismatched ones.
    leftIDs->Clear();
    InterfacePtr<IIntListData> rightIDs(list, IID_IRIGHTTOOLIDLIST);
    if (!rightIDs) return;
    rightIDs->Clear();
    InterfacePtr<IStringListData> leftNames(list, IID_ISTRINGLISTDATA);
    if (!leftNames) return;
    leftNames->SetStringList({});
    InterfacePtr<IStringListData> rightNames(list, IID_IRIGHTTOOLNAMES);
    if (!rightNames) return;
    rightNames->SetStringList({});

    // Tool 2r goes to row r's second button, tool 2r + 1 to its first.
    K2Vector<PMString> left, right;
    // Shown tools A, B and C arrive here as A, B, C and the placeholder: the right lists get A and
    // C, the left ones B and the placeholder, which makes two rows.
    for (size_t p = 0; p < tools.size(); ++p) {
        if (p % 2 == 0) {
            rightIDs->Append(tools[p].id);
            right.push_back(tools[p].label);
        } else {
            leftIDs->Append(tools[p].id);
            left.push_back(tools[p].label);
        }
    }
    leftNames->SetStringList(left);
    rightNames->SetStringList(right);
}

void CloseOwnDialog(const IObserver* observer) {
    InterfacePtr<IWidgetParent> parent(observer, IID_IWIDGETPARENT);
    InterfacePtr<IDialog> dialog(parent ? static_cast<IDialog*>(parent->QueryParentFor(IID_IDIALOG))
                                        : nullptr);
    // An observer without a parent dialog, or one whose dialog is already closed, makes this a
    // no-op.
    if (dialog && dialog->IsOpen()) dialog->Close();
}
