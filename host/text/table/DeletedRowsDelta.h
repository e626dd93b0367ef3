#pragma once
// Rows taken out of a table in place, as a change that records itself: the
// undo record holds what the rows held (their cells' threads with text and
// attribute runs, sizes, settings and local formatting), not images of the
// table and its story, so that deleting a row of a long table costs what the
// row holds, in the command and in its undo and redo. Host-internal.

#include "host/object/UndoDelta.h"
#include "host/text/RunList.h"
#include "host/text/table/TableGridEdit.h"

#include <map>
#include <vector>

namespace qhost::text::table {

class DeletedRowsDelta : public UndoDelta {
public:
    DeletedRowsDelta(const TableParts& p, int32 at, int32 count);
    // Takes the rows out, keeping what they held.
    void Delete(TableParts& p);

    void Undo(IDataBase* db) override;
    void Redo(IDataBase* db) override;
    std::vector<UID> Covered() const override;

private:
    struct StrandRuns {
        UID strand;
        std::vector<RunList::Run> runs;
    };
    UID table_, story_;
    std::vector<UID> strands_; // the story's attribute strands
    int32 at_, count_;
    bool taken_ = false;
    int32 header_ = 0, footer_ = 0;
    GridRows grid_;
    ITableSettings::TakenRows settings_;
    std::map<GridAddress, AttributeValues> overrides_;
    // The rows' cell threads (they stand together, from `firstThread_`),
    // their text and the attribute runs over it.
    int32 firstThread_ = -1;
    std::vector<TextThread> threads_;
    WideString text_;
    std::vector<StrandRuns> runs_;
};

// Empty rows put into a table in place, where no cell reaches across the
// row they go before and no cell references a note: undo takes them out as
// DeletedRowsDelta does, redo puts them in again. Each costs the rows it
// puts in and the cells after them, not a rebuilt or imaged table.
class InsertedRowsDelta : public UndoDelta {
public:
    InsertedRowsDelta(const TableParts& p, int32 at, int32 count, PMReal height);
    void Insert(TableParts& p) const;

    void Undo(IDataBase* db) override;
    void Redo(IDataBase* db) override;
    std::vector<UID> Covered() const override { return covered_; }

private:
    UID table_;
    std::vector<UID> covered_;
    int32 at_, count_;
    PMReal height_;
};

} // namespace qhost::text::table
