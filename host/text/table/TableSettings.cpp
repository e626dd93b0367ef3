/*
 * Keeps a table's column direction, its per-row height modes and maximum heights, and the set of
 * cells that hold graphics, and stores them with the table model. The two row lists have one
 * length, which may be shorter than the table: a row past their end reads as eAtLeast with the
 * default maximum. When rows come or go, the lists and the cell set shift so that settings stay
 * with their rows, and TakeRows and PutRowsBack carry the settings of removed rows out and in
 * again. Setters call PreDirty before they touch a field.
 */
#include "host/model/ModelStream.h"

#include "host/object/IPMStream.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/ObjectModel.h"
#include "host/session/HostModule.h"
#include "host/text/table/ITableSettings.h"
#include <algorithm>

int32 ITableSettings::GetRowHeightMode(int32 row) const {
    return row >= 0 && row < static_cast<int32>(rowModes_.size())
               ? rowModes_[static_cast<size_t>(row)]
               : Tables::eAtLeast;
}

PMReal ITableSettings::GetMaxRowHeight(int32 row) const {
    return row >= 0 && row < maxRowHeights_.Length() ? maxRowHeights_[static_cast<size_t>(row)]
                                                     : kDefaultMaxRowHeight;
}

// Takes over a whole set of values unchecked. Both row lists in it must have the same length,
// because later edits and ReadWrite measure rowModes_ and use that length for maxRowHeights_ too.
void ITableSettings::SetValues(const TableSettingsValues& v) {
    PreDirty();
    direction_ = v.direction;
    rowModes_ = v.rowModes;
    maxRowHeights_ = v.maxRowHeights;
    graphicCells_ = v.graphicCells;
}

void ITableSettings::SetDirection(int32 direction) {
    PreDirty();
    direction_ = direction;
}

// Grows both lists just far enough to hold the row. The gap gets the values the getters already
// gave, so no other row reads differently: setting row 4 on empty lists makes five entries, with
// defaults in rows 0 to 3. Callers rule out a negative row first.
void ITableSettings::Cover(int32 row) {
    const auto need = static_cast<size_t>(row) + 1;
    if (rowModes_.size() < need) rowModes_.resize(need, Tables::eAtLeast);
    if (maxRowHeights_.size() < need) maxRowHeights_.resize(need, kDefaultMaxRowHeight);
}

void ITableSettings::SetRowHeightMode(int32 row, int32 mode) {
    if (row < 0) return;
    PreDirty();
    Cover(row);
    rowModes_[static_cast<size_t>(row)] = mode;
}

void ITableSettings::SetMaxRowHeight(int32 row, PMReal height) {
    if (row < 0) return;
    PreDirty();
    Cover(row);
    maxRowHeights_[static_cast<size_t>(row)] = height;
}

void ITableSettings::SetGraphicCell(CellAddress anchor, bool graphic) {
    // A call that changes nothing returns before PreDirty.
    if (graphic == IsGraphicCell(anchor)) return;
    PreDirty();
    if (graphic)
        graphicCells_.insert(anchor);
    else
        graphicCells_.erase(anchor);
}

void ITableSettings::ReplaceGraphicCells(std::set<CellAddress> cells) {
    if (cells == graphicCells_) return;
    PreDirty();
    graphicCells_ = std::move(cells);
}

// Swaps the graphic cells of the rows from `top` up to, not including, `bottom` with those in
// `cells`. A second call with the same arguments swaps them back, provided the cells given lie in
// those rows.
void ITableSettings::ExchangeRowGraphicCells(int32 top, int32 bottom,
                                             std::vector<CellAddress>& cells) {
    // Relies on addresses sorting by row, then column: {top, 0} comes before any other cell of the
    // first row, and {bottom, 0} is the first address past the range.
    const auto first = graphicCells_.lower_bound({top, 0});
    const auto last = graphicCells_.lower_bound({bottom, 0});
    if (first == last && cells.empty()) return;
    PreDirty();
    // Copied before the erase, which invalidates iterators to the erased cells.
    std::vector<CellAddress> taken(first, last);
    graphicCells_.erase(first, last);
    graphicCells_.insert(cells.begin(), cells.end());
    cells = std::move(taken);
}

