#include "tables/RowsSideBySide.h"

#include "frame/document/FrontDocumentUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/text/ITableModel.h"
#include "host/text/table/ITableCommands.h"
#include "tables/CellAreaCopy.h"
#include "tables/CurrentTable.h"
#include "tables/TableAccess.h"

#include <algorithm>

namespace {

constexpr PMReal kFoldLineSize = 10.0;

// What the fold reads of the table before changing it.
struct FoldShape {
    int32 top = 0;     // t: the first selected row
    int32 bottom = 0;  // b: the row after the last selected one
    int32 columns = 0; // C
    int32 rows = 0;    // T
    int32 firstBodyRow = 0;
    PMReal width = 0;
    int32 Selected() const { return bottom - top; }
};

void TellFoldRefusal(const char* text) {
    ShowInfoAlert(PMString(text, PMString::kDontTranslateDuringCall));
}

bool SelectionCrossesRowMerge(const ITableModel* table, const FoldShape& s) {
    for (int32 r = s.top; r < s.bottom; ++r)
        for (int32 c = 0; c < s.columns; ++c) {
            const CellArea area = table->GetCellArea({r, c});
            if (area.bottom - area.top > 1) return true;
        }
    return false;
}

CellArea RowsArea(int32 first, int32 end, int32 columns) {
    return {first, 0, end, columns};
}

// The rows [first, end) copied beside themselves into every block after the first.
[[nodiscard]] ErrorCode RepeatInBlocks(ITableModel* table, int32 first, int32 end, int32 columns,
                                       int32 blocks) {
    for (int32 k = 1; k < blocks; ++k)
        if (CopyCellAreaTo(table, RowsArea(first, end, columns), table, {first, k * columns}) !=
            kSuccess)
            return kFailure;
    return kSuccess;
}

[[nodiscard]] ErrorCode DistributeByGroups(ITableModel* table, const FoldShape& s,
                                           const std::vector<int32>& groups, int32 blocks) {
    int32 first = s.top;
    for (int32 k = 1; k < blocks; ++k) {
        first += groups[k - 1];
        const CellArea group = RowsArea(first, first + groups[k], s.columns);
        if (CopyCellAreaTo(table, group, table, {s.top, k * s.columns}) != kSuccess)
            return kFailure;
    }
    return kSuccess;
}

// Run j of the selected rows goes into row t + j, its rows side by side.
// Each row is read before it is written over: row t + j is written in run j
// and read in run j / blocks.
[[nodiscard]] ErrorCode DistributeByRows(ITableModel* table, const FoldShape& s, int32 blocks) {
    const auto runs = ChunkIndices(s.Selected(), blocks);
    for (size_t j = 0; j < runs.size(); ++j)
        for (size_t i = 0; i < runs[j].size(); ++i) {
            if (j == 0 && i == 0) continue;
            const int32 row = s.top + runs[j][i];
            const CellAddress to{s.top + static_cast<int32>(j), static_cast<int32>(i) * s.columns};
            if (CopyCellAreaTo(table, RowsArea(row, row + 1, s.columns), table, to) != kSuccess)
                return kFailure;
        }
    return kSuccess;
}

[[nodiscard]] ErrorCode InsertSeparators(const ITableModel* table, ITableCommands* cmds,
                                         const FoldShape& s, bool16 byGroups, int32 blocks,
                                         int32 keptRows) {
    if (byGroups) {
        for (int32 k = blocks - 1; k >= 1; --k)
            if (cmds->InsertColumns(ColRange(k * s.columns, 1), Tables::eBefore, kFoldLineSize) !=
                kSuccess)
                return kFailure;
        return kSuccess;
    }
    // A blank row above every row from the second one to the first row after
    // the folded rows; when nothing follows them there is nothing to keep
    // apart, and no row to insert before.
    for (int32 i = s.top + keptRows; i >= 1; --i) {
        if (i >= table->GetTotalRows()) continue;
        if (cmds->InsertRows(RowRange(i, 1), Tables::eBefore, kFoldLineSize) != kSuccess)
            return kFailure;
    }
    return kSuccess;
}

} // namespace

