// The table commands: each checks its request against the grid and the
// table's limits, then changes the table through the raw grid edits inside
// one command.

#include "host/command/RecordedChange.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/ObjectModel.h"
#include "host/session/HostModule.h"
#include "host/text/story/TextOpsSupport.h"
#include "host/text/table/CellRowsDelta.h"
#include "host/text/table/ITableCommands.h"
#include "host/text/table/TableCellCopies.h"
#include "host/text/table/TableGridEdit.h"
#include "host/text/table/TableRules.h"

#include <set>

namespace {

using namespace qhost::text::table;

// The undo record of a change of a table's sizes, row kinds or settings: the
// values before and after, which undo and redo put back.
class TableSizesDelta : public UndoDelta {
public:
    // The old values are taken on construction, so the record has to be made before the change;
    // Finish takes the new ones after it. Undo and redo then put back whole sets of values,
    // whichever of them the command changed.
    explicit TableSizesDelta(const TableParts& p)
        : table_(::GetUID(p.table.get())), before_(Take(p)) {}
    void Finish(const TableParts& p) { after_ = Take(p); }
    void Undo(IDataBase* db) override { Put(db, before_); }
    void Redo(IDataBase* db) override { Put(db, after_); }
    std::vector<UID> Covered() const override { return {table_}; }

private:
    struct Values {
        K2Vector<PMReal> rows, cols;
        int32 header = 0, footer = 0;
        TableSettingsValues settings;
    };
    static Values Take(const TableParts& p) {
        return {p.table->RowHeights(), p.table->ColWidths(), p.table->GetHeaderRowCount(),
                p.table->GetFooterRowCount(), p.settings->GetValues()};
    }
    // Finds the table again by UID instead of keeping pointers to its parts between undo and redo.
    // If the table can't be found, nothing happens.
    void Put(IDataBase* db, const Values& v) const {
        TableParts p = Parts(UIDRef(db, table_));
        if (!p.model) return;
        p.table->SetSizes(v.rows, v.cols);
        p.table->SetHeaderFooter(v.header, v.footer);
        p.settings->SetValues(v.settings);
        DamageLayout(p);
    }
    UID table_;
    Values before_, after_;
};

// The undo record of rows (columns) given one size: their sizes before,
// which undo puts back, and the size, which redo gives them again. It holds
// the lines changed, not the table's sizes: a worker that sizes a long
// table's rows one by one keeps what it changed, not the table once a row.
class LineSizesDelta : public UndoDelta {
public:
    // Must be made while the lines still have their old sizes, and [start, start + count) must lie
    // within the table, as it is copied without a check; ResizeRows and ResizeCols check it first.
    // For rows 3 to 5 with heights 12, 14, 12 and a new height of 20, it keeps those three values
    // and the 20.
    LineSizesDelta(const TableParts& p, bool rows, int32 start, int32 count, PMReal size)
        : table_(::GetUID(p.table.get())), rows_(rows), start_(start), size_(size) {
        const K2Vector<PMReal>& sizes = rows ? p.table->RowHeights() : p.table->ColWidths();
        before_.assign(sizes.begin() + start, sizes.begin() + start + count);
    }
    void Undo(IDataBase* db) override { Put(db, false); }
    void Redo(IDataBase* db) override { Put(db, true); }
    std::vector<UID> Covered() const override { return {table_}; }
    // Makes the change the first time, on parts the caller already has. Redo does the same through
    // Put, which has to look the table up.
    void Apply(TableParts& p) const {
        for (size_t i = 0; i < before_.size(); ++i)
            SetLine(p, static_cast<int32>(i), size_);
        DamageLayout(p);
    }

private:
    // `i` counts from the first changed line, not from the top of the table: with start 3, i = 1
    // is row 4.
    void SetLine(TableParts& p, int32 i, PMReal size) const {
        if (rows_)
            p.table->SetRowHeight(start_ + i, size);
        else
            p.table->SetColWidth(start_ + i, size);
    }
    void Put(IDataBase* db, bool redo) const {
        TableParts p = Parts(UIDRef(db, table_));
        if (!p.model) return;
        // The number of old sizes kept is also the number of lines to set. Undo gives each line
        // its own old size back, redo gives them all the one new size.
        for (size_t i = 0; i < before_.size(); ++i)
            SetLine(p, static_cast<int32>(i), redo ? size_ : before_[i]);
        DamageLayout(p);
    }
    UID table_;
    bool rows_;
    int32 start_;
    PMReal size_;
    std::vector<PMReal> before_;
};

// Most methods hand a name and a lambda to RunOnTable, which opens the command, finds the table's
// parts and calls the lambda. Changes of sizes, row kinds or settings are recorded as values by
// one of the two deltas above; grid and text edits go to the raw functions. Checks stand first in
// each lambda, so a refused request returns its error before the table is touched.
class TableCommands : public ITableCommands {
public:
    // `rows.start` is the row to insert next to and `rows.count` the number of new rows. Start 2
    // and count 3 with eAfter puts the new rows at 3, 4 and 5; a position other than eAfter puts
    // them at 2, 3 and 4.
    ErrorCode InsertRows(const RowRange& rows, Tables::ERelativePosition pos,
                         PMReal height) override {
        return RunOnTable("Insert Rows", [=](TableParts& p) {
            if (ErrorCode e = CheckInsert(*p.table, true, rows.start, rows.count, pos, height);
                e != kSuccess)
                return e;
            return InsertLines(p, true, rows.start + (pos == Tables::eAfter ? 1 : 0), rows.count,
                               height);
        });
    }
    // Works as InsertRows does, with the row flag false so that the shared check and edit act on
    // columns.
    ErrorCode InsertColumns(const ColRange& cols, Tables::ERelativePosition pos,
                            PMReal width) override {
        return RunOnTable("Insert Columns", [=](TableParts& p) {
            if (ErrorCode e = CheckInsert(*p.table, false, cols.start, cols.count, pos, width);
                e != kSuccess)
                return e;
            return InsertLines(p, false, cols.start + (pos == Tables::eAfter ? 1 : 0), cols.count,
                               width);
        });
    }
    ErrorCode DeleteRows(const RowRange& rows) override {
        return RunOnTable("Delete Rows", [=](TableParts& p) {
            if (ErrorCode e = CheckDeleteRows(*p.table, rows); e != kSuccess) return e;
            return DeleteLines(p, true, rows.start, rows.count);
        });
    }
    // Deletes several runs of rows in one command. The check also fills `sorted`, and that list,
    // not the caller's `runs`, is what DeleteRowRuns gets.
    ErrorCode DeleteRowSet(const K2Vector<RowRange>& runs) override {
        return RunOnTable("Delete Rows", [runs](TableParts& p) {
            std::vector<RowRange> sorted;
            if (ErrorCode e = CheckDeleteRowSet(*p.table, runs, sorted); e != kSuccess) return e;
            return DeleteRowRuns(p, sorted);
        });
    }
    ErrorCode DeleteColumns(const ColRange& cols) override {
        return RunOnTable("Delete Columns", [=](TableParts& p) {
            if (ErrorCode e = CheckDeleteColumns(*p.table, cols); e != kSuccess) return e;
            return DeleteLines(p, false, cols.start, cols.count);
        });
    }
    // The area must pass the whole-cell check before EditCellRows begins. Only the rows the area
    // spans are handed to it, so the cost follows the area and not the length of the table.
    ErrorCode MergeCells(const CellArea& area) override {
        return RunOnTable("Merge Cells", [=](TableParts& p) {
            if (ErrorCode e = CheckWholeCells(*p.table, area); e != kSuccess) return e;
            return EditCellRows(p, area.top, area.bottom, [&] { return Merge(p, area); });
        });
    }
    // Takes the anchor of the merged cell. An address the merge merely covers is refused with
    // kTableMergeOverlapError, not resolved to its anchor as SetCellText does.
    ErrorCode UnmergeCell(const CellAddress& anchor) override {
        return RunOnTable("Unmerge Cells", [=](TableParts& p) {
            if (!p.table->IsValidAddress(anchor)) return kTableOutsideGridError;
            if (!p.table->IsAnchor(anchor)) return kTableMergeOverlapError;
            return EditCellRows(p, anchor.row, anchor.row + 1, [&] { return Unmerge(p, anchor); });
        });
    }
    // All anchors are checked before the first is unmerged, so one bad address refuses the whole
    // list. An address given twice is an invalid parameter.
    ErrorCode UnmergeCells(const K2Vector<CellAddress>& anchors) override {
        return RunOnTable("Unmerge Cells", [&anchors](TableParts& p) {
            std::set<CellAddress> seen;
            for (const CellAddress& a : anchors) {
                if (!p.table->IsValidAddress(a)) return kTableOutsideGridError;
                if (!p.table->IsAnchor(a)) return kTableMergeOverlapError;
                if (!seen.insert(a).second) return kInvalidParameterError;
            }
            // An empty set has no first or last element to take rows from, so this case must leave
            // before the lines below read them.
            if (seen.empty()) return Unmerge(p, std::vector<GridAddress>());
            // The rows from the first merged cell to the last one's are recorded.
            return EditCellRows(p, seen.begin()->row, seen.rbegin()->row + 1, [&] {
                // The set hands the anchors over in address order, whatever order the caller gave.
                return Unmerge(p, std::vector<GridAddress>(seen.begin(), seen.end()));
            });
        });
    }
    // Both checks must come before ResizeLines, which copies the old heights of the range and
    // reports no errors of its own.
    ErrorCode ResizeRows(const RowRange& rows, PMReal height) override {
        return RunOnTable("Row Height", [=](TableParts& p) {
            if (!FitsRows(*p.table, rows)) return kTableOutsideGridError;
            if (!IsRowHeight(height)) return kTableBadValueError;
            return ResizeLines(p, true, rows.start, rows.count, height);
        });
    }
    ErrorCode ResizeCols(const ColRange& cols, PMReal width) override {
        return RunOnTable("Column Width", [=](TableParts& p) {
            if (!FitsCols(*p.table, cols)) return kTableOutsideGridError;
            if (!IsColumnWidth(width)) return kTableBadValueError;
            return ResizeLines(p, false, cols.start, cols.count, width);
        });
    }
    ErrorCode ConvertToHeaderRows(const RowRange& rows) override {
        return ConvertRows("Convert to Header Rows", rows, HeaderAfter);
    }
    ErrorCode ConvertToFooterRows(const RowRange& rows) override {
        return ConvertRows("Convert to Footer Rows", rows, FooterAfter);
    }
    ErrorCode ConvertToBodyRows(const RowRange& rows) override {
        return ConvertRows("Convert to Body Rows", rows, BodyAfter);
    }
    // Gives each cell of the area an empty text through the same raw step SetCellText uses. The
    // loop ends at the first error and returns it.
    ErrorCode ClearContent(const CellArea& area) override {
        return RunOnTable("Clear Cells", [=](TableParts& p) {
            if (!FitsGrid(*p.table, area)) return kTableOutsideGridError;
            for (const CellAddress& a : CellsIn(*p.table, area))
                if (ErrorCode e = SetCellTextRaw(p, a, WideString()); e != kSuccess) return e;
            return kSuccess;
        });
    }
    // The list is captured by reference and not copied, so the caller's list must stay unchanged
    // while the command runs.
    ErrorCode CopyCells(const K2Vector<CellCopy>& copies) override {
        return RunOnTable("Copy Cells",
                          [&copies](TableParts& p) { return CopyCellsRaw(p, copies); });
    }
    // `source` names the table to read and this object the one to change. The source's parts are
    // looked up inside the command, and a source that can't be found is refused before any cell is
    // copied.
    ErrorCode CopyCellsFrom(const UIDRef& source, const K2Vector<CellCopy>& copies) override {
        return RunOnTable("Copy Cells", [&source, &copies](TableParts& p) {
            const TableParts from = Parts(source);
            if (!from.model) return kTableNotFoundError;
            return CopyCellsFromRaw(p, from, copies);
        });
    }
    ErrorCode SetCellTexts(const K2Vector<std::pair<CellAddress, WideString>>& texts) override {
        return RunOnTable("Cell Text",
                          [&texts](TableParts& p) { return WriteCellTextsRaw(p, texts); });
    }
    // An address covered by a merged cell is accepted: the text goes to the cell's anchor. Graphic
    // cells are refused, since the content type has to be the text class.
    ErrorCode SetCellText(const WideString& text, const CellAddress& cell) override {
        return RunOnTable("Cell Text", [=](TableParts& p) {
            if (!p.table->IsValidAddress(cell)) return kTableOutsideGridError;
            if (p.table->GetCellContentType(cell) != kTextCellContentBoss)
                return kTableBadValueError;
            return SetCellTextRaw(p, p.table->GetCellAnchor(cell), text);
        });
    }
    // Only the kind flag of the cells changes, which is part of the settings, so this is recorded
    // as values. The area must hold whole cells, the class must be text or graphic, and
    // CanConvertContent must agree; otherwise no flag is set.
    ErrorCode ConvertCellContent(const CellArea& area, ClassID contentClass, bool16) override {
        return RunRecordedOnTable("Convert Cell Content", [=](TableParts& p) {
            if (!FitsGrid(*p.table, area)) return kTableOutsideGridError;
            if (ErrorCode e = CheckWholeCells(*p.table, area); e != kSuccess) return e;
            if (contentClass != kTextCellContentBoss && contentClass != kGraphicCellContentBoss)
                return kTableBadValueError;
            if (!p.table->CanConvertContent(area, contentClass)) return kTableCellNotEmptyError;
            for (const CellAddress& a : CellsIn(*p.table, area))
                p.settings->SetGraphicCell(a, contentClass == kGraphicCellContentBoss);
            DamageLayout(p);
            return kSuccess;
        });
    }
    // Accepts the two directions and nothing else. The direction is one of the settings the
    // recorded delta keeps, so undo brings back the earlier one.
    ErrorCode SetTableDirection(int32 direction) override {
        return RunRecordedOnTable("Table Direction", [=](TableParts& p) {
            if (direction != Tables::eLeftToRight && direction != Tables::eRightToLeft)
                return kTableBadValueError;
            p.settings->SetDirection(direction);
            DamageLayout(p);
            return kSuccess;
        });
    }

private:
    // The delta is built first because its constructor saves the old sizes. It then makes the
    // change itself, so the first run and a redo set the same lines to the same size. It can't
    // fail, which is why callers check range and size beforehand.
    static ErrorCode ResizeLines(TableParts& p, bool rows, int32 start, int32 count, PMReal size) {
        auto delta = std::make_shared<LineSizesDelta>(p, rows, start, count, size);
        RunRecordedChange(::GetDataBase(p.table.get()), delta, [&] { delta->Apply(p); });
        return kSuccess;
    }
    // Captures the table as a database and UID and looks up its parts inside the command, so
    // `change` can count on valid parts. The error `change` returns becomes the result of the
    // command's steps.
    template <class Change> ErrorCode RunOnTable(const char* name, Change change) {
        const UIDRef table(::GetDataBase(this), ::GetUID(this));
        return qhost::text::ops::Run(name, kTableChangedMessage, table, [table, change]() {
            TableParts p = Parts(table);
            if (!p.model) return kTableNotFoundError;
            return change(p);
        });
    }

