#pragma once
// Tables in the composer: a table's cells are set from the cells' own
// threads and its rows grown to fit them. TableFlow then lays the rows into
// the story's frames, one part per frame.

#include "host/text/story/IComposedLineStrand.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

class ITableModel;

namespace qhost::compose {

class LineBreaker;

// Rows of a table as set: each row's height and the cells anchored in it,
// each cell from the top of its own row (`bounds` spans the rows it covers).
// Only the rows set are held: a long table's overset rows cost nothing.
class TableRows {
public:
    struct Row {
        PMReal height = 0;
        std::vector<ComposedCell> cells; // in column order
    };
    int32 count = 0; // the table's rows
    PMReal width = 0;

    int32 Count() const { return count; }
    // A row not set is 0 high and holds no cells.
    PMReal HeightOf(int32 r) const;
    PMReal& Height(int32 r) { return At(r).height; }
    std::vector<ComposedCell>& Cells(int32 r) { return At(r).cells; }
    // Every row held, in no particular order.
    template <typename F> void ForEach(F&& f) const {
        for (size_t i = 0; i < run_.size(); ++i)
            f(runStart_ + static_cast<int32>(i), run_[i]);
        for (const auto& [r, row] : apart_)
            f(r, row);
    }

private:
    Row& At(int32 r);
    // Rows are mostly set one after another from the top: those go into one
    // run; the others (the footer rows, rows kept from a part) stand apart.
    int32 runStart_ = 0;
    std::vector<Row> run_;
    std::map<int32, Row> apart_;
};

// Rows [first, end) of a table; `threadHint`: the thread of a cell of row
// `first`, when known.
struct RowSpan {
    int32 first = 0, end = 0;
    int32 threadHint = -1;
};

class CellThreads;

// Sets a table's rows into `rows` a few at a time, so that a long table is
// set only as far as it is shown. `rows` is sized for the whole table; rows
// not set stay 0 high and without cells.
class TableRowSetter {
public:
    TableRowSetter(LineBreaker& breaker, const ITableModel& table, TableRows& rows);
    ~TableRowSetter();
    TableRowSetter(const TableRowSetter&) = delete;
    TableRowSetter& operator=(const TableRowSetter&) = delete;

    // Sets the cells anchored in the spans' rows and gives those rows their
    // heights, grown to fit. A merged cell grows only rows set in the same
    // call: spans set apart must not be joined by one. Returns the units of
    // text set.
    int32 SetRows(std::initializer_list<RowSpan> spans);

private:
    LineBreaker& breaker_;
    const ITableModel& table_;
    TableRows& rows_;
    std::vector<PMReal> colLeft_;
    // The cells' threads, found on from the last rows set.
    std::unique_ptr<CellThreads> threads_;
    int32 streamRow_ = -1;
    int32 ordinal_ = -1;
};

// Sets the cells anchored in the header rows and in the rows from `from` on
// (`withHeader` false: only those from `from`), and gives those rows their
// heights. `threadHint`: the thread of a cell of row `from`, when known.
TableRows ComposeTableRows(LineBreaker& breaker, const ITableModel& table, int32 from,
                           bool withHeader = true, int32 threadHint = -1);

// For each row, the first row after it at which the table may break: rows
// joined by a merged cell stay together.
std::vector<int32> RowGroupEnds(const ITableModel& table, int32 from);

// Sets each cell's thread in the cell's width and grows the rows to fit;
// the line shows all rows as one part. Returns the table's height.
PMReal ComposeTable(LineBreaker& breaker, const ITableModel& table, ComposedLine& line);

} // namespace qhost::compose
