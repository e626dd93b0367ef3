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
#include "host/text/table/TableGridEdit.h"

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
    void TakeOut(TableParts& p) const;

    UID table_;
    std::vector<UID> covered_;
    int32 at_, count_;
    PMReal width_;
};

} // namespace qhost::text::table
