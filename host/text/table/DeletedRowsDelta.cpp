#include "host/text/table/DeletedRowsDelta.h"

#include "host/object/IDataBase.h"
#include "host/text/IAttributeStrand.h"
#include "host/text/TextEditDelta.h"

#include <algorithm>

namespace qhost::text::table {

namespace {
bool IsAttributeStrand(IDataBase* db, UID uid) {
    Boss* boss = db->GetBoss(uid);
    return boss && boss->Has(IID_IATTRIBUTESTRAND);
}

// The position of the first of the table's cell threads in rows from `row` on.
int32 ThreadOfRow(const TextModelImpl& m, const TextModelImpl::TableThreads& tt, int32 row) {
    int32 lo = tt.first, hi = tt.first + tt.cells;
    while (lo < hi) {
        const int32 mid = lo + (hi - lo) / 2;
        if (m.GetThread(mid).cell.row < row)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}
} // namespace

DeletedRowsDelta::DeletedRowsDelta(const TableParts& p, int32 at, int32 count)
    : table_(::GetUID(p.table.get())), story_(::GetUID(p.model)), at_(at), count_(count) {
    IDataBase* db = ::GetDataBase(p.model);
    p.model->ForEachStrand([&](IStrand* s) {
        if (IsAttributeStrand(db, ::GetUID(s))) strands_.push_back(::GetUID(s));
    });
}

void DeletedRowsDelta::Delete(TableParts& p) {
    TextModelImpl& m = *p.model;
    IDataBase* db = ::GetDataBase(&m);
    const int32 total = p.table->GetTotalRows();
    const int32 end = at_ + count_;
    const int32 first = m.ThreadPositionForAnchor(p.anchor);
    const TextModelImpl::TableThreads tt = m.TableThreadsAt(first);
    // The rows' cells stand together in row-major order.
    const int32 lo = ThreadOfRow(m, tt, at_), hi = ThreadOfRow(m, tt, end);
    const bool keep = !taken_; // the first time: keep what goes
    if (keep) {
        taken_ = true;
        header_ = p.table->GetHeaderRowCount();
        footer_ = p.table->GetFooterRowCount();
        firstThread_ = lo;
        for (int32 t = lo; t < hi; ++t)
            threads_.push_back(m.GetThread(t));
        if (lo < hi) {
            const int32 start = m.GetThread(lo).start;
            const TextThread last = m.GetThread(hi - 1);
            text_ = m.CopyText(start, last.start + last.span - start);
            for (UID s : strands_)
                runs_.push_back({s, CopyStrandRuns(db, s, start, last.start + last.span)});
        }
        settings_ = p.settings->TakeRows(at_, count_);
        overrides_ = p.overrides->OverridesInRows(at_, count_);
    }
    m.RawDeleteThreads(lo, hi, tt.first + tt.cells - hi, -count_);
    const int32 lostHeader = std::max(0, std::min(end, header_) - at_);
    const int32 lostFooter = std::max(0, end - std::max(at_, total - footer_));
    if (lostHeader || lostFooter)
        p.table->SetHeaderFooter(header_ - lostHeader, footer_ - lostFooter);
    GridRows grid = p.table->DeleteGridRows(at_, count_);
    if (keep) grid_ = std::move(grid);
    p.settings->RowsDeleted(at_, count_, true);
    p.overrides->LinesDeleted(true, at_, count_);
    DamageLayout(p);
}

void DeletedRowsDelta::Undo(IDataBase* db) {
    TableParts p = Parts(UIDRef(db, table_));
    if (!p.model) return;
    TextModelImpl& m = *p.model;
    const TextModelImpl::TableThreads tt = m.TableThreadsAt(m.ThreadPositionForAnchor(p.anchor));
    m.RawInsertThreads(firstThread_, threads_, text_, tt.first + tt.cells - firstThread_, count_);
    if (!threads_.empty())
        for (const StrandRuns& s : runs_)
            SpliceStrandRuns(db, s.strand, threads_.front().start, text_.Length(), s.runs);
    p.table->RestoreGridRows(grid_);
    p.table->SetHeaderFooter(header_, footer_);
    p.settings->PutRowsBack(at_, count_, settings_);
    p.overrides->RowsPutBack(at_, count_, overrides_);
    DamageLayout(p);
}

void DeletedRowsDelta::Redo(IDataBase* db) {
    TableParts p = Parts(UIDRef(db, table_));
    if (p.model) Delete(p);
}

std::vector<UID> DeletedRowsDelta::Covered() const {
    std::vector<UID> uids{table_, story_};
    uids.insert(uids.end(), strands_.begin(), strands_.end());
    return uids;
}

InsertedRowsDelta::InsertedRowsDelta(const TableParts& p, int32 at, int32 count, PMReal height)
    : table_(::GetUID(p.table.get())), at_(at), count_(count), height_(height) {
    covered_ = DeletedRowsDelta(p, at, count).Covered();
}

void InsertedRowsDelta::Insert(TableParts& p) const {
    TextModelImpl& m = *p.model;
    const int32 total = p.table->GetTotalRows(), cols = p.table->GetTotalCols();
    const int32 header = p.table->GetHeaderRowCount(), footer = p.table->GetFooterRowCount();
    // Rows put inside the header or footer join it.
    if (at_ < header)
        p.table->SetHeaderFooter(header + count_, footer);
    else if (footer > 0 && at_ > total - footer)
        p.table->SetHeaderFooter(header, footer + count_);
    const TextModelImpl::TableThreads tt = m.TableThreadsAt(m.ThreadPositionForAnchor(p.anchor));
    const int32 lo = ThreadOfRow(m, tt, at_);
    GridRows rows;
    rows.at = at_;
    rows.count = count_;
    std::vector<TextThread> threads;
    for (int32 r = at_; r < at_ + count_; ++r) {
        rows.heights.push_back(height_);
        for (int32 c = 0; c < cols; ++c) {
            rows.cells.emplace_back(GridAddress{r, c}, CellData{});
            threads.push_back(TextThread{TextThread::kCell, table_, {r, c}, 0, 1});
        }
    }
    m.RawInsertThreads(lo, threads, WideString(std::u16string(threads.size(), u'\r')),
                       tt.first + tt.cells - lo, count_);
    p.table->RestoreGridRows(std::move(rows));
    p.settings->RowsInserted(at_, count_, true);
    p.overrides->RowsPutBack(at_, count_, {});
    DamageLayout(p);
}

void InsertedRowsDelta::Undo(IDataBase* db) {
    TableParts p = Parts(UIDRef(db, table_));
    if (p.model) DeletedRowsDelta(p, at_, count_).Delete(p);
}

void InsertedRowsDelta::Redo(IDataBase* db) {
    TableParts p = Parts(UIDRef(db, table_));
    if (p.model) Insert(p);
}

} // namespace qhost::text::table
