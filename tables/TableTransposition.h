#pragma once
// Transposing the current table: a new table, rows for columns, is built in
// front of it from its cells, and then the old table is deleted. Everything
// runs in the caller's command sequence; a non-zero result relies on the
// caller rolling it back, which takes the half-built table away again.

#include "host/base/IDs.h"
#include "host/base/UID.h"
#include "tables/TableServices.h" // TransposeTable

// A table of `rows` by `cols` cells of the content class, with the table
// style (none when `tableStyle` is null), anchored before the text index of
// the story. True when the insertion failed.
bool16 InsertTableAt(const UIDRef& story, int32 at, int32 rows, int32 cols, ClassID cellContent,
                     const UID* tableStyle, PMReal rowHeight, PMReal colWidth);
