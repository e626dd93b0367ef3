#pragma once
// Folding a long, narrow table: the selected rows are spread over blocks of
// the table's columns standing side by side, the rows above and below the
// selection are repeated in every block, and the table keeps its width.

#include "host/base/Types.h"

#include <vector>

inline constexpr const char* kFoldHeaderMessage = "Operation failed due to the table header.";
inline constexpr const char* kFoldVerticalMergeMessage = "Merging cells vertically is not allowed.";
inline constexpr const char* kFoldBlocksMessage = "Enter 2 or more blocks to put side by side.";
inline constexpr const char* kFoldSelectionMessage =
    "Select two rows or more of a table to put side by side.";

// `total` cut into `groups` sizes as even as they go, the larger first
// (10 into 3: 4, 3, 3); empty for no groups.
std::vector<int32> SplitIntoGroupSizes(int32 total, int32 groups);
// The indices 0 to count - 1 in consecutive runs of `size`, the last run
// holding the rest; empty when count < 1.
std::vector<std::vector<int32>> ChunkIndices(int32 count, int32 size);

// Folds the rows of the table selection into n blocks: by groups
// (consecutive rows stay together in a block) or by rows (consecutive rows
// run across the blocks), with blank separators when asked. 0 when done or
// when n is below 2; 1 otherwise, for the caller to roll back (a selection
// reaching into the header rows, a cell merged across selected rows, a
// refused copy or paste, or columns below 3 points are explained first).
[[nodiscard]] ErrorCode ArrangeRowsSideBySide(int32 n, bool16 byGroups, bool16 separators);
