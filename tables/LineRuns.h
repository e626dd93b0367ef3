#pragma once
// What the pattern and position operations do with the runs of rows or
// columns they chose in one table: delete them, make them header, body or
// footer rows and give them a cell style, or give columns a cell style. Each
// runs inside the caller's sequence; a failed command gives 1.

#include "host/base/K2Vector.h"
#include "host/base/UID.h"
#include "host/text/table/TableTypes.h"

// What formatting chosen rows does: make them header, body or footer rows
// (any of the three, in that order), and give them the cell style when
// `applyStyle` is set.
struct RowFormat {
    bool16 header = kFalse;
    bool16 body = kFalse;
    bool16 footer = kFalse;
    bool16 applyStyle = kFalse;
    UIDRef cellStyle;
};

// What the deletions say when every line they found must stay.
inline constexpr const char* kNothingDeletedMessage =
    "Nothing was deleted: a table keeps one body row and one column.";

// Deletes the runs from the last to the first; a run that covers every body
// row ends the table's handling, so that the table keeps its body. The
// number of runs deleted goes to `deleted` when given.
[[nodiscard]] ErrorCode DeleteRowRuns(const UIDRef& table, const K2Vector<RowRange>& runs,
                                      int32* deleted = nullptr);
// The same for columns: a run as wide as the table ends the table's handling.
[[nodiscard]] ErrorCode DeleteColumnRuns(const UIDRef& table, const K2Vector<ColRange>& runs,
                                         int32* deleted = nullptr);
// What the formatting operations say when no row changed: the rows already
// were of the kind chosen, or making them so would take the last body row.
inline constexpr const char* kNothingFormattedMessage =
    "Nothing was changed: the rows already are of that kind, or a table keeps one body row.";

// With F the first run and L the last: header rows up to the end of L, body
// rows F | L, footer rows from the start of F; the rows converted get the
// style. Without a kind, each run gets the style. `changed` (when given)
// tells whether a row changed kind or got the style.
[[nodiscard]] ErrorCode FormatRowRuns(const UIDRef& table, const K2Vector<RowRange>& runs,
                                      const RowFormat& format, bool* changed = nullptr);
// Every row of the columns of each run gets the cell style.
[[nodiscard]] ErrorCode StyleColumnRuns(const UIDRef& table, const K2Vector<ColRange>& runs,
                                        const UIDRef& cellStyle);