void ITableSettings::RowsInserted(int32 at, int32 count, bool cellsToo) {
    // Rows inserted at or past the end of the lists need no entries, as they read as defaults
    // anyway. With three entries, two rows inserted at 1 move old rows 1 and 2 to 3 and 4, while
    // an insert at 3 leaves the lists alone.
    const bool rowsTouched = at < static_cast<int32>(rowModes_.size());
    bool cellsTouched = false;
    for (const CellAddress& a : graphicCells_)
        cellsTouched = cellsTouched || (cellsToo && a.row >= at);
    if (!rowsTouched && !cellsTouched) return;
    PreDirty();
    if (rowsTouched) {
        rowModes_.insert(rowModes_.begin() + at, static_cast<size_t>(count), Tables::eAtLeast);
        maxRowHeights_.insert(maxRowHeights_.begin() + at, static_cast<size_t>(count),
                              kDefaultMaxRowHeight);
    }
    if (!cellsToo) return;
    // Elements of a set cannot be changed in place, so the shifted addresses go into a new set.
    // Without `cellsToo` the cell set is left as it is.
    std::set<CellAddress> moved;
    for (CellAddress a : graphicCells_) {
        int32& line = a.row;
        if (line >= at) line += count;
        moved.insert(a);
    }
    graphicCells_ = std::move(moved);
}

void ITableSettings::RowsDeleted(int32 at, int32 count, bool cellsToo) {
    const bool rowsTouched = at < static_cast<int32>(rowModes_.size());
    bool cellsTouched = false;
    for (const CellAddress& a : graphicCells_)
        cellsTouched = cellsTouched || (cellsToo && a.row >= at);
    if (!rowsTouched && !cellsTouched) return;
    PreDirty();
    if (rowsTouched) {
        // The lists may end inside the deleted run: with five entries, deleting four rows at 3
        // erases only entries 3 and 4.
        const auto end =
            std::min(static_cast<size_t>(at) + static_cast<size_t>(count), rowModes_.size());
        rowModes_.erase(rowModes_.begin() + at,
                        rowModes_.begin() + static_cast<std::ptrdiff_t>(end));
        maxRowHeights_.erase(maxRowHeights_.begin() + at,
                             maxRowHeights_.begin() + static_cast<std::ptrdiff_t>(end));
    }
    if (!cellsToo) return;
    std::set<CellAddress> kept;
    for (CellAddress a : graphicCells_) {
        int32& line = a.row;
        // Cells in the deleted rows drop out and those below move up: deleting two rows at 3 drops
        // rows 3 and 4 and turns row 6 into row 4.
        if (line >= at && line < at + count) continue;
        if (line >= at + count) line -= count;
        kept.insert(a);
    }
    graphicCells_ = std::move(kept);
}

// Copies the settings of the rows without changing anything, so it has to run before RowsDeleted.
// Rows past the end of the lists give no entries, so `modes` and `maxHeights` can be shorter than
// `count`, but stay equal in length to each other.
ITableSettings::TakenRows ITableSettings::TakeRows(int32 at, int32 count) const {
    TakenRows taken;
    const auto size = rowModes_.size();
    const auto first = std::min(static_cast<size_t>(at), size);
    const auto end = std::min(static_cast<size_t>(at) + static_cast<size_t>(count), size);
    taken.modes.assign(rowModes_.begin() + static_cast<std::ptrdiff_t>(first),
                       rowModes_.begin() + static_cast<std::ptrdiff_t>(end));
    for (auto i = first; i < end; ++i)
        taken.maxHeights.push_back(maxRowHeights_[i]);
    for (auto it = graphicCells_.lower_bound({at, 0});
         it != graphicCells_.end() && it->row < at + count; ++it)
        taken.graphicCells.push_back(*it);
    return taken;
}