    // A change of the table's sizes, row kinds or settings alone, recorded
    // as those values before and after: the table's cells and its story are
    // not imaged for it.
    template <class Change> ErrorCode RunRecordedOnTable(const char* name, Change change) {
        return RunOnTable(name, [change](TableParts& p) {
            auto delta = std::make_shared<TableSizesDelta>(p);
            ErrorCode e = kSuccess;
            // The recorded step returns nothing, so the error travels out through `e`. Finish runs
            // after a refusal too; the values before and after are then equal, and undo or redo
            // puts back what is already there.
            RunRecordedChange(::GetDataBase(p.table.get()), delta, [&] {
                e = change(p);
                delta->Finish(p);
            });
            return e;
        });
    }

    // `after` works out the header and footer counts the table would have once the rows are
    // converted, or an error. It gets the table as const, so a refused conversion leaves the
    // counts alone. Both counts are set together, since turning rows into one kind can take them
    // from another.
    ErrorCode ConvertRows(const char* name, const RowRange& rows,
                          RowKinds (*after)(const ITableModel&, const RowRange&)) {
        return RunRecordedOnTable(name, [=](TableParts& p) {
            const RowKinds kinds = after(*p.table, rows);
            if (kinds.error != kSuccess) return kinds.error;
            p.table->SetHeaderFooter(kinds.header, kinds.footer);
            DamageLayout(p);
            return kSuccess;
        });
    }
};

// Adds the commands to the table model's class, which lets RunOnTable take this object's own
// database and UID as those of the table.
void InstallTableCommands(ObjectModel& model) {
    model.classes.AddIn(kTableModelBoss, IID_ITABLECOMMANDS, kTableCommandsImpl);
}

} // namespace

// The id must be the one InstallTableCommands adds to the class, as it ties the interface to this
// implementation.
HOST_IMPLEMENTATION(TableCommands, kTableCommandsImpl);
HOST_MODULE(tablecommands, InstallTableCommands);
