#pragma once
// Finding the rows, columns and cells of a table whose text matches a GREP
// pattern, with the paragraph and character styles of the match and the
// table and cell styles as filters (a UID of 0 is any style). The searches
// read the document and change nothing; the user's find/change options are
// put back after each.

#include "host/base/K2Vector.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "host/text/story/TextTypes.h"
#include "host/text/table/TableTypes.h"

#include <vector>

class ITextModel;

struct PatternFilters {
    WideString pattern;
    UID paraStyle;  // of the matched text
    UID charStyle;  // of the matched text
    UID tableStyle; // of the table
    UID cellStyle;  // of the cell
};

// Every GREP match in the range of the story, in text order, cells' text
// included.
[[nodiscard]] ErrorCode FindGrepMatches(K2Vector<TextRange>& hits, const PatternFilters& filters,
                                        ITextModel* model, const TextRange& range);

// Runs of consecutive rows (columns) holding a matching cell, ascending. A
// table without the filtered table style has none (and that is no error).
[[nodiscard]] ErrorCode FindMatchingRows(K2Vector<RowRange>& rows, const UIDRef& table,
                                         const PatternFilters& filters);
[[nodiscard]] ErrorCode FindMatchingColumns(K2Vector<ColRange>& cols, const UIDRef& table,
                                            const PatternFilters& filters);
[[nodiscard]] ErrorCode TableHasMatchingCell(bool16& found, const UIDRef& table,
                                             const PatternFilters& filters);
// The cells holding the start of a match of one search over all the table's
// cell text, each once, in the order of their first match.
[[nodiscard]] ErrorCode FindMatchingCells(std::vector<CellAddress>& cells, const UIDRef& table,
                                          const PatternFilters& filters);
