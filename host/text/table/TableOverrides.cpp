/*
 * Stores local attribute values for a table and, by anchor address, for its cells, and resolves
 * what a table or cell shows by looking there before its style. The commands find the table
 * through TableOf, check their input and then write through ITableOverrides, which calls PreDirty
 * ahead of each edit. Applying a cell style goes through CellStylesDelta, which records the cells
 * first and then uses one routine for do, undo and redo. Since cells are keyed by position,
 * deleting, restoring or exchanging rows must rewrite the keys to match the grid.
 */
#include "host/text/table/TableOverrides.h"

#include "host/command/RecordedChange.h"
#include "host/model/ObjectStyleUtils.h"
#include "host/model/StyleInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"
#include "host/session/HostModule.h"
#include "host/text/table/ITableModel.h"

namespace {

// One static empty map is shared, so GetCellOverrides can return a reference that stays valid for
// a cell with no entry.
const AttributeValues& NoValues() {
    static const AttributeValues none;
    return none;
}

// The count goes first, then key and value pairs. Reading replaces the old content of the map
// instead of adding to it.
void XferValues(IPMStream* s, AttributeValues& values) {
    const int32 n = s->XferCount(static_cast<int32>(values.size()), 12);
    if (s->IsReading()) {
        values.clear();
        for (int32 i = 0; i < n; ++i) {
            uint32 key = 0;
            PMReal v = 0;
            s->XferInt32(key);
            s->XferReal(v);
            values[key] = v;
        }
        return;
    }
    for (auto [k, v] : values) {
        // Map keys are const and XferInt32 takes a variable it can also fill, so a copy is passed.
        uint32 key = k;
        s->XferInt32(key);
        s->XferReal(v);
    }
}

bool IsStyleOfKind(IDataBase* db, UID style, StyleKind kind) {
    InterfacePtr<IStyleInfo> info(db, style, IID_ISTYLEINFO);
    return info && info->GetKind() == kind;
}

// The one table of a command's item list, with its overrides.
struct CommandTable {
    InterfacePtr<ITableModel> model;
    InterfacePtr<ITableOverrides> overrides;
};

// Gives a table only when the list holds exactly one item, has a database, and the item carries
// both interfaces. Callers can then use both pointers without testing them.
std::optional<CommandTable> TableOf(const UIDList& items) {
    if (items.Length() != 1 || !items.GetDataBase()) return std::nullopt;
    CommandTable t{InterfacePtr<ITableModel>(items.GetRef(0), IID_ITABLEMODEL),
                   InterfacePtr<ITableOverrides>(items.GetRef(0), IID_ITABLEOVERRIDES)};
    if (!t.model || !t.overrides) return std::nullopt;
    return t;
}

// The bottom and right are exclusive, so they may equal the row and column totals. In a table of 4
// rows, an area with bottom 4 fits and one with bottom 5 does not.
bool FitsTable(const ITableModel& table, const GridArea& area) {
    return !area.IsEmpty() && area.top >= 0 && area.left >= 0 &&
           area.bottom <= table.GetTotalRows() && area.right <= table.GetTotalCols();
}

} // namespace

// The result refers into the map, so copy it before clearing or replacing that cell's overrides.
const AttributeValues& ITableOverrides::GetCellOverrides(GridAddress anchor) const {
    auto it = cells_.find(anchor);
    return it == cells_.end() ? NoValues() : it->second;
}

void ITableOverrides::SetTableOverride(uint32 key, PMReal value) {
    PreDirty();
    table_[key] = value;
}

// With nothing to clear it returns before PreDirty, so the object is not marked for a change that
// does not happen.
void ITableOverrides::ClearTableOverrides() {
    if (table_.empty()) return;
    PreDirty();
    table_.clear();
}

// Creates the cell's entry if it has none and overwrites an earlier value of the same key. The
// anchor is not checked against the grid; SetCellOverrideCmd takes its anchors from the model's
// cells.
void ITableOverrides::SetCellOverride(GridAddress anchor, uint32 key, PMReal value) {
    PreDirty();
    cells_[anchor][key] = value;
}

void ITableOverrides::ClearCellOverrides(GridAddress anchor) {
    if (!cells_.count(anchor)) return;
    PreDirty();
    cells_.erase(anchor);
}

void ITableOverrides::ReplaceCellOverrides(std::map<GridAddress, AttributeValues> cells) {
    if (cells == cells_) return;
    PreDirty();
    cells_ = std::move(cells);
}

// Keys cannot be changed in place, so a new map is built. Deleting 3 rows at row 2 keeps row 1,
// drops rows 2 to 4 and moves row 5 to row 2.
void ITableOverrides::LinesDeleted(bool rows, int32 at, int32 count) {
    auto line = [rows](const GridAddress& a) { return rows ? a.row : a.col; };
    bool touched = false;
    // The map is ordered by row first, so one lookup tells whether a row at or after the deletion
    // has overrides. Columns have no such order and need a full scan.
    if (rows)
        touched = cells_.lower_bound({at, 0}) != cells_.end();
    else
        for (const auto& [a, values] : cells_)
            touched = touched || line(a) >= at;
    if (!touched) return;
    std::map<GridAddress, AttributeValues> kept;
    for (auto& [a, values] : cells_) {
        if (line(a) >= at && line(a) < at + count) continue;
        GridAddress moved = a;
        if (line(a) >= at + count) (rows ? moved.row : moved.col) -= count;
        kept[moved] = values;
    }
    ReplaceCellOverrides(std::move(kept));
}

