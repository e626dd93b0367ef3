#pragma once
// A table made with its cells' texts in one step, for imports of large
// sheets: the grid, its merged cells and every cell's thread and text go
// into the story with one edit, where inserting an empty table and then
// filling and merging its cells would pass over the story (and image it for
// undo) once for each. Host-internal, inside a command.

#include "host/text/story/ITextModel.h"
#include "host/text/story/TextInternal.h"
#include "host/text/table/TableCells.h"
#include "host/text/table/TableTypes.h"

#include <functional>
#include <string_view>
#include <vector>

namespace qhost::text::table {

struct FilledCell {
    GridAddress at;
    std::string_view utf8; // bytes that are no UTF-8 read as U+FFFD
};

// Puts the next cell to fill in its argument, in row-major order; false
// once none is left.
using FilledCellSource = std::function<bool(FilledCell&)>;

// Makes a table of the given grid and cells and anchors it before text index
// `at` of the story's own text, with `threads` (owned by the new table) and
// their `text` in one edit; the buffers of a block longer than the story
// become the story's. Inside a command; kInvalidParameterError when `at` is
// not in the story's own text.
ErrorCode AnchorNewTable(IDataBase* db, UID story, int32 at, K2Vector<PMReal> heights,
                         K2Vector<PMReal> widths, TableCells cells, UID tableStyle,
                         std::vector<TextThread> threads, WideString text, UID* made);

// Inserts a table of `rows` x `cols` before text index `at` of the story's
// own text. `merges` are merged cells, inside the grid and apart from each
// other; `cells` are texts of anchor cells (not hidden by a merge), in
// row-major order, one for an address at most. Refused as InsertTable
// refuses, and with kInvalidParameterError when a merge or a cell is out of
// place or a text holds an anchor character; the story is then left as it was.
[[nodiscard]] ErrorCode InsertFilledTable(ITextModel* model, int32 at, int32 rows, int32 cols,
                                          PMReal rowHeight, PMReal colWidth,
                                          const std::vector<CellArea>& merges,
                                          const std::vector<FilledCell>& cells, UIDRef* table);
// The same with the cells read from `next`, for a caller that holds them in
// another form: no copy of a million cells is made to pass them. `textBytes`
// is what their texts hold together, to size the story's text once.
[[nodiscard]] ErrorCode InsertFilledTable(ITextModel* model, int32 at, int32 rows, int32 cols,
                                          PMReal rowHeight, PMReal colWidth,
                                          const std::vector<CellArea>& merges,
                                          const FilledCellSource& next, std::size_t textBytes,
                                          UIDRef* table);

} // namespace qhost::text::table
