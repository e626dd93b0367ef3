#pragma once
// A table's cells by anchor address, in row-major order, kept in one sorted
// array. Rows taken out of a large table or put back move the cells after
// them with one copy of the array's tail and a renumbering of their rows,
// where a tree would move every cell below one node at a time. Reads as a
// std::map of the cells does.

#include "host/text/story/TextTypes.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

struct CellData {
    GridSpan span;
    UID cellStyle;
    bool operator==(const CellData&) const = default;
};

class TableCells {
public:
    using value_type = std::pair<GridAddress, CellData>;
    using const_iterator = std::vector<value_type>::const_iterator;
    using iterator = std::vector<value_type>::iterator;

    TableCells() = default;
    // Cells already in row-major order, one for an address.
    explicit TableCells(std::vector<value_type> sorted) : cells_(std::move(sorted)) {}
    TableCells(const std::map<GridAddress, CellData>& cells) // NOLINT: reads as the map
        : cells_(cells.begin(), cells.end()) {}
    operator std::map<GridAddress, CellData>() const { // NOLINT
        return std::map<GridAddress, CellData>(cells_.begin(), cells_.end());
    }

    const_iterator begin() const { return cells_.begin(); }
    const_iterator end() const { return cells_.end(); }
    std::size_t size() const { return cells_.size(); }
    bool empty() const { return cells_.empty(); }
    const_iterator lower_bound(GridAddress a) const {
        return std::lower_bound(cells_.begin(), cells_.end(), a,
                                [](const value_type& v, GridAddress k) { return v.first < k; });
    }
    const_iterator find(GridAddress a) const {
        const auto it = lower_bound(a);
        return it != end() && it->first == a ? it : end();
    }
    std::size_t count(GridAddress a) const { return find(a) == end() ? 0 : 1; }
    CellData* Find(GridAddress a) {
        const auto it = find(a);
        return it == end() ? nullptr : &cells_[static_cast<std::size_t>(it - begin())].second;
    }
    bool operator==(const TableCells&) const = default;

    // The cells anchored in the rows [at, at + count) leave, those below move up.
    std::vector<value_type> TakeRows(int32 at, int32 count) {
        const auto first = cells_.begin() + (lower_bound({at, 0}) - begin());
        const auto last = cells_.begin() + (lower_bound({at + count, 0}) - begin());
        std::vector<value_type> taken(std::make_move_iterator(first),
                                      std::make_move_iterator(last));
        for (auto it = cells_.erase(first, last); it != cells_.end(); ++it)
            it->first.row -= count;
        return taken;
    }
    // Undoes TakeRows: the cells below `at` move down, `cells` go back in.
    void PutRows(int32 at, int32 count, std::vector<value_type> cells) {
        const auto from = cells_.begin() + (lower_bound({at, 0}) - begin());
        for (auto it = from; it != cells_.end(); ++it)
            it->first.row += count;
        cells_.insert(from, std::make_move_iterator(cells.begin()),
                      std::make_move_iterator(cells.end()));
    }

    // The cells anchored in the rows [top, bottom) and `cells` (anchored in
    // them, in order) change places; the other cells stay where they are.
    void ExchangeRows(int32 top, int32 bottom, std::vector<value_type>& cells) {
        const auto first = lower_bound({top, 0}) - begin();
        const auto last = lower_bound({bottom, 0}) - begin();
        std::vector<value_type> taken(std::make_move_iterator(cells_.begin() + first),
                                      std::make_move_iterator(cells_.begin() + last));
        cells_.erase(cells_.begin() + first, cells_.begin() + last);
        cells_.insert(cells_.begin() + first, std::make_move_iterator(cells.begin()),
                      std::make_move_iterator(cells.end()));
        cells = std::move(taken);
    }

private:
    std::vector<value_type> cells_;
};