std::map<GridAddress, AttributeValues> ITableOverrides::OverridesInRows(int32 at,
                                                                        int32 count) const {
    return {cells_.lower_bound({at, 0}), cells_.lower_bound({at + count, 0})};
}

// Nodes are moved between the maps without copying the values. The entries in the passed map must
// be anchored in rows top to bottom - 1, since an insert does not replace a key that is already
// present. A second call with the same range then swaps everything back.
void ITableOverrides::ExchangeRowOverrides(int32 top, int32 bottom,
                                           std::map<GridAddress, AttributeValues>& rows) {
    const auto first = cells_.lower_bound({top, 0}), last = cells_.lower_bound({bottom, 0});
    if (first == last && rows.empty()) return;
    PreDirty();
    std::map<GridAddress, AttributeValues> taken;
    for (auto it = first; it != last;) {
        // The iterator is advanced before the extraction, which invalidates the one passed in.
        auto node = cells_.extract(it++);
        taken.insert(taken.end(), std::move(node));
    }
    for (auto it = rows.begin(); it != rows.end();)
        cells_.insert(rows.extract(it++));
    rows = std::move(taken);
}

// Reverses LinesDeleted for rows, given what OverridesInRows returned before the deletion. With 3
// rows put back at row 2, the entry now at row 2 moves to row 5, which leaves rows 2 to 4 free for
// the saved entries.
void ITableOverrides::RowsPutBack(int32 at, int32 count,
                                  const std::map<GridAddress, AttributeValues>& rows) {
    if (rows.empty() && cells_.lower_bound({at, 0}) == cells_.end()) return;
    PreDirty();
    std::map<GridAddress, AttributeValues> moved(cells_.begin(), cells_.lower_bound({at, 0}));
    // Values are moved out of the old map here, which leaves it unusable until the new map
    // replaces it below.
    for (auto it = cells_.lower_bound({at, 0}); it != cells_.end(); ++it)
        moved.emplace_hint(moved.end(), GridAddress{it->first.row + count, it->first.col},
                           std::move(it->second));
    moved.insert(rows.begin(), rows.end());
    cells_ = std::move(moved);
}

// The stream holds the table's values, the number of cells, then each anchor's row and column
// followed by its values. The reading and writing branches must keep the same order.
void ITableOverrides::ReadWrite(IPMStream* s, ImplementationID) {
    XferValues(s, table_);
    const int32 n = s->XferCount(static_cast<int32>(cells_.size()), 12);
    if (s->IsReading()) {
        cells_.clear();
        for (int32 i = 0; i < n; ++i) {
            GridAddress a;
            s->XferInt32(a.row);
            s->XferInt32(a.col);
            XferValues(s, cells_[a]);
        }
        return;
    }
    for (auto& [anchor, values] : cells_) {
        GridAddress a = anchor;
        s->XferInt32(a.row);
        s->XferInt32(a.col);
        XferValues(s, values);
    }
}

ErrorCode SetTableOverrideCmd::Do() {
    auto t = TableOf(GetItemList());
    if (!t) return kInvalidParameterError;
    t->overrides->SetTableOverride(key_, value_);
    return kSuccess;
}

// The input is checked before the first change, so a failing command leaves the table as it was.
ErrorCode SetCellOverrideCmd::Do() {
    auto t = TableOf(GetItemList());
    if (!t || !FitsTable(*t->model, area_)) return kInvalidParameterError;
    // Starts at the first cell of the top row and stops at the first one past the area; the column
    // test is left to Contains. A merged cell anchored outside the area is not changed, even if it
    // reaches in.
    for (auto it = t->model->Cells().lower_bound({area_.top, 0});
         it != t->model->Cells().end() && it->first.row < area_.bottom; ++it)
        if (area_.Contains(it->first)) t->overrides->SetCellOverride(it->first, key_, value_);
    return kSuccess;
}

// The area must be set and fit the table, but it does not narrow the effect: table overrides have
// no position, so they all go. Cell overrides stay.
ErrorCode ReapplyTableStyleCmd::Do() {
    auto t = TableOf(GetItemList());
    if (!t || !area_ || !FitsTable(*t->model, *area_)) return kInvalidParameterError;
    t->overrides->ClearTableOverrides();
    return kSuccess;
}

