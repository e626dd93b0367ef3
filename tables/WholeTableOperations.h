#pragma once
// Table-wide actions over the tables in a scope, as the table toolbox's
// buttons and the menu actions run them inside the caller's command
// sequence: delete empty rows and columns, put tables on paragraphs of their
// own, apply a table style, unmerge every merged cell. Each returns 0 when it
// changed something and 1 otherwise: a cancel, a table that failed (the
// caller rolls every table back), or nothing to do, which it says in an alert.

#include "host/base/UID.h"
#include "tables/TableScope.h"
#include "tables/TableServices.h" // the two menu actions over the whole document

// What the operations say when they find nothing to do.
inline constexpr const char* kNoTableInScopeMessage = "No table was found in the chosen scope.";
inline constexpr const char* kNoTableInDocumentMessage = "The document has no tables.";
inline constexpr const char* kNoEmptyLinesMessage = "No empty rows or columns were found.";
inline constexpr const char* kTablesOwnParagraphsMessage =
    "Every table already stands in a paragraph of its own.";
inline constexpr const char* kNoMergedCellsMessage = "No merged cells were found.";
inline constexpr const char* kTableStyleAppliedMessage =
    "The tables already carry this table style.";

[[nodiscard]] ErrorCode DeleteEmptyRowsAndColumnsOfTables(const TableScope& scope);
[[nodiscard]] ErrorCode PutScopeTablesOnOwnParagraphs(const TableScope& scope);
// `style` is a table style of the front document (UID 0: no table style).
[[nodiscard]] ErrorCode ApplyTableStyleToTables(const TableScope& scope, const UIDRef& style);
[[nodiscard]] ErrorCode UnmergeAllCells(const TableScope& scope);
