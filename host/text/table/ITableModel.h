#pragma once
// Tables: a grid of rows and columns anchored by one character in a story's
// primary thread. Each cell (a merged cell counts once, at its top-left
// anchor address) owns one text thread of the story. Structure changes go
// through the table operations of TableOps.h, which keep the threads in step.

#include "host/base/K2Vector.h"
#include "host/object/IPMUnknown.h"
#include "host/text/story/TextIDs.h"
#include "host/text/story/TextTypes.h"
#include "host/text/table/TableCells.h"
#include "host/text/table/TableTypes.h"

#include <map>
#include <memory>
#include <vector>

class TableCellScrap;

// What rows taken out of a grid held, so that they can be put back.
struct GridRows {
    int32 at = 0, count = 0;
    K2Vector<PMReal> heights;
    std::vector<TableCells::value_type> cells; // anchored in the rows
    // The cells above that reached into the rows, with the rows they spanned.
    std::vector<std::pair<GridAddress, int32>> spans;
};

class ITableModel : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITABLEMODEL;

    UID GetStoryUID() const { return story_; }
    int32 GetTotalRows() const { return rowHeights_.Length(); }
    int32 GetTotalCols() const { return colWidths_.Length(); }
    int32 GetHeaderRowCount() const { return headerRows_; }
    int32 GetFooterRowCount() const { return footerRows_; }
    int32 GetBodyRowCount() const { return GetTotalRows() - headerRows_ - footerRows_; }
    PMReal GetRowHeight(int32 row) const;
    PMReal GetColWidth(int32 col) const;
    PMReal GetTotalHeight() const;
    PMReal GetTotalWidth() const;
    UID GetTableStyle() const { return tableStyle_; }

    bool IsValidAddress(GridAddress a) const {
        return a.row >= 0 && a.row < GetTotalRows() && a.col >= 0 && a.col < GetTotalCols();
    }
    // The anchor address of the cell covering `a` (itself unless merged over);
    // {-1, -1} outside the grid.
    GridAddress GetCellAnchor(GridAddress a) const;
    // The cell at an anchor address; null for a covered or outside address.
    const CellData* GetCell(GridAddress anchor) const;
    GridID GetGridID(GridAddress a) const;
    // Anchor addresses, row by row; the order of the cells' threads.
    std::vector<GridAddress> GetCellAnchors() const;
    const TableCells& Cells() const { return cells_; }

    // The grid as runs of rows and columns.
    RowRange GetTotalRowRange() const { return {0, GetTotalRows()}; }
    ColRange GetTotalColRange() const { return {0, GetTotalCols()}; }
    RowRange GetHeaderRows() const { return {0, headerRows_}; }
    RowRange GetBodyRows() const { return {headerRows_, GetBodyRowCount()}; }
    RowRange GetFooterRows() const { return {GetTotalRows() - footerRows_, footerRows_}; }
    // Whether the address is the top-left position of a cell.
    bool16 IsAnchor(CellAddress a) const { return GetCell(a) != nullptr; }
    // The area of the cell covering the address; empty outside the grid.
    CellArea GetCellArea(CellAddress a) const;
    // The positions the cell at the address covers (rows times columns); 0 outside the grid.
    int32 GetCellSpanCount(CellAddress a) const;
    // kTextCellContentBoss or kGraphicCellContentBoss; kInvalidClass outside the grid.
    ClassID GetCellContentType(CellAddress a) const;
    // Whether every cell of the area may become a cell of the content class:
    // the area lies in the grid, cuts no merged cell, and its text cells hold
    // no text (a conversion never drops what a cell holds).
    bool16 CanConvertContent(const CellArea& area, ClassID contentClass) const;
    int32 GetRowHeightMode(int32 row) const;
    PMReal GetMaxRowHeight(int32 row) const;
    // The table's two-valued setting: the order of its columns (Tables::EDirection).
    int32 GetTableDirection() const;

    // Cell-area copy and paste. An area can be copied when it lies in the grid
    // and cuts no merged cell; the copy holds its cells' threads (text with its
    // attributes, notes and anchored items), styles, local formatting, content
    // kinds and merges. A copy can be pasted at an address when the area it
    // would cover lies in the grid and cuts no merged cell. Paste is a command;
    // it replaces the covered cells by the copy's (what `options` names of
    // them, kPasteAllCellParts for all).
    bool16 CanCopy(const CellArea& area) const;
    std::shared_ptr<const TableCellScrap> Copy(const CellArea& area) const;
    bool16 CanPaste(CellAddress at, GridSpan span) const;
    [[nodiscard]] ErrorCode Paste(CellAddress at, const TableCellScrap& scrap,
                                  int32 options = kPasteAllCellParts);

    // Host-internal state setters (the table operations call them).
    void SetStoryUID(UID story);
    void SetGrid(K2Vector<PMReal> rowHeights, K2Vector<PMReal> colWidths, TableCells cells);
    void SetHeaderFooter(int32 header, int32 footer);
    // Takes the rows [at, at + count) out of the grid, with the cells anchored
    // in them (none may reach below them); cells across them shrink.
    // Returns what they held, for RestoreGridRows to put back.
    GridRows DeleteGridRows(int32 at, int32 count);
    void RestoreGridRows(GridRows rows);
    // The cells anchored in the rows [top, bottom) and `cells` change places
    // (an undo record of those rows keeps the side the grid does not hold).
    void ExchangeRowCells(int32 top, int32 bottom, std::vector<TableCells::value_type>& cells);
    // The columns' widths and `widths` change places (their count may differ).
    void ExchangeColWidths(K2Vector<PMReal>& widths);
    // Both lists of sizes at once (as many rows and columns as the grid has).
    void SetSizes(K2Vector<PMReal> rowHeights, K2Vector<PMReal> colWidths);
    const K2Vector<PMReal>& RowHeights() const { return rowHeights_; }
    // No cell spans more rows than this.
    int32 GetTallestSpan() const { return tallestSpan_; }
    const K2Vector<PMReal>& ColWidths() const { return colWidths_; }
    void SetRowHeight(int32 row, PMReal h);
    void SetColWidth(int32 col, PMReal w);
    void SetTableStyle(UID style);
    void SetCellStyle(GridAddress anchor, UID style);
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    UID story_;
    K2Vector<PMReal> rowHeights_;
    K2Vector<PMReal> colWidths_;
    int32 headerRows_ = 0;
    int32 footerRows_ = 0;
    UID tableStyle_;
    TableCells cells_;
    // No cell spans more rows than this (not saved: measured on reading).
    int32 tallestSpan_ = 1;
    void MeasureTallestSpan();
};

// The cells' text as the story holds it.
class ITableTextContainer : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITABLETEXTCONTAINER;
    virtual UIDRef GetTextModelRef() const = 0;
    // The units of the cell's thread, its end marker included; `start`
    // receives the thread's first index (-1 when the cell has no thread).
    virtual int32 GetCellTextSpan(GridAddress cell, int32* start = nullptr) const = 0;
    // The cell whose thread holds the text index; {-1, -1} when none does.
    virtual GridAddress GetCellAtTextIndex(int32 index) const = 0;
};

// Where the table sits in its story's primary thread.
class ITableAnchor : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITABLEANCHOR;
    // The index of the anchor character; -1 when the story does not hold it.
    virtual int32 GetAnchorTextIndex() const = 0;
    // (index, index + 1); (-1, -1) without an anchor.
    virtual TextRange GetAnchorRange() const = 0;
};
