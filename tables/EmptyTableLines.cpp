#include "tables/EmptyTableLines.h"

#include "host/base/UnicodeClass.h"
#include "host/command/CmdUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/ITextModelCmds.h"
#include "host/text/story/TextIterator.h"
#include "host/text/table/ITableModel.h"
#include "host/text/table/TableUtils.h"
#include "tables/TableAccess.h"
#include "tables/TableStructureCommands.h"

#include <vector>

namespace {

bool IsBlank(UTF32TextChar c) {
    return UnicodeClass::IsWhiteSpace(c) || c == kTextChar_LF || c == kTextChar_CR;
}

bool16 IsAnchorCellEmpty(const ITableModel* table, CellAddress anchor, bool16 checkText) {
    InterfacePtr<ITableTextContainer> text(table, IID_ITABLETEXTCONTAINER);
    if (!text) return kFalse;
    int32 start = -1;
    const int32 span = text->GetCellTextSpan(anchor, &start);
    if (span < 2) return kTrue; // nothing but the cell's end mark
    if (!checkText) return kFalse;
    InterfacePtr<ITextModel> model(text->GetTextModelRef(), IID_ITEXTMODEL);
    if (!model) return kFalse;
    for (TextIterator it(model, start); it.Position() < start + span; ++it)
        if (!IsBlank(*it)) return kFalse;
    // Blank text may still stand beside an anchored item or a note's
    // reference; the host's cell test knows those.
    return TableUtils::IsCellEmpty(table, table->GetCellArea(anchor));
}

bool IsRowEmpty(const ITableModel* table, int32 row) {
    for (int32 c = 0; c < table->GetTotalCols(); ++c)
        if (!IsCellEmpty(table, {row, c}, kTrue)) return false;
    return true;
}

bool IsColumnEmpty(const ITableModel* table, int32 col) {
    for (int32 r = 0; r < table->GetTotalRows(); ++r)
        if (!IsCellEmpty(table, {r, col}, kTrue)) return false;
    return true;
}

// The empty rows from the bottom up, without the first body row when every
// body row is empty: a table must keep one.
std::vector<int32> EmptyRowsToDelete(const ITableModel* table) {
    std::vector<int32> rows;
    for (int32 r = table->GetTotalRows() - 1; r >= 0; --r)
        if (IsRowEmpty(table, r)) rows.push_back(r);
    const RowRange body = table->GetBodyRows();
    int32 emptyBody = 0;
    for (int32 r : rows)
        if (r >= body.start && r < body.End()) ++emptyBody;
    if (emptyBody == body.count && emptyBody > 0) std::erase(rows, body.start);
    return rows;
}

} // namespace

bool16 IsCellEmpty(const ITableModel* table, CellAddress address, bool16 checkText) {
    if (!table) return kFalse;
    const CellAddress anchor = table->GetCellAnchor(address);
    if (anchor.row < 0) return kFalse;
    return IsAnchorCellEmpty(table, anchor, checkText);
}

ErrorCode DeleteEmptyRowsAndColumns(const UIDRef& table, EmptyLinesRemoved* removed) {
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    if (!model) return kFailure;
    EmptyLinesRemoved done;
    const int32 rowCount = model->GetTotalRows();
    const int32 colCount = model->GetTotalCols();
    int32 emptyRows = 0;
    for (int32 r = 0; r < rowCount; ++r)
        if (IsRowEmpty(model, r)) ++emptyRows;
    if (emptyRows == rowCount) {
        if (DeleteTable(table) != kSuccess) return kFailure;
        done.table = kTrue;
        if (removed) *removed = done;
        return kSuccess;
    }
    // All in one command: the rows of a long table cost it once, not once each.
    K2Vector<RowRange> empty;
    for (int32 r : EmptyRowsToDelete(model))
        empty.push_back(RowRange(r, 1));
    if (!empty.empty() && DeleteTableRowSet(table, empty) != kSuccess) return kFailure;
    done.rows = empty.Length();
    // From the right, so that the columns still to be looked at keep their indices.
    for (int32 c = colCount - 1; c >= 0; --c) {
        if (c >= model->GetTotalCols() || !IsColumnEmpty(model, c)) continue;
        if (DeleteTableColumns(table, ColRange(c, 1)) != kSuccess) return kFailure;
        ++done.columns;
    }
    if (removed) *removed = done;
    return kSuccess;
}

ErrorCode DeleteTable(const UIDRef& table) {
    UIDRef story = kInvalidUIDRef;
    const TextRange anchor = GetTableAnchorIndex(table, &story);
    if (!story.GetDataBase() || anchor.IsEmpty()) return kFailure;
    InterfacePtr<ITextModelCmds> cmds(story, IID_ITEXTMODELCMDS);
    if (!cmds) return kFailure;
    auto cmd = cmds->DeleteCmd(anchor.start, anchor.Length());
    if (!cmd) return kFailure;
    return CmdUtils::ProcessCommand(cmd.get());
}
