#pragma once
// Rows taken out of a table in place, as a change that records itself: the
// undo record holds what the rows held (their cells' threads with text and
// attribute runs, sizes, settings and local formatting), not images of the
// table and its story, so that deleting a row of a long table costs what the
// row holds, in the command and in its undo and redo. Host-internal.

#include "host/object/UndoDelta.h"
#include "host/text/story/TextEditDelta.h"
#include "host/text/table/TableGridEdit.h"

#include <map>
#include <vector>

namespace qhost::text::table {

// The runs over a stretch of text with the cut stretches (sorted, apart,
// offsets from the stretch's start) taken out, equal neighbours merged.
std::vector<RunList::Run> CutRuns(const std::vector<RunList::Run>& runs,
                                  const std::vector<std::pair<int32, int32>>& cuts);

// A strand's runs over a stretch of text (a table's cells, say), from which
// the runs over any piece of it are cut without walking the runs before it.
class RunsOverCells {
public:
    explicit RunsOverCells(std::vector<RunList::Run> runs);
    // Appends the runs over [start, end) (offsets from the stretch's start).
    void AppendCut(int32 start, int32 end, std::vector<RunList::Run>& out) const;
    // Whether any run over [start, end) holds a value.
    bool AnyValue(int32 start, int32 end) const;

private:
    std::vector<RunList::Run> runs_;
    std::vector<int32> starts_;
};

// The position of the first of the table's cell threads in rows from `row` on.
int32 ThreadOfRow(const TextModelImpl& m, const TextModelImpl::TableThreads& tt, int32 row);

class DeletedRowsDelta : public UndoDelta {
public:
    DeletedRowsDelta(const TableParts& p, int32 at, int32 count);
    // Takes the rows out, keeping what they held.
    void Delete(TableParts& p);

    void Undo(IDataBase* db) override;
    void Redo(IDataBase* db) override;
    std::vector<UID> Covered() const override;

private:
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

// Runs of rows (sorted, apart) of a table: where rows go when they leave.
class DeletedRowRuns {
public:
    explicit DeletedRowRuns(std::vector<RowRange> runs);
    const std::vector<RowRange>& Runs() const { return runs_; }
    // How many of the rows before `row` (of the grid before) leave.
    int32 Before(int32 row) const;
    int32 Within(int32 from, int32 to) const { return Before(to) - Before(from); }

    // Whether rows leave and where those that stay stand after (and before,
    // from after), for rows asked in order (none before the last one asked):
    // a step at a time rather than a search each, so that a pass over a
    // table costs its rows, however many runs leave.
    class Walk {
    public:
        explicit Walk(const DeletedRowRuns& runs) : runs_(runs) {}
        bool Deleted(int32 row) {
            const RowRange* run = RunFrom(row);
            return run && run->start <= row;
        }
        int32 After(int32 row) {
            const RowRange* run = RunFrom(row);
            return row - runs_.before_[next_] - (run && run->start < row ? row - run->start : 0);
        }
        // For rows of the grid after the deletion.
        int32 Restored(int32 row) {
            while (next_ < runs_.startsAfter_.size() && runs_.startsAfter_[next_] <= row)
                ++next_;
            return row + runs_.before_[next_];
        }

    private:
        // The first run that ends after the row; null past the last.
        const RowRange* RunFrom(int32 row) {
            while (next_ < runs_.runs_.size() && runs_.runs_[next_].End() <= row)
                ++next_;
            return next_ < runs_.runs_.size() ? &runs_.runs_[next_] : nullptr;
        }
        const DeletedRowRuns& runs_;
        size_t next_ = 0;
    };

private:
    std::vector<RowRange> runs_;
    std::vector<int32> before_; // rows of the runs before each run; the total last
    std::vector<int32> startsAfter_;
};

// Several runs of rows taken out of a table in one pass, as DeletedRowsDelta
// takes one run, where no cell of the runs reaches below its run and no
// cell references a note. The undo record holds the runs' threads with their
// text, the attribute runs over the table's cells and the grid before, so
// that undo puts everything back in one pass as well: deleting every other
// row of a table costs what the table holds, not that times the rows.
class DeletedRowRunsDelta : public UndoDelta {
public:
    DeletedRowRunsDelta(const TableParts& p, std::vector<RowRange> runs);
    void Delete(TableParts& p);

    void Undo(IDataBase* db) override;
    void Redo(IDataBase* db) override;
    std::vector<UID> Covered() const override;

private:
    struct CellsText {
        int32 firstThread = -1, start = 0, end = 0;
    };
    CellsText TableText(const TableParts& p) const;
    void Take(const TableParts& p, const CellsText& cells);

    UID table_, story_;
    std::vector<UID> strands_; // the story's attribute strands
    DeletedRowRuns rows_;
    bool taken_ = false;
    // The grid and its state before.
    int32 header_ = 0, footer_ = 0;
    K2Vector<PMReal> heights_;
    std::vector<TableCells::value_type> cells_;
    TableSettingsValues settings_;
    std::map<GridAddress, AttributeValues> overrides_;
    // The runs' cell threads with their text, and each attribute strand's
    // runs over all the table's cells before; their text's length after.
    std::vector<TextModelImpl::ThreadPiece> pieces_;
    std::vector<StrandRuns> runs_;
    std::vector<std::pair<int32, int32>> cuts_; // the pieces' text, from the cells' start
    int32 lengthAfter_ = 0;
};

// Empty rows put into a table in place, merged cells from above that reach
// across the row they go before growing over them: undo takes them out as
// DeletedRowsDelta does (the merged cells shrink back), redo puts them in
// again. Each costs the rows it puts in and the cells after them, not a
// rebuilt or imaged table.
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
