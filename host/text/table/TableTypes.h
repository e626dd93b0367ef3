#pragma once
// Value types, classes, limits and error codes of the host's table surface:
// what the table model, the table commands and the table utilities take and
// answer.

#include "host/base/Types.h"
#include "host/object/HostIDs.h"
#include "host/text/story/TextIDs.h"
#include "host/text/story/TextTypes.h"

#include <algorithm>

// The names the table surface gives the grid types of the text model.
using CellAddress = GridAddress;
using CellArea = GridArea;

// A run of rows: `count` rows from `start`. `a & b` holds the rows in both,
// `a | b` is the smallest run that covers both (an empty run covers nothing).
template <class Tag> struct LineRange {
    int32 start = 0;
    int32 count = 0;
    constexpr LineRange() = default;
    constexpr LineRange(int32 s, int32 c) : start(s), count(c) {}
    constexpr int32 End() const { return start + count; }
    constexpr bool IsEmpty() const { return count <= 0; }
    constexpr bool operator==(const LineRange&) const = default;
    constexpr LineRange operator&(const LineRange& o) const {
        const int32 s = std::max(start, o.start), e = std::min(End(), o.End());
        return e > s ? LineRange(s, e - s) : LineRange(s, 0);
    }
    constexpr LineRange operator|(const LineRange& o) const {
        if (IsEmpty()) return o;
        if (o.IsEmpty()) return *this;
        const int32 s = std::min(start, o.start), e = std::max(End(), o.End());
        return LineRange(s, e - s);
    }
};
struct RowTag;
struct ColTag;
using RowRange = LineRange<RowTag>;
using ColRange = LineRange<ColTag>;

// One cell copied into another of the same table (ITableCommands::CopyCells).
struct CellCopy {
    CellAddress from, to;
};

namespace Tables {
// Where new rows or columns go, relative to the row or column named.
enum ERelativePosition : int32 { eBefore = 0, eAfter = 1 };
// How a row's height is read: at least the height (the row grows with its
// content up to its maximum height), or exactly the height.
enum ERowHeightMode : int32 { eAtLeast = 0, eExactly = 1 };
// The order of the columns across the page.
enum EDirection : int32 { eLeftToRight = 0, eRightToLeft = 1 };
} // namespace Tables

// What a cell holds: text (its thread) or a graphic.
constexpr ClassID kTextCellContentBoss = qhost::ids::T + 0xA0;
constexpr ClassID kGraphicCellContentBoss = qhost::ids::T + 0xA1;

// Row attributes, applied with ApplyTableRowAttributesCmd.
constexpr ClassID kRowHeightModeAttrBoss = qhost::ids::T + 0xA2; // int32, Tables::ERowHeightMode
constexpr ClassID kMaxRowHeightAttrBoss = qhost::ids::T + 0xA3;  // PMReal, points

// Interfaces, implementations and commands of the table surface.
constexpr PMIID IID_ITABLECOMMANDS = qhost::ids::T + 0xA4;
constexpr PMIID IID_ITABLESETTINGS = qhost::ids::T + 0xA5;
constexpr ImplementationID kTableCommandsImpl = qhost::ids::T + 0xA4;
constexpr ImplementationID kTableSettingsImpl = qhost::ids::T + 0xA5;
constexpr ClassID kTableCommandBoss = qhost::ids::T + 0xA6;
constexpr ClassID kApplyTableRowAttributesCmdBoss = qhost::ids::T + 0xA7;
constexpr ClassID kPasteCellsCmdBoss = qhost::ids::T + 0xA8;
constexpr ClassID kInsertTableCmdBoss = qhost::ids::T + 0xA9;
// The table's layout in parts (ITableLayout.h), kept by the composer.
constexpr PMIID IID_ITABLELAYOUT = qhost::ids::T + 0xAA;
constexpr ImplementationID kTableLayoutImpl = qhost::ids::T + 0xAA;

// What a paste of copied cells carries (ITableModel::Paste); a paste with
// kPasteAllCellParts carries everything.
constexpr int32 kPasteCellText = 0x01;      // the cell threads: text, notes, anchored items
constexpr int32 kPasteCellStyles = 0x02;    // the cell styles
constexpr int32 kPasteCellOverrides = 0x04; // the cells' local formatting
constexpr int32 kPasteCellMerges = 0x08;    // the merged cells
constexpr int32 kPasteCellContent = 0x10;   // text or graphic cells
constexpr int32 kPasteAllCellParts = 0x1F;

// The largest table the model holds: a request past these is refused. A
// 100,000 x 10 sheet of a workbook fits.
constexpr int32 kMaxTableRows = 100000;
constexpr int32 kMaxTableColumns = 200;
constexpr int64 kMaxTableCells = 1000000;

// Rows and columns of a table are never thinner than this, nor (rows) taller
// than the largest maximum row height; columns never wider than kMaxColumnWidth.
constexpr PMReal kMinTableLineSize = 3.0;
constexpr PMReal kMaxColumnWidth = 8640.0;
constexpr PMReal kMaxRowHeightLimit = 8640.0;
constexpr PMReal kDefaultMaxRowHeight = 600.0;

// Why a table command refused: the document is left as it was.
constexpr ErrorCode kTableOutsideGridError = 0x5401;  // rows, columns or cells not in the grid
constexpr ErrorCode kTableMergeOverlapError = 0x5402; // the area cuts through a merged cell
constexpr ErrorCode kTableLastBodyRowError = 0x5403;  // no body row would be left
constexpr ErrorCode kTableLimitError = 0x5404;        // past the table's limits
constexpr ErrorCode kTableBadValueError = 0x5405;     // a size, mode or class the table cannot take
constexpr ErrorCode kTableCellNotEmptyError = 0x5406; // converting a cell would drop its content
constexpr ErrorCode kTableNotFoundError = 0x5407;     // no table there
constexpr ErrorCode kTableRowKindError = 0x5408;      // header or footer rows not at their end

// A sentence saying why, for the codes above; empty for any other code.
const char* TableErrorText(ErrorCode e);