namespace {

// The undo record of a cell style applied to an area: each cell's style and
// (when they were cleared) overrides before, and the style after. A style
// applied to one cell of a long table records that cell, not the table.
class CellStylesDelta : public UndoDelta {
public:
    struct Before {
        GridAddress anchor;
        UID style;
        AttributeValues overrides;
    };
    CellStylesDelta(UID table, UID style, bool clear)
        : table_(table), style_(style), clear_(clear) {}
    // Records every cell before Put changes the first one. The overrides are copied because Put is
    // about to erase the map entries they come from.
    void Apply(ITableModel& model, ITableOverrides& overrides, const GridArea& area) {
        // Only the rows of the area are visited, not every cell of the table.
        for (auto it = model.Cells().lower_bound({area.top, 0});
             it != model.Cells().end() && it->first.row < area.bottom; ++it)
            if (area.Contains(it->first))
                cells_.push_back(
                    {it->first, it->second.cellStyle,
                     clear_ ? overrides.GetCellOverrides(it->first) : AttributeValues{}});
        Put(model, overrides, false);
    }
    void Undo(IDataBase* db) override { Put(db, true); }
    void Redo(IDataBase* db) override { Put(db, false); }
    std::vector<UID> Covered() const override { return {table_}; }

private:
    // Undo and redo look the table up again by UID instead of keeping interface pointers in the
    // record.
    void Put(IDataBase* db, bool undo) {
        InterfacePtr<ITableModel> model(db, table_, IID_ITABLEMODEL);
        InterfacePtr<ITableOverrides> overrides(db, table_, IID_ITABLEOVERRIDES);
        if (model && overrides) Put(*model, *overrides, undo);
    }
    void Put(ITableModel& model, ITableOverrides& overrides, bool undo) {
        for (const Before& b : cells_) {
            model.SetCellStyle(b.anchor, undo ? b.style : style_);
            if (!clear_) continue;
            // Undo clears as well, so that the cell ends with exactly the recorded values and none
            // set since.
            overrides.ClearCellOverrides(b.anchor);
            if (undo)
                for (const auto& [key, value] : b.overrides)
                    overrides.SetCellOverride(b.anchor, key, value);
        }
    }
    UID table_, style_;
    bool clear_;
    std::vector<Before> cells_;
};

} // namespace

ErrorCode ApplyCellStyleCmd::Do() {
    auto t = TableOf(GetItemList());
    IDataBase* db = GetItemList().GetDataBase();
    if (!t || !area_ || !FitsTable(*t->model, *area_)) return kInvalidParameterError;
    // An invalid style UID is accepted and leaves the cells without a style, but the reference
    // must still name the table's database. A valid UID must belong to a cell style.
    if (style_.GetDataBase() != db ||
        (style_.GetUID().IsValid() && !IsStyleOfKind(db, style_.GetUID(), StyleKind::kCell)))
        return kInvalidParameterError;
    auto delta = std::make_shared<CellStylesDelta>(GetItemList().GetRef(0).GetUID(),
                                                   style_.GetUID(), clear_ == kTrue);
    // The delta is empty until this function runs: Apply fills it while making the change.
    RunRecordedChange(db, delta, [&] { delta->Apply(*t->model, *t->overrides, *area_); });
    return kSuccess;
}

namespace qhost {

GridArea WholeTableArea(const UIDRef& table) {
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    if (!model) return {};
    return {0, 0, model->GetTotalRows(), model->GetTotalCols()};
}

std::optional<PMReal> EffectiveTableAttribute(const UIDRef& table, uint32 key) {
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    if (!model) return std::nullopt;
    // The presence of the key decides, not its value, so an override of 0 still hides the style's
    // value.
    if (InterfacePtr<ITableOverrides> o(table, IID_ITABLEOVERRIDES); o) {
        auto it = o->GetTableOverrides().find(key);
        if (it != o->GetTableOverrides().end()) return it->second;
    }
    if (!model->GetTableStyle().IsValid()) return std::nullopt;
    return ObjectStyleUtils::ResolveStyleAttribute(table.GetDataBase(), model->GetTableStyle(),
                                                   key);
}

// Gives nothing when the model has no cell for the anchor, or when the cell has neither an
// override for the key nor a style.
std::optional<PMReal> EffectiveCellAttribute(const UIDRef& table, GridAddress anchor, uint32 key) {
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    const CellData* cell = model ? model->GetCell(anchor) : nullptr;
    if (!cell) return std::nullopt;
    if (InterfacePtr<ITableOverrides> o(table, IID_ITABLEOVERRIDES); o) {
        const AttributeValues& values = o->GetCellOverrides(anchor);
        if (auto it = values.find(key); it != values.end()) return it->second;
    }
    if (!cell->cellStyle.IsValid()) return std::nullopt;
    return ObjectStyleUtils::ResolveStyleAttribute(table.GetDataBase(), cell->cellStyle, key);
}

} // namespace qhost

namespace {
void InstallTableOverrides(ObjectModel& model) {
    model.classes.AddIn(kTableModelBoss, IID_ITABLEOVERRIDES, kTableOverridesImpl);
}
} // namespace

HOST_PERSISTENT_IMPLEMENTATION(ITableOverrides, kTableOverridesImpl);
HOST_MODULE(tableoverrides, InstallTableOverrides);
