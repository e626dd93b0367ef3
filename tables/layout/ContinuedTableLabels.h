#pragma once
// Continued-table labels: a small text frame anchored at the head of every
// part of a table after the first ("续表" and the part's number), in an
// object style of the user's whose anchored-object options place it. The
// label panel's buttons add them, take them away, or rebuild them after the
// table has reflowed, over the tables of a scope, inside the caller's
// command sequence ("Table"). Each operation returns 0 when it changed the
// document; 1 for a cancel, a failed command (the caller rolls back), or a
// run that would change nothing, which it says in an alert.

#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "tables/TableScope.h"

struct ContinuedLabelOptions {
    WideString text;                 // the label's text before its number
    bool16 numbered = kFalse;        // the part's number follows the text
    bool16 chineseNumerals = kFalse; // written 一, 二 … instead of 1, 2 …
};

inline constexpr const char* kDefaultObjectStyleMessage =
    "Default styles are not allowed. Create a new object style and set the location object "
    "option.";
inline constexpr const char* kNoContinuedPartsMessage =
    "No table in the chosen scope runs on into another frame.";
inline constexpr const char* kNoContinuedLabelsMessage =
    "No continued-table labels were found in the chosen scope.";

// The text of the label of the k-th continuation part (1 for a table's
// second part); false when the Chinese numerals are not to be had.
bool16 ContinuedLabelText(const ContinuedLabelOptions& options, int32 k, WideString& text);

// `objectStyle` is an object style of the front document, other than the
// four built-in ones.
[[nodiscard]] ErrorCode AddContinuedTableLabels(const TableScope& scope, UID objectStyle,
                                                const ContinuedLabelOptions& options);
[[nodiscard]] ErrorCode RemoveContinuedTableLabels(const TableScope& scope);
// Rebuilds the labels of each table that has some, in the object style of
// its present labels; tables without labels are left alone.
[[nodiscard]] ErrorCode RefreshContinuedTableLabels(const TableScope& scope,
                                                    const ContinuedLabelOptions& options);

// Per table. The counts go to `added` / `removed` when given.
[[nodiscard]] ErrorCode AddLabelsToTableParts(const UIDRef& table, UID objectStyle,
                                              const ContinuedLabelOptions& options,
                                              int32* added = nullptr, int32* removed = nullptr);
[[nodiscard]] ErrorCode RemoveTableLabels(const UIDRef& table, int32* removed = nullptr);
// The object style of the table's first label; 0 when it has none.
UID GetTableLabelObjectStyle(const UIDRef& table);
// The label frames of the table, in text order.
UIDList CollectTableLabelFrames(const UIDRef& table);
