#include "tables/RowsSideBySide.h"

#include "frame/document/FrontDocumentUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/text/table/ITableCommands.h"
#include "host/text/table/ITableModel.h"
#include "tables/CellAreaCopy.h"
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

// The width the folded table keeps: its own, the sum of its columns, in the
// units its column widths are set in. The first part shows the whole width
// of the table, so there is no need to lay out the story (every row of a
// long table) to measure it.
PMReal FoldWidth(const ITableModel* table) {
    return table->GetTotalWidth();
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

// One area of rows copied to another place of the table.
struct AreaMove {
    CellArea from;
    CellAddress to;
};

// The rows [first, end) copied beside themselves into every block after the first.
void RepeatInBlocks(int32 first, int32 end, int32 columns, int32 blocks,
                    std::vector<AreaMove>& moves) {
    for (int32 k = 1; k < blocks; ++k)
        moves.push_back({RowsArea(first, end, columns), {first, k * columns}});
}

void DistributeByGroups(const FoldShape& s, const std::vector<int32>& groups, int32 blocks,
                        std::vector<AreaMove>& moves) {
    int32 first = s.top;
    for (int32 k = 1; k < blocks; ++k) {
        first += groups[k - 1];
        moves.push_back({RowsArea(first, first + groups[k], s.columns), {s.top, k * s.columns}});
    }
}

// Run j of the selected rows goes into row t + j, its rows side by side.
// Each row is read before it is written over: row t + j is written in run j
// and read in run j / blocks.
void DistributeByRows(const FoldShape& s, int32 blocks, std::vector<AreaMove>& moves) {
    const auto runs = ChunkIndices(s.Selected(), blocks);
    for (size_t j = 0; j < runs.size(); ++j)
        for (size_t i = 0; i < runs[j].size(); ++i) {
            if (j == 0 && i == 0) continue;
            const int32 row = s.top + runs[j][i];
            const CellAddress to{s.top + static_cast<int32>(j), static_cast<int32>(i) * s.columns};
            moves.push_back({RowsArea(row, row + 1, s.columns), to});
        }
}

bool AllSingleCells(const ITableModel* table, const CellArea& area) {
    for (int32 r = area.top; r < area.bottom; ++r)
        for (int32 c = area.left; c < area.right; ++c) {
            const CellArea cell = table->GetCellArea({r, c});
            if (cell.bottom - cell.top != 1 || cell.right - cell.left != 1) return false;
        }
    return true;
}

// Whether the move copies single cells into single cells only: then it can
// go cell by cell into the one batched copy.
bool MovesSingleCells(const ITableModel* table, const AreaMove& m) {
    const CellArea to{m.to.row, m.to.col, m.to.row + m.from.bottom - m.from.top,
                      m.to.col + m.from.right - m.from.left};
    return AllSingleCells(table, m.from) && AllSingleCells(table, to);
}

void AppendCellCopies(const AreaMove& m, K2Vector<CellCopy>& copies) {
    for (int32 r = m.from.top; r < m.from.bottom; ++r)
        for (int32 c = m.from.left; c < m.from.right; ++c)
            copies.push_back({{r, c}, {m.to.row + r - m.from.top, m.to.col + c - m.from.left}});
}

[[nodiscard]] ErrorCode PasteEach(ITableModel* table, const std::vector<AreaMove>& moves) {
    for (const AreaMove& m : moves)
        if (CopyCellAreaTo(table, m.from, table, m.to) != kSuccess) return kFailure;
    return kSuccess;
}

// The rows outside the selection repeated (`repeats`, which touch none of
// the selected rows) and the selected rows distributed (`distributed`, in an
// order that reads each row before writing over it). Single cells go in one
// batched copy of the table, all read as they stood before it; a move with
// merged cells is pasted as an area, and so are all the distributed rows
// when one of them is merged, since their copies would read rows the batch
// wrote. A batch the host refuses (a note in a row that moves) changes
// nothing, and every move is then pasted as an area, in order.
[[nodiscard]] ErrorCode MoveAreas(ITableModel* table, ITableCommands* cmds,
                                  const std::vector<AreaMove>& repeats,
                                  const std::vector<AreaMove>& distributed) {
    K2Vector<CellCopy> copies;
    std::vector<AreaMove> pasted;
    for (const AreaMove& m : repeats) {
        if (MovesSingleCells(table, m))
            AppendCellCopies(m, copies);
        else
            pasted.push_back(m);
    }
    const bool batchDistributed =
        std::all_of(distributed.begin(), distributed.end(),
                    [table](const AreaMove& m) { return MovesSingleCells(table, m); });
    for (const AreaMove& m : distributed) {
        if (batchDistributed)
            AppendCellCopies(m, copies);
        else
            pasted.push_back(m);
    }
    if (!copies.empty() && cmds->CopyCells(copies) != kSuccess) {
        if (PasteEach(table, repeats) != kSuccess) return kFailure;
        return PasteEach(table, distributed);
    }
    return PasteEach(table, pasted);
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
    s.width = FoldWidth(table);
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
    std::vector<AreaMove> repeats, distributed;
    if (s.top > 0) RepeatInBlocks(0, s.top, s.columns, blocks, repeats);
    if (s.bottom < s.rows) RepeatInBlocks(s.bottom, s.rows, s.columns, blocks, repeats);
    if (byGroups)
        DistributeByGroups(s, groups, blocks, distributed);
    else
        DistributeByRows(s, blocks, distributed);
    if (MoveAreas(table, cmds, repeats, distributed) != kSuccess) return kFailure;
    if (cmds->DeleteRows(RowRange(s.top + groups[0], s.Selected() - groups[0])) != kSuccess)
        return kFailure;
    if (separators && InsertSeparators(table, cmds, s, byGroups, blocks, groups[0]) != kSuccess)
        return kFailure;
    return cmds->ResizeCols(table->GetTotalColRange(), s.width / table->GetTotalCols()) == kSuccess
               ? kSuccess
               : kFailure;
}
