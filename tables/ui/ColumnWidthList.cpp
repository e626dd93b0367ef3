#include "tables/ui/ColumnWidthList.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "host/text/table/ITableCommands.h"
#include "host/text/table/ITableModel.h"
#include "tables/CurrentTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int32 kWholePanel = 9999;
// Below this the count box counts as empty; a computed width this close to a
// limit is taken as the limit.
constexpr PMReal kWidthListTolerance = 1e-8;

IControlView* FindListWidget(IPanelControlData* panel) {
    return panel ? panel->FindWidget(kColumnWidthListWidgetID, kWholePanel) : nullptr;
}

// The list widget: the widget itself when it holds the widths, else its
// nearest parent that does.
InterfacePtr<IControlView> QueryListView(IPMUnknown* listOrInside) {
    if (!listOrInside) return {};
    if (InterfacePtr<IColumnWidthListData> own(listOrInside, IID_ICOLUMNWIDTHLISTDATA); own)
        return InterfacePtr<IControlView>(listOrInside, IID_ICONTROLVIEW);
    InterfacePtr<IWidgetParent> parent(listOrInside, IID_IWIDGETPARENT);
    InterfacePtr<IColumnWidthListData> widths(
        parent
            ? static_cast<IColumnWidthListData*>(parent->QueryParentFor(IID_ICOLUMNWIDTHLISTDATA))
            : nullptr);
    return InterfacePtr<IControlView>(widths, IID_ICONTROLVIEW);
}

void Say(const std::string& text) {
    ShowInfoAlert(PMString(text, PMString::kDontTranslateDuringCall));
}

// The rows are built again from the lists the next time the list is drawn.
void RebuildRows(const ColumnWidthLists& lists) {
    lists.tree->Refresh(kTrue);
}

void RedrawList(const ColumnWidthLists& lists) {
    InterfacePtr<IControlView> view(lists.tree, IID_ICONTROLVIEW);
    if (view) view->Invalidate(nullptr);
}

void ReplaceLists(const ColumnWidthLists& lists, const std::vector<PMReal>& widths) {
    lists.widths->Clear();
    lists.indices->Clear();
    for (size_t i = 0; i < widths.size(); ++i) {
        lists.widths->Append(widths[i]);
        lists.indices->Append(static_cast<int32>(i));
    }
}

// The count box's whole number, within 0 and the longest list.
int32 RequestedLength(IPanelControlData* panel) {
    const double typed = std::trunc(GetWidgetValue(panel, kColumnCountWidgetID));
    if (!(typed > 0)) return 0;
    return static_cast<int32>(std::min<double>(typed, kMaxColumnWidthListLength));
}

// Taken as the limit when within the tolerance of it; the caller refuses
// what is still outside.
PMReal SnapToLimits(PMReal width) {
    if (std::abs(width - kMinListedColumnWidth) < kWidthListTolerance) return kMinListedColumnWidth;
    if (std::abs(width - kMaxListedColumnWidth) < kWidthListTolerance) return kMaxListedColumnWidth;
    return width;
}

std::string OutOfRangeText(int32 column, PMReal width) {
    char number[64];
    std::snprintf(number, sizeof number, "%.2f", static_cast<double>(width));
    return std::string(kColumnWidthOutOfRangePrefix) + std::to_string(column + 1) + " would be " +
           number + " pt wide.";
}

} // namespace

ColumnWidthLists::ColumnWidthLists(IPMUnknown* listOrInside) {
    InterfacePtr<IControlView> list = QueryListView(listOrInside);
    if (!list) return;
    widths = InterfacePtr<IColumnWidthListData>(list, IID_ICOLUMNWIDTHLISTDATA);
    indices = InterfacePtr<IIntListData>(list, IID_IINTLISTDATA);
    tree = InterfacePtr<ITreeViewMgr>(list, IID_ITREEVIEWMGR);
}

