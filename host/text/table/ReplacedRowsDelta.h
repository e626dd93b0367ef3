#pragma once
// Rows of a table deleted, one run of them or several, where the in-place
// deletion cannot take them: a merged cell anchored in them reaches below
// (it keeps its text, anchored in the first row after them), or the table's
// cells reference notes (the notes of the deleted cells go, the others keep
// their order). The rows the change
// touches, from the merged cells that reach into them from above to the
// bottom of those that reach out below, are taken out and put back as they
// stand after it; the undo record holds what those rows held, so that the
// command and its record cost the rows changed, not the table. Host-internal.

#include "host/object/UndoDelta.h"
#include "host/text/story/TextEditDelta.h"
#include "host/text/table/TableGridEdit.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace qhost::text::table {

// Threads of a table that stand together, with their text and its runs.
struct ThreadBlock {
    std::vector<TextThread> threads;
    WideString text;
    std::vector<StrandRuns> runs;
};

// All that some rows of a table hold, none of their cells reaching out of
// them: their grid, row options, local formatting, their cells' threads and
// the notes referenced in those cells, addressed as the rows stand from
// `grid.at`.
struct TableRows {
    GridRows grid;
    ITableSettings::TakenRows settings;
    std::map<GridAddress, AttributeValues> overrides;
    ThreadBlock cells, notes;
};

class ReplacedRowsDelta : public UndoDelta {
public:
    // The rows [top, top + count) of the table are to become `after`.
    ReplacedRowsDelta(const TableParts& p, int32 top, int32 count, TableRows after, int32 header,
                      int32 footer);
    // Puts the rows held in place of those the table holds, keeping these.
    void Exchange(TableParts& p);

    void Undo(IDataBase* db) override;
    void Redo(IDataBase* db) override;
    std::vector<UID> Covered() const override;

private:
    UID table_, story_;
    std::vector<UID> strands_;
    int32 top_, count_; // the rows the table holds now
    TableRows held_;
    int32 header_, footer_;
    K2Vector<PMReal> colWidths_; // a few: kept whole
    UID ruby_;                   // the story's ruby strand, if it has one
    int32 lastGroup_ = 0;        // its last group number
};

// Deletes the runs of rows (sorted, apart), as deleting them one by one from
// the last would, as ReplacedRowsDelta records it: the rows from the first
// run to the last change in one pass, however many runs there are.
[[nodiscard]] ErrorCode DeleteRowsReplacing(TableParts& p, const std::vector<RowRange>& runs);

// Runs `edit`, which changes the cells of the rows [top, bottom) with their
// text and notes, and the table's columns, but keeps the rows, recorded as ReplacedRowsDelta
// records rows: what the rows it touches held, from the merged cells reaching into them from above
// to the bottom of those reaching out below, with the notes referenced in them. Nothing when the
// rows' text or notes anchor items, which are objects of their own: `edit` has not run then.
[[nodiscard]] std::optional<ErrorCode> EditRowsReplacing(TableParts& p, int32 top, int32 bottom,
                                                         const std::function<ErrorCode()>& edit);

} // namespace qhost::text::table
