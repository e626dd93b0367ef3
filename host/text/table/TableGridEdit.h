#pragma once
// The raw grid edits behind the table commands: each runs inside a command,
// takes arguments the command has checked, and keeps the table's cell
// threads, notes, local formatting and settings in step with its grid.
// Host-internal.

#include "host/object/InterfacePtr.h"
#include "host/text/story/TextInternal.h"
#include "host/text/table/ITableModel.h"
#include "host/text/table/ITableSettings.h"
#include "host/text/table/TableOverrides.h"

namespace qhost::text::table {

// A table with its story's text model and its anchor; `model` is null when
// the table or its story is missing or the story does not hold its anchor.
struct TableParts {
    InterfacePtr<ITableModel> table;
    InterfacePtr<ITableOverrides> overrides;
    InterfacePtr<ITableSettings> settings;
    TextModelImpl* model = nullptr;
    int32 anchor = -1;
};
TableParts Parts(const UIDRef& table);

// The table is to be laid out again: its grid, sizes or settings changed
// (damage at the anchor alone would let the composer keep its old lines).
void DamageLayout(TableParts& p);

// Takes the runs [first, second) of the table's cell threads (in order,
// apart) out with their text in one pass, the attribute runs over the
// table's cells cut to match.
void DeleteThreadRuns(TextModelImpl& m, const TextModelImpl::TableThreads& tt,
                      const std::vector<std::pair<int32, int32>>& lost);

[[nodiscard]] ErrorCode InsertLines(TableParts& p, bool rows, int32 at, int32 count, PMReal size);
[[nodiscard]] ErrorCode DeleteLines(TableParts& p, bool rows, int32 at, int32 count);
// Runs of rows, sorted and apart (the command has checked them), deleted
// as DeleteLines would delete them one by one from the last.
[[nodiscard]] ErrorCode DeleteRowRuns(TableParts& p, const std::vector<RowRange>& runs);
// Merging keeps the texts of the merged cells, as paragraphs of the new cell.
[[nodiscard]] ErrorCode Merge(TableParts& p, const GridArea& area);
[[nodiscard]] ErrorCode Unmerge(TableParts& p, GridAddress anchor);
// Several merged cells (anchors given once each) apart in one edit of the grid.
[[nodiscard]] ErrorCode Unmerge(TableParts& p, const std::vector<GridAddress>& anchors);
// Puts the cells of `cells` in place of those the area covers (the area holds
// nothing but whole cells); the new cells' threads are empty.
[[nodiscard]] ErrorCode ReplaceCells(TableParts& p, const GridArea& area,
                                     const std::map<GridAddress, CellData>& cells);

// Puts the text in place of the cell's text (its end mark stays); the notes
// and anchored items of the old text go with it.
[[nodiscard]] ErrorCode SetCellTextRaw(TableParts& p, GridAddress anchor, const WideString& text);

// Puts the texts into their cells in one pass over the story, for a table
// whose cells are all empty (one just made): a bulk form of SetCellTextRaw
// that costs what the texts do, not a command and a lookup per cell. A
// covered address, one outside the grid or given twice, a text with an
// anchor character, or a cell that is not empty refuses all.
[[nodiscard]] ErrorCode FillEmptyCells(TableParts& p,
                                       std::vector<std::pair<GridAddress, WideString>> cells);

} // namespace qhost::text::table
