/*
 * Fills the dialog's five style lists from the front document's style tables and later reads back
 * which rows are ticked. FillClearOverrideLists runs FillStyleList for each kind; that flattens
 * the table's hierarchy, keeps the entries with a display name and stores them in the list
 * widget's IStyleListData before rebuilding its tree. CollectChosenStyles reads the same data, so
 * the widget carries the state between filling and choosing.
 */
#include "styles/clearoverrides/ClearOverrideLists.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "host/model/WorkspaceStyleTables.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "styles/clearoverrides/IStyleListData.h"

#include <vector>

const std::array<ClearOverrideKindWidgets, 5>& ClearOverrideKinds() {
    // The last value of each row is an offset into the flattened walk, whose entry 0 is the table
    // itself: 1 skips just that, 2 also skips the first entry under the root.
    static const std::array<ClearOverrideKindWidgets, 5> kinds = {{
        {OverrideKind::kParagraph, kClearParagraphOverridesCheckBoxWidgetID,
         kClearParagraphOverridesListWidgetID, IID_IPARASTYLETABLE, 2},
        {OverrideKind::kCharacter, kClearCharacterOverridesCheckBoxWidgetID,
         kClearCharacterOverridesListWidgetID, IID_ICHARSTYLETABLE, 1},
        {OverrideKind::kTable, kClearTableOverridesCheckBoxWidgetID,
         kClearTableOverridesListWidgetID, IID_ITABLESTYLETABLE, 2},
        {OverrideKind::kCell, kClearCellOverridesCheckBoxWidgetID, kClearCellOverridesListWidgetID,
         IID_ICELLSTYLETABLE, 1},
        {OverrideKind::kObject, kClearObjectOverridesCheckBoxWidgetID,
         kClearObjectOverridesListWidgetID, IID_IOBJECTSTYLETABLE, 1},
    }};
    return kinds;
}

namespace {

// The table's entries depth first, each group before what it holds, the
// table itself (the root group) first. The bound keeps damaged data (a group
// that holds itself) from growing the walk without end.
std::vector<UID> WalkStyleHierarchy(IDataBase* db, const IStyleTable& table, UID tableUID) {
    std::vector<UID> order;
    std::vector<UID> stack{tableUID};
    const size_t bound = 100000;
    while (!stack.empty() && order.size() < bound) {
        const UID uid = stack.back();
        stack.pop_back();
        order.push_back(uid);
        const K2Vector<UID>* children = nullptr;
        InterfacePtr<IStyleGroup> group(db, uid, IID_ISTYLEGROUP);
        if (uid == tableUID)
            children = &table.GetRootEntries();
        else if (group)
            children = &group->GetEntries();
        if (!children) continue;
        // Pushed in reverse because the stack pops the last one first. Root entries A, G (holding
        // B and C) and D are pushed as D, G, A, and come out as table, A, G, B, C, D.
        for (auto it = children->rbegin(); it != children->rend(); ++it)
            stack.push_back(*it);
    }
    return order;
}

// Must run after the data is set, because the tree's adapter takes its row count and nodes from
// there.
void RebuildTree(IControlView* list) {
    InterfacePtr<ITreeViewMgr> tree(list, IID_ITREEVIEWMGR);
    if (!tree) return;
    tree->ChangeRoot(kTrue);
}

} // namespace

void FillStyleList(IObserver*, const PMIID& styleTable, IPanelControlData* panel,
                   const WidgetID& listID, int32 firstListed) {
    IControlView* list = panel ? panel->FindWidget(listID, 9999) : nullptr;
    if (!list) return;
    IDocument* doc = GetFrontDocument();
    if (!doc) return;
    const UIDRef workspace = doc->GetDocWorkSpace();
    InterfacePtr<IStyleTable> table(StyleTableUtils::QueryStyleTable(workspace, styleTable));
    InterfacePtr<IStyleListData> data(list, IID_ISTYLELISTDATA);
    InterfacePtr<ITreeViewMgr> tree(list, IID_ITREEVIEWMGR);
    if (!table || !data || !tree) return;
    IDataBase* db = workspace.GetDataBase();
    const UID tableUID = ::GetUID(table.get());
    K2Vector<PMString> names;
    K2Vector<bool16> flags;
    auto styles = std::make_unique<UIDList>(db);
    K2Vector<int32> indexes;
    const std::vector<UID> order = WalkStyleHierarchy(db, *table, tableUID);
    // A negative firstListed would become a huge index in the cast, and the list would stay empty.
    for (size_t i = static_cast<size_t>(firstListed); i < order.size(); ++i) {
        const PMString name = GetStyleDisplayName(order[i]);
        if (name.IsEmpty()) continue; // groups
        // Taken before the name is appended, so the index is the row number and not the place in
        // the walk: with firstListed 1 and the walk table, S1, group, S2, the style S2 gets row 1.
        indexes.push_back(names.Length());
        names.push_back(name);
        flags.push_back(kFalse);
        styles->Append(order[i]);
    }
    data->SetIndexes(indexes);
    data->SetFlags(flags);
    data->SetNames(names);
    data->SetStyles(std::move(styles));
    RebuildTree(list);
}

void FillClearOverrideLists(IObserver* observer, IPanelControlData* panel) {
    for (const auto& kind : ClearOverrideKinds())
        FillStyleList(observer, kind.styleTable, panel, kind.list, kind.firstListed);
    // Every kind starts with its box unticked and its list disabled, to match the cleared flags.
    for (const auto& kind : ClearOverrideKinds()) {
        DeselectWidget(panel, kind.checkBox, kFalse);
        DisableWidget(panel, kind.list);
    }
}

// Appends to `chosen` in row order without emptying it, so one list can gather several kinds. Only
// the flags count; the kind's check box is not consulted.
void CollectChosenStyles(IPanelControlData* panel, const WidgetID& list, UIDList& chosen) {
    InterfacePtr<IStyleListData> data(panel ? panel->FindWidget(list, 9999) : nullptr,
                                      IID_ISTYLELISTDATA);
    if (!data || !data->GetStyles()) return;
    for (int32 i = 0; i < data->RowCount(); ++i)
        if (data->HasRow(i) && data->GetFlags()[static_cast<size_t>(i)])
            chosen.Append(data->GetStyles()->At(i));
}
