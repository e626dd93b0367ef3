// The table commands: each checks its request against the grid and the
// table's limits, then changes the table through the raw grid edits inside
// one command.

#include "host/command/RecordedChange.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/ObjectModel.h"
#include "host/session/HostModule.h"
#include "host/text/TextOpsSupport.h"
#include "host/text/table/ITableCommands.h"
#include "host/text/table/TableGridEdit.h"
#include "host/text/table/TableRules.h"

namespace {

using namespace qhost::text::table;

// The undo record of a change of a table's sizes, row kinds or settings: the
// values before and after, which undo and redo put back.
class TableSizesDelta : public UndoDelta {
public:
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

class TableCommands : public ITableCommands {
public:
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
    ErrorCode MergeCells(const CellArea& area) override {
        return RunOnTable("Merge Cells", [=](TableParts& p) {
            if (ErrorCode e = CheckWholeCells(*p.table, area); e != kSuccess) return e;
            return Merge(p, area);
        });
    }
    ErrorCode UnmergeCell(const CellAddress& anchor) override {
        return RunOnTable("Unmerge Cells", [=](TableParts& p) {
            if (!p.table->IsValidAddress(anchor)) return kTableOutsideGridError;
            if (!p.table->IsAnchor(anchor)) return kTableMergeOverlapError;
            return Unmerge(p, anchor);
        });
    }
    ErrorCode ResizeRows(const RowRange& rows, PMReal height) override {
        return RunRecordedOnTable("Row Height", [=](TableParts& p) {
            if (!FitsRows(*p.table, rows)) return kTableOutsideGridError;
            if (!IsRowHeight(height)) return kTableBadValueError;
            for (int32 r = rows.start; r < rows.End(); ++r)
                p.table->SetRowHeight(r, height);
            DamageLayout(p);
            return kSuccess;
        });
    }
    ErrorCode ResizeCols(const ColRange& cols, PMReal width) override {
        return RunRecordedOnTable("Column Width", [=](TableParts& p) {
            if (!FitsCols(*p.table, cols)) return kTableOutsideGridError;
            if (!IsColumnWidth(width)) return kTableBadValueError;
            for (int32 c = cols.start; c < cols.End(); ++c)
                p.table->SetColWidth(c, width);
            DamageLayout(p);
            return kSuccess;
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
    ErrorCode ClearContent(const CellArea& area) override {
        return RunOnTable("Clear Cells", [=](TableParts& p) {
            if (!FitsGrid(*p.table, area)) return kTableOutsideGridError;
            for (const CellAddress& a : CellsIn(*p.table, area))
                if (ErrorCode e = SetCellTextRaw(p, a, WideString()); e != kSuccess) return e;
            return kSuccess;
        });
    }
    ErrorCode SetCellText(const WideString& text, const CellAddress& cell) override {
        return RunOnTable("Cell Text", [=](TableParts& p) {
            if (!p.table->IsValidAddress(cell)) return kTableOutsideGridError;
            if (p.table->GetCellContentType(cell) != kTextCellContentBoss)
                return kTableBadValueError;
            return SetCellTextRaw(p, p.table->GetCellAnchor(cell), text);
        });
    }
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
            RunRecordedChange(::GetDataBase(p.table.get()), delta, [&] {
                e = change(p);
                delta->Finish(p);
            });
            return e;
        });
    }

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

void InstallTableCommands(ObjectModel& model) {
    model.classes.AddIn(kTableModelBoss, IID_ITABLECOMMANDS, kTableCommandsImpl);
}

} // namespace

HOST_IMPLEMENTATION(TableCommands, kTableCommandsImpl);
HOST_MODULE(tablecommands, InstallTableCommands);