void LoadColumnWidthList(IPanelControlData* panel) {
    ColumnWidthLists lists(FindListWidget(panel));
    if (!lists.IsComplete()) return;
    RebuildRows(lists);
    ReplaceLists(lists, {});
    InterfacePtr<ITableModel> table(GetCurrentTable(), IID_ITABLEMODEL);
    if (!table) {
        SetWidgetValue(panel, kColumnCountWidgetID, 0, kFalse);
        return;
    }
    const K2Vector<PMReal> present = GetColumnWidths(table);
    const size_t n = std::min<size_t>(present.size(), kMaxColumnWidthListLength);
    ReplaceLists(lists, std::vector<PMReal>(present.begin(), present.begin() + n));
    RedrawList(lists);
    // Without notification: the count box's change would resize the list.
    SetWidgetValue(panel, kColumnCountWidgetID, static_cast<PMReal>(n), kFalse);
}

void ResizeColumnWidthList(IPanelControlData* panel) {
    ColumnWidthLists lists(FindListWidget(panel));
    if (!lists.IsComplete()) return;
    RebuildRows(lists);
    const int32 n = RequestedLength(panel);
    std::vector<PMReal> widths;
    widths.reserve(static_cast<size_t>(n));
    for (int32 i = 0; i < n; ++i)
        widths.push_back(i < lists.widths->Length() ? lists.widths->Get(i) : PMReal(0));
    ReplaceLists(lists, widths);
    RedrawList(lists);
    // The box shows the length the list took (a count past the limit, a
    // fraction or a negative number is not one).
    if (GetWidgetValue(panel, kColumnCountWidgetID) != static_cast<PMReal>(n))
        SetWidgetValue(panel, kColumnCountWidgetID, static_cast<PMReal>(n), kFalse);
}

ErrorCode ApplyColumnWidthList(IPanelControlData* panel) {
    const UIDRef table = GetCurrentTable();
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    if (!model) {
        Say(kNoCurrentTableMessage);
        return kFailure;
    }
    if (std::abs(GetWidgetValue(panel, kColumnCountWidgetID)) < kWidthListTolerance) {
        Say(kEmptyColumnWidthListMessage);
        return kFailure;
    }
    K2Vector<PMReal> widths = GetColumnWidths(model);
    const int32 columns = widths.Length();
    const PMReal tableWidth = GetTableWidth(model);
    ColumnWidthLists lists(FindListWidget(panel));
    if (!lists.widths) return kFailure;

    const int32 listed = std::min(columns, lists.widths->Length());
    for (int32 i = 0; i < listed; ++i)
        widths[static_cast<size_t>(i)] = lists.widths->Get(i);
    PMReal sum = 0;
    for (const PMReal w : widths)
        sum += w;
    if (IsWidgetSelected(panel, kKeepTableWidthCheckBoxWidgetID) && columns >= 1) {
        // A table without a part has no width to keep; spreading 0 pt would
        // only blame a column for it.
        if (tableWidth <= 0) {
            Say(kTableWidthUnknownMessage);
            return kFailure;
        }
        const PMReal share = (tableWidth - sum) / columns;
        for (PMReal& w : widths)
            w += share;
    }
    // Every width is checked before the first column changes, so a refusal
    // leaves nothing half done for the roll-back to find.
    for (int32 i = 0; i < columns; ++i) {
        PMReal& w = widths[static_cast<size_t>(i)];
        w = SnapToLimits(w);
        if (!(w >= kMinListedColumnWidth && w <= kMaxListedColumnWidth)) {
            Say(OutOfRangeText(i, w));
            return kFailure;
        }
    }
    InterfacePtr<ITableCommands> commands(table, IID_ITABLECOMMANDS);
    if (!commands) return kFailure;
    for (int32 i = 0; i < columns; ++i)
        if (commands->ResizeCols(ColRange(i, 1), widths[static_cast<size_t>(i)]) != kSuccess) {
            Say(kColumnWidthRefusedMessage);
            return kFailure;
        }
    return kSuccess;
}
