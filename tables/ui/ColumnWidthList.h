#pragma once
// The column-width list of the table toolbox: one row per column of the
// current table, each with a box holding the column's width in points. The
// widths live in two lists on the list widget (widths, and the column index
// of each row); the rows are built from them again after every change.

#include "host/object/InterfacePtr.h"
#include "host/text/table/TableTypes.h"
#include "host/ui/TreeView.h"
#include "host/ui/Widgets.h"
#include "tables/ui/ColumnWidthListData.h"

// A list never needs more rows than a table can have columns; a count typed
// beyond it is taken as this many.
inline constexpr int32 kMaxColumnWidthListLength = kMaxTableColumns;

// Column widths the table takes, in points.
inline constexpr PMReal kMinListedColumnWidth = kMinTableLineSize;
inline constexpr PMReal kMaxListedColumnWidth = kMaxColumnWidth;

inline constexpr const char* kNoCurrentTableMessage =
    "Put the text cursor in a table, or select a table, and try again.";
inline constexpr const char* kEmptyColumnWidthListMessage =
    "The list holds no column widths: load them from a table or type a number of columns.";
// Followed by the column's number and its width.
inline constexpr const char* kColumnWidthOutOfRangePrefix =
    "Column widths must be from 3 to 8640 pt: column ";
inline constexpr const char* kTableWidthUnknownMessage =
    "The table is not laid out in a frame, so its width cannot be kept.";
inline constexpr const char* kColumnWidthRefusedMessage =
    "The table did not take the column widths: nothing was changed.";

// The list widget's facets, found from the list itself or from any widget
// inside it (a row or a row's box).
struct ColumnWidthLists {
    explicit ColumnWidthLists(IPMUnknown* listOrInside);
    bool IsComplete() const { return widths && indices && tree; }

    InterfacePtr<IColumnWidthListData> widths;
    InterfacePtr<IIntListData> indices;
    InterfacePtr<ITreeViewMgr> tree;
};

// The current table's widths into the list, and their number into the count
// box (without notifying it). Without a current table the list is emptied.
void LoadColumnWidthList(IPanelControlData* panel);
// The list's widths onto the current table's columns, spread so that the
// table keeps its width when the check box asks for it. 0 done; 1 refused
// (said in an alert) or failed, for the caller's sequence to roll back.
[[nodiscard]] ErrorCode ApplyColumnWidthList(IPanelControlData* panel);
// Gives the list as many rows as the count box says: widths kept in order,
// new rows of width 0.
void ResizeColumnWidthList(IPanelControlData* panel);
