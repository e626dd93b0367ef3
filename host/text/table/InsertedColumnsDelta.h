#pragma once
// Empty columns put into a table in place, as a change that records itself:
// the cells right of them move over, merged cells that reach across their
// place grow over them, and the new columns hold cells only where no such
// merged cell stands. Undo takes the columns out again (the merged cells
// shrink back), redo puts them in again; the record holds where, how many
// and how wide, so that a column put into a long table costs one pass over
// its cells and threads, not a rebuilt table or a record of every row.
// Host-internal.

#include "host/object/UndoDelta.h"
#include "host/text/story/TextEditDelta.h"
#include "host/text/table/TableGridEdit.h"

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace qhost::text::table {

class InsertedColumnsDelta : public UndoDelta {
public:
    InsertedColumnsDelta(const TableParts& p, int32 at, int32 count, PMReal width);
    void Insert(TableParts& p) const;

    void Undo(IDataBase* db) override;
    void Redo(IDataBase* db) override;
    std::vector<UID> Covered() const override { return covered_; }

private:
    // The new cells' threads, in the rows no merged cell crosses.
    void InsertThreads(TableParts& p, const std::vector<bool>& crossed) const;
    void TakeOut(TableParts& p) const;

    UID table_;
    std::vector<UID> covered_;
    int32 at_, count_;
    PMReal width_;
};

// Columns taken out of a table in place, as a change that records itself,
// where what their cells hold lives wholly in them (no notes, no ruby, no
// anchored items): the cells anchored in them go with their threads, text
// and attribute runs, merged cells reaching into them from the left shrink,
// merged cells anchored in them that reach right of them keep their text and
// are anchored in the first column after, and the cells right of them move
// back. The record holds the threads that went, with their text, and the
// grid and the cells' state before; undo puts them back in one pass.
class DeletedColumnsDelta : public UndoDelta {
public:
    DeletedColumnsDelta(const TableParts& p, int32 at, int32 count);
    // Whether the columns can go in place (see above).
    static bool HoldAllTheyChange(const TableParts& p, int32 at, int32 count);
    void Delete(TableParts& p);

    void Undo(IDataBase* db) override;
    void Redo(IDataBase* db) override;
    std::vector<UID> Covered() const override { return covered_; }

private:
    // Where a cell anchored at `a` stands after the deletion; none when it goes.
    std::optional<GridAddress> After(GridAddress a, GridSpan span) const;
    std::optional<GridAddress> After(GridAddress a) const;
    void Take(const TableParts& p);

    UID table_;
    std::vector<UID> covered_, strands_;
    int32 at_, count_;
    bool taken_ = false;
    // Rows whose merged cell anchored in the columns reaches right of them:
    // the column it was anchored in.
    std::map<int32, int32> moved_;
    // The grid and the cells' state before.
    K2Vector<PMReal> widths_;
    std::vector<TableCells::value_type> cells_;
    std::map<GridAddress, AttributeValues> overrides_;
    std::set<CellAddress> graphic_;
    // The threads that went with their text, each row's a piece; the
    // attribute runs over the table's cells before; their length after.
    std::vector<TextModelImpl::ThreadPiece> pieces_;
    std::vector<StrandRuns> runs_;
    int32 lengthAfter_ = 0;
};

} // namespace qhost::text::table
