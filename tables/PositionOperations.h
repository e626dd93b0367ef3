#pragma once
// The table toolbox's operations on rows and columns chosen by position (the
// first n, the last n, the n-th, repeating runs), over the tables of a scope,
// inside the caller's command sequence ("Table").

#include "host/base/K2Vector.h"
#include "host/base/UID.h"
#include "host/text/table/TableTypes.h"
#include "tables/LineRuns.h"
#include "tables/TableScope.h"

struct LinePosition {
    enum Kind { kFirst, kLast, kNth, kRepeating };
    Kind kind = kFirst;
    int32 n = 0; // the first n, the last n, the n-th (from 1)
    // Repeating runs: runs of `count` lines from `start`, `gap` lines apart,
    // none starting within `endMargin` lines of the end.
    int32 start = 0, gap = 0, count = 0, endMargin = 0;
};

inline constexpr const char* kPositionValueMessage =
    "Enter a number of 1 or more for the lines to take, and 0 or more for the others.";
inline constexpr const char* kNoLineAtPositionMessage = "No row or column is at that position.";

// What the position names in a table of `lines` rows (columns).
enum class PositionFit {
    kRuns,        // the runs were added
    kSkipTable,   // repeating runs that do not fit this table: leave it
    kEndOperation // the position lies outside this table: the operation ends here
};
PositionFit CollectPositionRuns(const LinePosition& position, int32 lines,
                                K2Vector<RowRange>& runs);

// 1 with the message, before any table is looked at, for a count below 1 or
// a negative value. A position outside a table ends the operation there,
// keeping what was done; when no table had a line there, 1 with a message.
[[nodiscard]] ErrorCode DeleteRowsByPosition(const TableScope& scope, const LinePosition& position);
[[nodiscard]] ErrorCode FormatRowsByPosition(const TableScope& scope, const LinePosition& position,
                                             const RowFormat& format);
[[nodiscard]] ErrorCode DeleteColumnsByPosition(const TableScope& scope,
                                                const LinePosition& position);
[[nodiscard]] ErrorCode StyleColumnsByPosition(const TableScope& scope,
                                               const LinePosition& position,
                                               const UIDRef& cellStyle);
