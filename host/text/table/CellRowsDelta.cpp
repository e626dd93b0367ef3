#include "host/text/table/CellRowsDelta.h"

#include "host/command/RecordedChange.h"
#include "host/text/story/TextEditDelta.h"
#include "host/text/table/DeletedRowsDelta.h"
#include "host/text/table/ReplacedRowsDelta.h"

#include <algorithm>

namespace qhost::text::table {

namespace {

// What rows of a table hold, as the table holds it or as the record keeps it.
struct CellRows {
    std::vector<TextThread> threads;
    WideString text;
    std::vector<StrandRuns> runs;
    std::vector<TableCells::value_type> cells;
    std::map<GridAddress, AttributeValues> overrides;
    std::vector<CellAddress> graphic;
    K2Vector<PMReal> colWidths; // a few: kept whole
};

// Where the rows' cell threads stand: the positions [first, end) and their text.
struct RowThreads {
    int32 first = 0, end = 0, start = 0, length = 0;
};

RowThreads ThreadsOfRows(const TextModelImpl& m, int32 anchor, int32 top, int32 bottom) {
    const TextModelImpl::TableThreads tt = m.TableThreadsAt(m.ThreadPositionForAnchor(anchor));
    RowThreads rt;
    rt.first = ThreadOfRow(m, tt, top);
    rt.end = ThreadOfRow(m, tt, bottom);
    if (rt.first < tt.first + tt.cells) {
        rt.start = m.GetThread(rt.first).start;
    } else {
        const TextThread last = m.GetThread(tt.first + tt.cells - 1);
        rt.start = last.start + last.span;
    }
    if (rt.first < rt.end) {
        const TextThread last = m.GetThread(rt.end - 1);
        rt.length = last.start + last.span - rt.start;
    }
    return rt;
}

class CellRowsDelta : public UndoDelta {
public:
    CellRowsDelta(const TableParts& p, int32 top, int32 bottom)
        : table_(::GetUID(p.table.get())), story_(::GetUID(p.model)),
          strands_(AttributeStrands(*p.model)), top_(top), bottom_(bottom) {
        const RowThreads rt = ThreadsOfRows(*p.model, p.anchor, top_, bottom_);
        held_ = Take(p, rt);
    }
    void Undo(IDataBase* db) override { Exchange(db); }
    void Redo(IDataBase* db) override { Exchange(db); }
    std::vector<UID> Covered() const override {
        std::vector<UID> uids{table_, story_};
        uids.insert(uids.end(), strands_.begin(), strands_.end());
        return uids;
    }

private:
    CellRows Take(const TableParts& p, const RowThreads& rt) const {
        const TextModelImpl& m = *p.model;
        CellRows rows;
        for (int32 t = rt.first; t < rt.end; ++t)
            rows.threads.push_back(m.GetThread(t));
        rows.text = m.CopyText(rt.start, rt.length);
        rows.runs = CopyStrandRuns(::GetDataBase(&m), strands_, rt.start, rt.start + rt.length);
        const auto& cells = p.table->Cells();
        rows.cells.assign(cells.lower_bound({top_, 0}), cells.lower_bound({bottom_, 0}));
        rows.overrides = p.overrides->OverridesInRows(top_, bottom_ - top_);
        const auto& graphic = p.settings->GraphicCells();
        rows.graphic.assign(graphic.lower_bound({top_, 0}), graphic.lower_bound({bottom_, 0}));
        rows.colWidths = p.table->ColWidths();
        return rows;
    }
    void Exchange(IDataBase* db) {
        TableParts p = Parts(UIDRef(db, table_));
        if (!p.model) return;
        TextModelImpl& m = *p.model;
        const RowThreads rt = ThreadsOfRows(m, p.anchor, top_, bottom_);
        CellRows now = Take(p, rt);
        if (rt.first < rt.end) m.RawDeleteThreadRuns({{rt.first, rt.end}});
        if (!held_.threads.empty())
            m.RawPutThreadRuns({{rt.first, std::move(held_.threads), std::move(held_.text)}});
        SpliceStrandRuns(db, held_.runs, rt.start, rt.length);
        const int32 length = held_.text.Length();
        p.table->ExchangeRowCells(top_, bottom_, held_.cells);
        p.overrides->ExchangeRowOverrides(top_, bottom_, held_.overrides);
        p.settings->ExchangeRowGraphicCells(top_, bottom_, held_.graphic);
        p.table->ExchangeColWidths(held_.colWidths);
        now.cells = std::move(held_.cells);
        now.overrides = std::move(held_.overrides);
        now.graphic = std::move(held_.graphic);
        now.colWidths = std::move(held_.colWidths);
        held_ = std::move(now);
        m.Damage(rt.start, rt.start + length);
        DamageLayout(p);
    }

    UID table_, story_;
    std::vector<UID> strands_;
    int32 top_, bottom_;
    CellRows held_;
};

// Whether what the rows hold lives wholly in them: no notes (their threads
// and numbers follow the table's), no ruby (its groups are numbered per
// story), no anchored items (objects of their own).
bool RowsHoldAllTheyChange(const TableParts& p, int32 top, int32 bottom) {
    const TextModelImpl& m = *p.model;
    if (m.TableThreadsAt(m.ThreadPositionForAnchor(p.anchor)).notes > 0) return false;
    if (m.GetStrandUID(kRubyStrandBoss).IsValid()) return false;
    const RowThreads rt = ThreadsOfRows(m, p.anchor, top, bottom);
    const auto& units = m.GetText().Units();
    return std::none_of(units.begin() + rt.start, units.begin() + rt.start + rt.length,
                        [](char16_t u) { return IsAnchorChar(u); });
}

} // namespace

ErrorCode EditCellRows(TableParts& p, int32 top, int32 bottom,
                       const std::function<ErrorCode()>& edit, bool notes) {
    // Merged cells anchored in the rows take the rows they reach into along.
    for (bool grown = true; grown;) {
        grown = false;
        const auto& cells = p.table->Cells();
        for (auto it = cells.lower_bound({top, 0}); it != cells.end() && it->first.row < bottom;
             ++it)
            if (it->first.row + it->second.span.rows > bottom) {
                bottom = it->first.row + it->second.span.rows;
                grown = true;
            }
    }
    if (notes || !RowsHoldAllTheyChange(p, top, bottom)) {
        // Notes, whose threads stand after the table's cells in the order of
        // their references, go with the rows that reference them; ruby's
        // group numbers with the story's last.
        const std::optional<ErrorCode> e = EditRowsReplacing(p, top, bottom, edit);
        return e ? *e : edit();
    }
    auto delta = std::make_shared<CellRowsDelta>(p, top, bottom);
    ErrorCode e = kSuccess;
    // Recorded even when the edit fails part way: rolling the command back
    // then undoes what it did.
    RunRecordedChange(::GetDataBase(p.model), delta, [&] { e = edit(); });
    return e;
}

} // namespace qhost::text::table
