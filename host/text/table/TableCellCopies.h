#pragma once
// Many single cells of a table copied into other cells of it at once, as a
// paste of each one-cell copy would put them there, but as one edit of the
// table and its story: filling the empty cells of a long table must cost what
// the table holds, not a command and a story edit per cell. Host-internal.

#include "host/text/table/TableGridEdit.h"

#include <vector>

class TableCellScrap;

namespace qhost::text::table {

// Each copy gives its destination the source's text with its character and
// paragraph attributes (the end mark's too), cell style, local formatting and
// kind, as they stood before any copy, in place of what the destination held:
// a destination may be the source of another copy, so rows can move in one
// edit. Sources and destinations are cells of one row and one column; a
// destination holds no notes or anchored items and is given once. A source
// with ruby, notes or anchored items is pasted on its own after the others,
// in the same command, and so is no destination. Refused copies change
// nothing.
[[nodiscard]] ErrorCode CopyCellsRaw(TableParts& p, const std::vector<CellCopy>& copies);
// The same with the sources in `source`, another table of the same story.
[[nodiscard]] ErrorCode CopyCellsFromRaw(TableParts& p, const TableParts& source,
                                         const std::vector<CellCopy>& copies);

// Puts each text into its cell, an empty text cell given once, before its
// end mark, with the attributes typing there gives it: as SetCellTextRaw
// would for each, in one edit of the story.
[[nodiscard]] ErrorCode
WriteCellTextsRaw(TableParts& p, const std::vector<std::pair<GridAddress, WideString>>& texts);

// The steps of a cell-area paste (ITableModel::Paste) inside the caller's command.
[[nodiscard]] ErrorCode PasteCellsRaw(const UIDRef& table, CellAddress at,
                                      const TableCellScrap& scrap, int32 options);

} // namespace qhost::text::table
