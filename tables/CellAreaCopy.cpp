/*
 * Copies a block of cells from one table model to another and words the refusals shown to the
 * user. The copy and paste tests both run before anything is changed, and a refused test is
 * explained by checking the area against the table's grid.
 */
#include "tables/CellAreaCopy.h"

#include "frame/document/FrontDocumentUtils.h"
#include "host/text/table/ITableModel.h"
#include "host/text/table/TableCellScrap.h"

#include <string>

namespace {

const char* StepMessage(CellAreaStep step) {
    switch (step) {
    case CellAreaStep::kCopy:
        return "The cells cannot be copied: ";
    case CellAreaStep::kPaste:
        return "The cells cannot be pasted: ";
    case CellAreaStep::kMerge:
        return "The cells cannot be merged: ";
    }
    return "";
}

bool AreaInGrid(const ITableModel* table, const CellArea& area) {
    // Bottom and right are exclusive: in a table of 4 rows, top 3 and bottom 4 is the last row,
    // while bottom 5 lies outside.
    return area.top >= 0 && area.left >= 0 && area.bottom <= table->GetTotalRows() &&
           area.right <= table->GetTotalCols() && area.top < area.bottom && area.left < area.right;
}

void TellCellAreaRefusal(const std::string& text) {
    ShowInfoAlert(PMString(text.c_str(), PMString::kDontTranslateDuringCall));
}

} // namespace

void ShowCellAreaRefusal(CellAreaStep step, const ITableModel* table, const CellArea& area) {
    std::string text = StepMessage(step);
    // The reason is inferred: an area inside the grid is taken to have failed on a merged cell.
    text += table && !AreaInGrid(table, area) ? "they would lie outside the table."
                                              : "the area cuts through a merged cell.";
    TellCellAreaRefusal(text);
}

bool CheckColumnWidth(PMReal width) {
    if (width >= kMinTableLineSize) return true;
    TellCellAreaRefusal(
        "The columns would be narrower than 3 pt: the table is too narrow for so many "
        "columns.");
    return false;
}

ErrorCode CopyCellAreaTo(const ITableModel* from, const CellArea& area, ITableModel* into,
                         CellAddress to) {
    if (!from || !into) return kFailure;
    if (!from->CanCopy(area)) {
        ShowCellAreaRefusal(CellAreaStep::kCopy, from, area);
        return kFailure;
    }
    const GridSpan span{area.bottom - area.top, area.right - area.left};
    if (!into->CanPaste(to, span)) {
        // The target has the source's size: rows 1 to 3 pasted at row 4 give 4 to 6.
        ShowCellAreaRefusal(CellAreaStep::kPaste, into,
                            {to.row, to.col, to.row + span.rows, to.col + span.cols});
        return kFailure;
    }
    // The scrap is complete before the paste begins, so `from` and `into` may be the same table.
    const auto scrap = from->Copy(area);
    if (!scrap) return kFailure;
    return into->Paste(to, *scrap, kPasteAllCellParts) == kSuccess ? kSuccess : kFailure;
}
