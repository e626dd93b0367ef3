#pragma once
// Operations of the table toolbox that the frame calls. They run inside the
// caller's command sequence and return an error code (0 success, anything
// else failure, nothing to do or cancel; the caller rolls back).

#include "host/base/Types.h"
#include "host/base/UID.h"
#include "host/text/story/TextTypes.h"
#include "tables/TableSplit.h"
#include "tables/WholeTableOperations.h"

// Applies the identity transform to the front document's first page; 1 when
// there is no front document or no page list.
int32 IdentityTransformFirstSpread();
// The menu actions on the current table (TableTransposition.h,
// CurrentTable.h): 0 done, 1 failed, for the caller to roll back.
int32 TransposeTable();
int32 ToggleTableFlag();

// The selected cell: from a table selection (its first cell), else from the
// text selection inside a table cell. The table goes to `table` when given
// and found. (−1, −1) when there is no selection, table or cell.
GridAddress GetSelectedTableCell(UIDRef* table);
