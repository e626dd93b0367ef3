#pragma once
// Splitting the table of the selected cell into two tables that follow each
// other in the story: the whole table is copied below itself, then each of
// the two keeps its half. A non-zero result after the copy was made relies on
// the caller's sequence being rolled back, which takes the copy away again.

#include "host/base/UID.h"
#include "tables/TableServices.h" // SplitTableRows, SplitTableColumns

// The message shown when a row split would leave a table without body rows.
inline constexpr const char* kSplitHeaderFooterMessage = "不允许拆分表头、表尾";

// Puts a copy of the table directly below it, in a paragraph of its own; the
// copy's table goes to `copy` when it is found.
[[nodiscard]] ErrorCode DuplicateTableBelow(const UIDRef& table, UIDRef* copy);