std::vector<int32> SplitIntoGroupSizes(int32 total, int32 groups) {
    if (groups < 1) return {};
    std::vector<int32> sizes(static_cast<size_t>(groups), total / groups);
    const int32 larger = total - groups * (total / groups);
    for (int32 i = 0; i < larger; ++i)
        ++sizes[static_cast<size_t>(i)];
    return sizes;
}

std::vector<std::vector<int32>> ChunkIndices(int32 count, int32 size) {
    std::vector<std::vector<int32>> runs;
    if (count < 1 || size < 1) return runs;
    for (int32 i = 0; i < count; ++i) {
        if (i % size == 0) runs.emplace_back();
        runs.back().push_back(i);
    }
    return runs;
}

ErrorCode ArrangeRowsSideBySide(int32 n, bool16 byGroups, bool16 separators) {
    if (n < 2) {
        TellFoldRefusal(kFoldBlocksMessage);
        return kFailure;
    }
    UIDRef ref = kInvalidUIDRef;
    const CellArea selected = GetSelectedCellArea(&ref);
    InterfacePtr<ITableModel> table(ref, IID_ITABLEMODEL);
    if (!table || selected.top == kBadCellCoord || selected.bottom - selected.top < 2) {
        TellFoldRefusal(kFoldSelectionMessage);
        return kFailure;
    }
    FoldShape s;
    s.width = GetTableWidth(table);
    s.top = selected.top;
    s.bottom = selected.bottom;
    s.columns = table->GetTotalCols();
    s.rows = table->GetTotalRows();
    s.firstBodyRow = table->GetBodyRows().start;
    const std::vector<int32> groups = SplitIntoGroupSizes(s.Selected(), n);

    if (s.top + groups[0] <= s.firstBodyRow) {
        TellFoldRefusal(kFoldHeaderMessage);
        return kFailure;
    }
    if (SelectionCrossesRowMerge(table, s)) {
        TellFoldRefusal(kFoldVerticalMergeMessage);
        return kFailure;
    }
    InterfacePtr<ITableCommands> cmds(ref, IID_ITABLECOMMANDS);
    if (!cmds || s.Selected() < 2) return kFailure;
    const int32 blocks = std::min(s.Selected(), n);
    // The columns the fold ends with share the table's width: too many for it
    // is told before anything changes.
    const int32 finalColumns = blocks * s.columns + (separators && byGroups ? blocks - 1 : 0);
    if (s.width <= 0) return kFailure;
    if (!CheckColumnWidth(s.width / finalColumns)) return kFailure;

    if (cmds->InsertColumns(ColRange(s.columns - 1, (blocks - 1) * s.columns), Tables::eAfter,
                            kFoldLineSize) != kSuccess)
        return kFailure;
    if (s.top > 0 && RepeatInBlocks(table, 0, s.top, s.columns, blocks) != kSuccess)
        return kFailure;
    if (s.bottom < s.rows && RepeatInBlocks(table, s.bottom, s.rows, s.columns, blocks) != kSuccess)
        return kFailure;
    const ErrorCode moved = byGroups ? DistributeByGroups(table, s, groups, blocks)
                                     : DistributeByRows(table, s, blocks);
    if (moved != kSuccess) return kFailure;
    if (cmds->DeleteRows(RowRange(s.top + groups[0], s.Selected() - groups[0])) != kSuccess)
        return kFailure;
    if (separators && InsertSeparators(table, cmds, s, byGroups, blocks, groups[0]) != kSuccess)
        return kFailure;
    return cmds->ResizeCols(table->GetTotalColRange(), s.width / table->GetTotalCols()) == kSuccess
               ? kSuccess
               : kFailure;
}
