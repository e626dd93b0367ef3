/*
 * Splits a table by copying it whole and deleting the complementary part from each of the two.
 * SelectAndDuplicate reads the selected cell and makes the copy through DuplicateTableBelow; the
 * row or column split then cuts the original from the cell onwards and the copy up to it. Row cuts
 * go through DeleteTableRows, which guards the body rows, while column cuts go straight to the
 * host's table commands.
 */
#include "tables/TableSplit.h"

#include "frame/document/FrontDocumentUtils.h"
#include "host/command/CmdUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/text/editing/PasteTextScrapCmd.h"
#include "host/text/editing/TextScrap.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/ITextModelCmds.h"
#include "host/text/table/ITableCommands.h"
#include "host/text/table/ITableModel.h"
#include "host/text/table/TableUtils.h"
#include "tables/TableAccess.h"
#include "tables/TableServices.h"
#include "tables/TableStructureCommands.h"

#include <vector>

namespace {

[[nodiscard]] ErrorCode InsertReturnAt(const UIDRef& story, int32 at) {
    InterfacePtr<ITextModelCmds> cmds(story, IID_ITEXTMODELCMDS);
    if (!cmds) return kFailure;
    auto cmd = cmds->InsertCmd(at, WideString(u"\r"));
    return cmd ? CmdUtils::ProcessCommand(cmd.get()) : kFailure;
}

// The copy of a stretch of one story put before the unit at `at` of the same
// story: its text with its attributes, and the tables, notes and anchored
// items standing in it, each made anew.
[[nodiscard]] ErrorCode CopyStoryRangeTo(const UIDRef& story, const TextRange& range, int32 at) {
    // The scrap is filled before anything is pasted, so source and target can lie in the same
    // story without the paste shifting the range being read.
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!model) return kFailure;
    TextScrap scrap;
    if (scrap.CopyFrom(model, range) != kSuccess) return kFailure;
    PasteTextScrapCmd paste;
    paste.SetData(story, at, scrap);
    return CmdUtils::ProcessCommand(&paste);
}

// The table anchored at the index, or kInvalidUIDRef.
UIDRef TableAnchoredAt(const UIDRef& story, int32 index) {
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!model) return kInvalidUIDRef;
    std::vector<TableUtils::OwnedItem> items;
    // A length of one limits the search to the character at the index, and its first owned item
    // must be a table model.
    if (TableUtils::CollectOwnedItems(model, index, 1, items) < 1 ||
        items.front().cls != kTableModelBoss)
        return kInvalidUIDRef;
    return UIDRef(story.GetDataBase(), items.front().uid);
}

// The selected table and cell and the copy below it; false when there is no
// selected cell or the copy could not be made.
bool SelectAndDuplicate(UIDRef& table, CellAddress& cell, UIDRef& copy) {
    // The selection is read before the copy is made, because the copy changes the story. Success
    // here does not promise a valid copy, so callers test it before cutting it.
    table = kInvalidUIDRef;
    cell = GetSelectedTableCell(&table);
    if (table == kInvalidUIDRef || cell.col == -1) return false;
    copy = kInvalidUIDRef;
    return DuplicateTableBelow(table, &copy) == kSuccess;
}

[[nodiscard]] ErrorCode RefusedSplit() {
    ShowInfoAlert(PMString(kSplitHeaderFooterMessage, PMString::kDontTranslateDuringCall));
    return kFailure;
}

} // namespace

// With the anchor at 10 to 11, the return goes in at 11 and the copy at 12, where its table is
// then looked up. Both insertions lie behind the original anchor, so the range measured at the
// start still holds for the copying.
ErrorCode DuplicateTableBelow(const UIDRef& table, UIDRef* copy) {
    UIDRef story = kInvalidUIDRef;
    const TextRange anchor = GetTableAnchorIndex(table, &story);
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!story.GetDataBase() || !model || anchor.IsEmpty()) return kFailure;
    if (InsertReturnAt(story, anchor.end) != kSuccess) return kFailure;
    if (CopyStoryRangeTo(story, anchor, anchor.end + 1) != kSuccess) return kFailure;
    const UIDRef made = TableAnchoredAt(story, anchor.end + 1);
    // When the copy's table is not found, the caller's value stays as it was and the result is
    // still success.
    if (copy && made != kInvalidUIDRef) *copy = made;
    return kSuccess;
}

ErrorCode SplitTableRows() {
    UIDRef table, copy;
    CellAddress cell;
    if (!SelectAndDuplicate(table, cell, copy)) return kFailure;
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    if (!model) return kFailure;
    const int32 count = model->GetTotalRows();
    // Nothing lies above the first row; the copy goes with the roll-back.
    if (cell.row == 0) return kFailure;
    // With six rows and row 2 selected, the original loses rows 2 to 5 and the copy below loses
    // rows 0 and 1. The original is refused if the cut takes its whole body, as when the first
    // body row is selected; the copy is refused when the selected row is in the footer.
    ErrorCode result = DeleteTableRows(table, RowRange(cell.row, count - cell.row));
    if (result == kTableBodyRowsRefused) return RefusedSplit();
    if (result != kSuccess || copy == kInvalidUIDRef) return kFailure;
    result = DeleteTableRows(copy, RowRange(0, cell.row));
    if (result == kTableBodyRowsRefused) return RefusedSplit();
    return result == kSuccess ? kSuccess : kFailure;
}

ErrorCode SplitTableColumns() {
    UIDRef table, copy;
    CellAddress cell;
    if (!SelectAndDuplicate(table, cell, copy)) return kFailure;
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    if (!model) return kFailure;
    const int32 count = model->GetTotalCols();
    if (cell.col == 0) return kFailure;
    InterfacePtr<ITableCommands> cmds(table, IID_ITABLECOMMANDS);
    if (!cmds) return kFailure;
    // With five columns and column 2 selected, the original loses columns 2 to 4 and the copy
    // columns 0 and 1. The count was read before the cut, and a host error is passed on unchanged.
    const ErrorCode result = cmds->DeleteColumns(ColRange(cell.col, count - cell.col));
    if (result != kSuccess) return result;
    InterfacePtr<ITableCommands> copyCmds(copy, IID_ITABLECOMMANDS);
    if (!copy.GetDataBase() || !copyCmds) return kFailure;
    return copyCmds->DeleteColumns(ColRange(0, cell.col));
}
