#pragma once
// The table toolbox's answer to "which cell is selected".

#include "host/base/UID.h"
#include "host/text/TextTypes.h"

// The selected cell: from a table selection (its first cell), else from the
// text selection inside a table cell. The table goes to `table` when given
// and found. (−1, −1) when there is no selection, table or cell.
GridAddress GetSelectedTableCell(UIDRef* table);
