#pragma once
// The commands of a table, on its table model's boss. Each call makes one
// command and processes it: inside the caller's open sequence, or as an undo
// step of its own. A refused request returns one of the table error codes
// (TableTypes.h) and leaves the document as it was: rows, columns or cells
// outside the grid, an area that cuts through a merged cell, a change that
// would leave no body row, a table past its limits.

#include "host/base/K2Vector.h"
#include "host/base/WideString.h"
#include "host/object/IPMUnknown.h"
#include "host/text/table/TableTypes.h"

class ITableCommands : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITABLECOMMANDS;

    // `count` new rows (columns) before or after the row (column) `start`,
    // of the given height (width). Rows inserted inside the header or footer
    // join it; a merged cell across the insertion point grows.
    [[nodiscard]] virtual ErrorCode InsertRows(const RowRange& rows, Tables::ERelativePosition pos,
                                               PMReal height) = 0;
    [[nodiscard]] virtual ErrorCode InsertColumns(const ColRange& cols,
                                                  Tables::ERelativePosition pos, PMReal width) = 0;
    // Cells anchored in the deleted lines go with their text; merged cells
    // across them shrink.
    [[nodiscard]] virtual ErrorCode DeleteRows(const RowRange& rows) = 0;
    // Several runs of rows (in any order; none may overlap another) in one
    // command, as deleting them one by one from the last would; runs that
    // touch count as one. It costs what the table holds once, however many
    // runs there are. One body row must stay.
    [[nodiscard]] virtual ErrorCode DeleteRowSet(const K2Vector<RowRange>& runs) = 0;
    [[nodiscard]] virtual ErrorCode DeleteColumns(const ColRange& cols) = 0;
    // The texts of the merged cells join the top-left one's, each as
    // paragraphs of its own.
    [[nodiscard]] virtual ErrorCode MergeCells(const CellArea& area) = 0;
    // The anchor of a merged cell; the new cells are empty and take its style.
    [[nodiscard]] virtual ErrorCode UnmergeCell(const CellAddress& anchor) = 0;
    // The merged cells of these anchors apart, in one command that costs
    // what the table holds, not that times the cells.
    [[nodiscard]] virtual ErrorCode UnmergeCells(const K2Vector<CellAddress>& anchors) = 0;
    [[nodiscard]] virtual ErrorCode ResizeRows(const RowRange& rows, PMReal height) = 0;
    [[nodiscard]] virtual ErrorCode ResizeCols(const ColRange& cols, PMReal width) = 0;
    // Header rows run from the first row, footer rows to the last: the rows
    // must touch them, and one body row must stay.
    [[nodiscard]] virtual ErrorCode ConvertToHeaderRows(const RowRange& rows) = 0;
    [[nodiscard]] virtual ErrorCode ConvertToFooterRows(const RowRange& rows) = 0;
    [[nodiscard]] virtual ErrorCode ConvertToBodyRows(const RowRange& rows) = 0;
    // Empties the text of the area's cells (notes and anchored items go with it).
    [[nodiscard]] virtual ErrorCode ClearContent(const CellArea& area) = 0;
    // Copies each source cell into its destination as a paste of a copy of
    // the one cell would (text with its attributes, cell style, local
    // formatting, kind), all as they stood before the command, in one edit
    // of the table: its cost and its undo record grow with the table's text,
    // not with the cells times the table. Both cells of a copy are single
    // cells; a destination's text (which the copy replaces) holds no notes or
    // anchored items, and a destination is given once; it may be the source
    // of another copy unless its own text anchors notes or items or carries
    // ruby (those are pasted after the others).
    [[nodiscard]] virtual ErrorCode CopyCells(const K2Vector<CellCopy>& copies) = 0;
    // The same with the sources in another table of the same story.
    [[nodiscard]] virtual ErrorCode CopyCellsFrom(const UIDRef& source,
                                                  const K2Vector<CellCopy>& copies) = 0;
    // Puts each text into its cell, an empty text cell given once, as
    // SetCellText would, all in one edit of the table's story.
    [[nodiscard]] virtual ErrorCode
    SetCellTexts(const K2Vector<std::pair<CellAddress, WideString>>& texts) = 0;
    // Puts the text in place of the text cell's text.
    [[nodiscard]] virtual ErrorCode SetCellText(const WideString& text,
                                                const CellAddress& cell) = 0;
    // Makes the area's cells text cells (kTextCellContentBoss) or graphic
    // cells (kGraphicCellContentBoss); see ITableModel::CanConvertContent.
    // `flag` is kept for the callers' sake and changes nothing.
    [[nodiscard]] virtual ErrorCode ConvertCellContent(const CellArea& area, ClassID contentClass,
                                                       bool16 flag) = 0;
    // The table's two-valued setting: its direction (Tables::EDirection).
    [[nodiscard]] virtual ErrorCode SetTableDirection(int32 direction) = 0;
};
