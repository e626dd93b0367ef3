#pragma once
// Sizing the tables of a scope to their frames: column widths spread over the
// width of the text frame, of the frame column or of a typed width; row
// heights that fill the room left at the foot of each part's frame, or reset
// to the smallest row height; a maximum height for every row. The column-
// width and row-height panels' buttons run them inside the caller's command
// sequence (kTableSequenceName, the maximum height kMaxRowHeightSequenceName).
// Each returns 0 when it changed the document; 1 for a cancel, a failed
// command, the overset question answered "undo", or a run that changed
// nothing, which it says in an alert unless an alert of its own already told
// why. A width or height out of range leaves its table untouched.

#include "host/base/UID.h"
#include "tables/TableScope.h"

inline constexpr const char* kTableSequenceName = "Table";
inline constexpr const char* kMaxRowHeightSequenceName = "Max Row Height";

// What the column widths are spread over.
enum class WidthReference : int32 { kTextFrame = 0, kFrameColumn = 1, kTypedWidth = 2 };
// How: equal widths, in proportion to the present widths, equal increments.
enum class WidthDistribution : int32 { kEqual = 0, kProportional = 1, kIncrements = 2 };

struct ColumnWidthOptions {
    WidthReference reference = WidthReference::kTextFrame;
    WidthDistribution distribution = WidthDistribution::kEqual;
    PMReal typedWidth = 0; // points, for kTypedWidth
};

struct RowHeightOptions {
    bool16 reset = kTrue;  // reset every row, else fill the parts' frames
    PMReal largestGap = 0; // points: a part ending further up is left alone
};

inline constexpr PMReal kMinFittedColumnWidth = 2.99999999;
inline constexpr PMReal kMaxFittedColumnWidth = 8640.00000001;
inline constexpr PMReal kMaxFilledRowHeight = 566.92900001;
inline constexpr PMReal kMinMaxRowHeight = 2.99999999;
inline constexpr PMReal kSizingTolerance = 1e-8;

inline constexpr const char* kColumnWidthOutOfRangeMessage =
    "A table column width value is out of range";
inline constexpr const char* kRowHeightOutOfRangeMessage =
    "There is a table row high value out of range";
inline constexpr const char* kOversetTableQuestion =
    "The presence table is in the overflow text. Try again after adjusting the overflow text";
inline constexpr const char* kOversetGoOnButton = "Go and warn";
inline constexpr const char* kOversetUndoButton = "undo";
inline constexpr const char* kVerticalTableNoRoomMessage =
    "These column widths would take the table of a vertical story past its frame's left edge: "
    "nothing was changed.";
inline constexpr const char* kColumnsAlreadyFitMessage =
    "The columns already have these widths: nothing was changed.";
inline constexpr const char* kNoPartToFillMessage =
    "No table part ends short of its frame by a gap the rows could fill.";
inline constexpr const char* kRowsAlreadyResetMessage =
    "Every row already has the smallest height of 3 points.";
inline constexpr const char* kMaxRowHeightOutOfRangeMessage =
    "Type a maximum row height from 3 to 8640 points.";
inline constexpr const char* kMaxRowHeightAlreadySetMessage =
    "Every row already has this maximum height.";

[[nodiscard]] ErrorCode SetColumnWidthsOfTables(const TableScope& scope,
                                                const ColumnWidthOptions& options);
[[nodiscard]] ErrorCode SetRowHeightsOfTables(const TableScope& scope,
                                              const RowHeightOptions& options);
[[nodiscard]] ErrorCode ResetRowHeightsOfTables(const TableScope& scope);
[[nodiscard]] ErrorCode SetMaxRowHeightOfTables(const TableScope& scope, PMReal height);

// How a per-table worker ended when it returned 0.
enum class TableSizingOutcome { kChanged, kUnchanged, kRefused };

[[nodiscard]] ErrorCode SetTableColumnWidths(const UIDRef& table, const ColumnWidthOptions& options,
                                             TableSizingOutcome* outcome = nullptr);
[[nodiscard]] ErrorCode SetTableRowHeights(const UIDRef& table, PMReal largestGap,
                                           TableSizingOutcome* outcome = nullptr);
