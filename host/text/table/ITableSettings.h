#pragma once
// What a table keeps beside its grid: the order of its columns, each row's
// height mode and maximum height, and which cells hold graphics. Kept on the
// table model's boss as an interface of its own, so that documents saved
// before these settings existed open with their defaults. The table commands
// change it; the table model's getters read it.

#include "host/base/K2Vector.h"
#include "host/object/IPMUnknown.h"
#include "host/text/table/TableTypes.h"

#include <set>
#include <vector>

// The settings as values, for copies of whole tables.
struct TableSettingsValues {
    int32 direction = Tables::eLeftToRight;
    std::vector<int32> rowModes;
    K2Vector<PMReal> maxRowHeights;
    std::set<CellAddress> graphicCells;
};

class ITableSettings : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITABLESETTINGS;

    TableSettingsValues GetValues() const {
        return {direction_, rowModes_, maxRowHeights_, graphicCells_};
    }
    void SetValues(const TableSettingsValues& v);

    int32 GetDirection() const { return direction_; }
    // Rows the settings do not cover (a document saved before they existed)
    // read as the defaults.
    int32 GetRowHeightMode(int32 row) const;
    PMReal GetMaxRowHeight(int32 row) const;
    bool IsGraphicCell(CellAddress anchor) const { return graphicCells_.count(anchor) != 0; }
    const std::set<CellAddress>& GraphicCells() const { return graphicCells_; }

    // Host-internal setters, for the table commands.
    void SetDirection(int32 direction);
    void SetRowHeightMode(int32 row, int32 mode);
    void SetMaxRowHeight(int32 row, PMReal height);
    void SetGraphicCell(CellAddress anchor, bool graphic);
    // Rows inserted or deleted at `at`: the options of later rows move with
    // them, those of deleted rows go; with `cellsToo` the graphic cells move
    // and go with their rows as well (else the caller carries them).
    void RowsInserted(int32 at, int32 count, bool cellsToo);
    void RowsDeleted(int32 at, int32 count, bool cellsToo);
    void ReplaceGraphicCells(std::set<CellAddress> cells);
    // The graphic cells anchored in the rows [top, bottom) and `cells`
    // change places.
    void ExchangeRowGraphicCells(int32 top, int32 bottom, std::vector<CellAddress>& cells);
    // What RowsDeleted(at, count, true) takes, so that PutRowsBack undoes it.
    struct TakenRows {
        std::vector<int32> modes;
        K2Vector<PMReal> maxHeights;
        std::vector<CellAddress> graphicCells;
    };
    TakenRows TakeRows(int32 at, int32 count) const;
    void PutRowsBack(int32 at, int32 count, const TakenRows& rows);
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    // Grows the row lists to hold `row` (new rows take the defaults).
    void Cover(int32 row);
    int32 direction_ = Tables::eLeftToRight;
    std::vector<int32> rowModes_;
    K2Vector<PMReal> maxRowHeights_;
    std::set<CellAddress> graphicCells_;
};
