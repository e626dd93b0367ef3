#pragma once
// Splitting the table of the selected cell into two tables that follow each
// other in the story: the whole table is copied below itself, then each of
// the two keeps its half. A non-zero result after the copy was made relies on
// the caller's sequence being rolled back, which takes the copy away again.

#include "host/base/UID.h"

// The message shown when a row split would leave a table without body rows.
inline constexpr const char* kSplitHeaderFooterMessage = "不允许拆分表头、表尾";

// Puts a copy of the table directly below it, in a paragraph of its own; the
// copy's table goes to `copy` when it is found.
[[nodiscard]] ErrorCode DuplicateTableBelow(const UIDRef& table, UIDRef* copy);
// Above the selected cell's row: the first table keeps the rows above it
// (and the header rows), the second the row and those below (and the footer
// rows). 1 for nothing done or a failure.
[[nodiscard]] ErrorCode SplitTableRows();
// Left of the selected cell's column.
[[nodiscard]] ErrorCode SplitTableColumns();
