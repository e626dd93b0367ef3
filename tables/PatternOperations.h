#pragma once
// The table toolbox's operations on the rows, columns, cells and tables whose
// cell text matches a GREP pattern, over the tables of a scope, inside the
// caller's command sequence ("Table"). Each returns 0 when something
// matched and was handled; 1 for an empty or malformed pattern, an empty
// scope, a cancel, a failed command or search, no match anywhere, or nothing
// that could go or change, said in an alert.

#include "host/base/UID.h"
#include "tables/CellPatternSearch.h"
#include "tables/LineRuns.h"
#include "tables/TableScope.h"

inline constexpr const char* kNoMatchMessage = "No cell matches the pattern.";
inline constexpr const char* kEmptyPatternMessage = "Enter a pattern to search for.";
// Followed by the search's reason.
inline constexpr const char* kUnusablePatternMessage = "The pattern cannot be searched for: ";
[[nodiscard]] ErrorCode StyleMatchingCells(const TableScope& scope, const PatternFilters& filters,
                                           const UIDRef& cellStyle);
[[nodiscard]] ErrorCode DeleteMatchingRows(const TableScope& scope, const PatternFilters& filters);
[[nodiscard]] ErrorCode FormatMatchingRows(const TableScope& scope, const PatternFilters& filters,
                                           const RowFormat& format);
[[nodiscard]] ErrorCode DeleteMatchingColumns(const TableScope& scope,
                                              const PatternFilters& filters);
[[nodiscard]] ErrorCode StyleMatchingColumns(const TableScope& scope, const PatternFilters& filters,
                                             const UIDRef& cellStyle);
[[nodiscard]] ErrorCode StyleTablesWithMatchingCells(const TableScope& scope,
                                                     const PatternFilters& filters,
                                                     const UIDRef& tableStyle);
