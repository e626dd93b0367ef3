#include "tables/TableTransposition.h"

#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextModel.h"
#include "host/text/table/ITableCommands.h"
#include "host/text/table/ITableModel.h"
#include "host/text/table/TableUtils.h"
#include "tables/CellAreaCopy.h"
#include "tables/CurrentTable.h"
#include "tables/EmptyTableLines.h"
#include "tables/TableAccess.h"

#include <vector>

namespace {

constexpr PMReal kTransposedLineSize = 10.0;

CellArea Transposed(const CellArea& a) {
    return {a.left, a.top, a.right, a.bottom};
}

// The source's merged cells, as areas of the new table.
std::vector<CellArea> TransposedMerges(const ITableModel* source) {
    std::vector<CellArea> merges;
    for (const CellAddress& a : source->GetCellAnchors()) {
        const CellArea area = source->GetCellArea(a);
        if (area.bottom - area.top > 1 || area.right - area.left > 1)
            merges.push_back(Transposed(area));
    }
    return merges;
}

// Graphic cells of the source make the cells they go to graphic cells.
[[nodiscard]] ErrorCode ConvertGraphicCells(const ITableModel* source, const ITableModel* made,
                                            ITableCommands* madeCmds) {
    for (int32 r = 0; r < source->GetTotalRows(); ++r)
        for (int32 c = 0; c < source->GetTotalCols(); ++c) {
            if (source->GetCellContentType({r, c}) == kTextCellContentBoss) continue;
            const CellArea area = made->GetCellArea({c, r});
            if (!made->CanConvertContent(area, kGraphicCellContentBoss)) continue;
            if (madeCmds->ConvertCellContent(area, kGraphicCellContentBoss, kFalse) != kSuccess)
                return kFailure;
        }
    return kSuccess;
}

// A merged cell cannot be pasted into the single cell its transposed area
// starts at (its copy would cover the area untransposed), so the source's
// merges are undone first: each keeps its content in its top-left cell. The
// source goes at the end anyway.
[[nodiscard]] ErrorCode UnmergeSource(const ITableModel* source, ITableCommands* sourceCmds) {
    K2Vector<CellAddress> merged;
    for (const CellAddress& a : source->GetCellAnchors())
        if (source->GetCellSpanCount(a) > 1) merged.push_back(a);
    if (merged.empty()) return kSuccess;
    return sourceCmds->UnmergeCells(merged) == kSuccess ? kSuccess : kFailure;
}

// Every cell of the source into its transposed place, by one command of
// the new table: a long table costs its text once, not a paste per cell.
[[nodiscard]] ErrorCode CopyCellsTransposed(const UIDRef& source, const ITableModel* from,
                                            ITableCommands* madeCmds) {
    K2Vector<CellCopy> copies;
    for (int32 r = 0; r < from->GetTotalRows(); ++r)
        for (int32 c = 0; c < from->GetTotalCols(); ++c)
            if (from->IsAnchor({r, c})) copies.push_back({{r, c}, {c, r}});
    return madeCmds->CopyCellsFrom(source, copies) == kSuccess ? kSuccess : kFailure;
}

[[nodiscard]] ErrorCode MergeAll(const std::vector<CellArea>& merges, const ITableModel* made,
                                 ITableCommands* madeCmds) {
    for (const CellArea& area : merges)
        if (madeCmds->MergeCells(area) != kSuccess) {
            ShowCellAreaRefusal(CellAreaStep::kMerge, made, area);
            return kFailure;
        }
    return kSuccess;
}

} // namespace

bool16 InsertTableAt(const UIDRef& story, int32 at, int32 rows, int32 cols, ClassID cellContent,
                     const UID* tableStyle, PMReal rowHeight, PMReal colWidth) {
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!model) return kTrue;
    return TableUtils::InsertTable(model, at, 0, rows, cols, rowHeight, colWidth, cellContent, 1,
                                   tableStyle ? *tableStyle : kInvalidUID) != kSuccess;
}

ErrorCode TransposeTable() {
    const UIDRef source = GetCurrentTable();
    UIDRef story = kInvalidUIDRef;
    const TextRange anchor = GetTableAnchorIndex(source, &story);
    InterfacePtr<ITableModel> from(source, IID_ITABLEMODEL);
    InterfacePtr<ITableCommands> fromCmds(source, IID_ITABLECOMMANDS);
    if (anchor.end <= anchor.start || !source.GetDataBase() || !from || !fromCmds) return kFailure;
    const int32 rows = from->GetTotalRows();
    const int32 cols = from->GetTotalCols();
    const UID style = GetTableStyleUID(from);
    // Read before the new table moves the old one down in its story.
    const PMReal width = GetTableWidth(from);
    if (width <= 0 || rows < 1) return kFailure;
    if (!CheckColumnWidth(width / rows)) return kFailure;

    if (InsertTableAt(story, anchor.start, cols, rows, kTextCellContentBoss, &style,
                      kTransposedLineSize, kTransposedLineSize))
        return kFailure;
    InterfacePtr<ITextModel> text(story, IID_ITEXTMODEL);
    const UIDRef made = text ? TableUtils::GetTableAt(text, anchor.start) : kInvalidUIDRef;
    InterfacePtr<ITableModel> to(made, IID_ITABLEMODEL);
    InterfacePtr<ITableCommands> toCmds(made, IID_ITABLECOMMANDS);
    if (!to || !toCmds || made == source) return kFailure;

    const std::vector<CellArea> merges = TransposedMerges(from);
    if (ConvertGraphicCells(from, to, toCmds) != kSuccess) return kFailure;
    if (UnmergeSource(from, fromCmds) != kSuccess) return kFailure;
    if (CopyCellsTransposed(source, from, toCmds) != kSuccess) return kFailure;
    if (MergeAll(merges, to, toCmds) != kSuccess) return kFailure;
    if (toCmds->ResizeCols(to->GetTotalColRange(), width / rows) != kSuccess) return kFailure;
    return DeleteTable(source) == kSuccess ? kSuccess : kFailure;
}
