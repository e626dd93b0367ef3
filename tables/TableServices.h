#pragma once
// Operations of the table toolbox that the frame calls. They run inside the
// caller's command sequence and return an error code (0 success, anything
// else failure or cancel). Until the table toolbox is built they return 1 and
// change nothing.

#include "host/base/Types.h"

// Applies the identity transform to the front document's first page; 1 when
// there is no front document or no page list.
[[nodiscard]] int32 IdentityTransformFirstSpread();
[[nodiscard]] int32 SplitTableAtRow();
[[nodiscard]] int32 SplitTableAtColumn();
[[nodiscard]] int32 DeleteEmptyTableRowsAndColumns();
[[nodiscard]] int32 PutAllTablesOnOwnParagraphs();
[[nodiscard]] int32 TransposeTable();
[[nodiscard]] int32 ToggleTableFlag();