void ITableSettings::PutRowsBack(int32 at, int32 count, const TakenRows& rows) {
    PreDirty();
    // Equality counts here, unlike in RowsInserted: after entries 3 and 4 of five are taken and
    // deleted, the lists have three entries and the saved ones go back at 3, the end. If the lists
    // end before `at`, there was nothing to take.
    if (at <= static_cast<int32>(rowModes_.size())) {
        rowModes_.insert(rowModes_.begin() + at, rows.modes.begin(), rows.modes.end());
        maxRowHeights_.insert(maxRowHeights_.begin() + at, rows.maxHeights.begin(),
                              rows.maxHeights.end());
    }
    if (graphicCells_.empty() && rows.graphicCells.empty()) return;
    std::set<CellAddress> moved;
    // The present cells move down by the full `count` before the saved ones join them, so the
    // saved addresses, which are already final, are not shifted.
    for (CellAddress a : graphicCells_) {
        if (a.row >= at) a.row += count;
        moved.insert(a);
    }
    moved.insert(rows.graphicCells.begin(), rows.graphicCells.end());
    graphicCells_ = std::move(moved);
}

// One routine both reads and writes, so the order of the calls is the stored format.
void ITableSettings::ReadWrite(IPMStream* s, ImplementationID) {
    s->XferInt32(direction_);
    int32 n = s->XferCount(static_cast<int32>(rowModes_.size()), 4 + 8);
    // Both lists get their length before the loop below, which then fills them when reading and
    // walks the existing entries when writing.
    if (s->IsReading()) {
        rowModes_.assign(static_cast<size_t>(n), Tables::eAtLeast);
        maxRowHeights_.assign(static_cast<size_t>(n), kDefaultMaxRowHeight);
    }
    for (size_t i = 0; i < rowModes_.size(); ++i) {
        s->XferInt32(rowModes_[i]);
        s->XferReal(maxRowHeights_[i]);
    }
    n = s->XferCount(static_cast<int32>(graphicCells_.size()), 8);
    if (s->IsReading()) {
        graphicCells_.clear();
        for (int32 i = 0; i < n; ++i) {
            CellAddress a;
            s->XferInt32(a.row);
            s->XferInt32(a.col);
            // A negative address marks the stream as failed, but the loop still runs through the
            // remaining entries.
            if (a.row < 0 || a.col < 0) s->SetFailed();
            graphicCells_.insert(a);
        }
    } else {
        // Works on a copy, since the transfer calls take a variable they may change and the set's
        // elements are const.
        for (CellAddress a : graphicCells_) {
            s->XferInt32(a.row);
            s->XferInt32(a.col);
        }
    }
    if (s->IsReading()) {
        if (direction_ != Tables::eLeftToRight && direction_ != Tables::eRightToLeft)
            s->SetFailed();
        // The height test is a negated range, so a value that fails both comparisons, as a
        // not-a-number does, is refused too. Heights from 3 to 8640 pass, both ends included.
        for (size_t i = 0; i < rowModes_.size(); ++i)
            if ((rowModes_[i] != Tables::eAtLeast && rowModes_[i] != Tables::eExactly) ||
                !(maxRowHeights_[i] >= kMinTableLineSize &&
                  maxRowHeights_[i] <= kMaxRowHeightLimit))
                s->SetFailed();
    }
}

namespace {
// Adds the settings to the table model's class, which is how a table's UID leads to them.
void InstallTableSettings(ObjectModel& model) {
    model.classes.AddIn(kTableModelBoss, IID_ITABLESETTINGS, kTableSettingsImpl);
}
} // namespace

HOST_PERSISTENT_IMPLEMENTATION(ITableSettings, kTableSettingsImpl);
HOST_MODULE(tablesettings, InstallTableSettings);
