#include "host/text/table/TableCellCopies.h"

#include "host/command/RecordedChange.h"
#include "host/object/IDataBase.h"
#include "host/text/story/StoryExchangeDelta.h"
#include "host/text/story/TextEditDelta.h"
#include "host/text/story/TextInternal.h"
#include "host/text/table/DeletedRowsDelta.h"
#include "host/text/table/TableCellScrap.h"

#include <algorithm>

namespace qhost::text::table {

namespace {

using Runs = std::vector<RunList::Run>;

// The undo record of the cells' texts put in place together: it keeps the
// texts, spans and attribute runs of the cell threads changed (from the
// first to the last) that the story does not hold now, and undo and redo
// both exchange them with the story's. It holds what those cells hold,
// never an image of the story.
class CellTextsDelta : public StoryExchangeDelta {
public:
    CellTextsDelta(UID table, UID story, std::vector<UID> strands, int32 first)
        : StoryExchangeDelta(story, std::move(strands)), table_(table), first_(first) {}
    void Keep(WideString text, std::vector<int32> spans, std::vector<StrandRuns> runs) {
        text_ = std::move(text);
        spans_ = std::move(spans);
        runs_ = std::move(runs);
    }

private:
    void Exchange(IDataBase* db) override {
        TextModelImpl* m = GetTextModelImpl(db, story_);
        if (!m) return;
        const int32 from = m->GetThread(first_).start;
        std::vector<int32> spans;
        spans.reserve(spans_.size());
        int32 length = 0;
        for (size_t i = 0; i < spans_.size(); ++i) {
            spans.push_back(m->GetThread(first_ + static_cast<int32>(i)).span);
            length += spans.back();
        }
        std::vector<StrandRuns> runs = CopyStrandRuns(db, strands_, from, from + length);
        const int32 newLength = text_.Length();
        WideString text = m->RawReplaceThreadTexts(first_, spans_, text_);
        SpliceStrandRuns(db, runs_, from, length);
        Keep(std::move(text), std::move(spans), std::move(runs));
        m->Damage(from, from + newLength);
        TableParts p = Parts(UIDRef(db, table_));
        if (p.model) DamageLayout(p);
    }
    UID table_;
    int32 first_;
    WideString text_;
    std::vector<int32> spans_;
    std::vector<StrandRuns> runs_;
};

bool IsSingleCell(const ITableModel& t, GridAddress a) {
    const CellData* cell = t.GetCell(a);
    return cell && cell->span == GridSpan{1, 1};
}

// The table's cell threads, with the cell each one holds.
struct CellThreads {
    int32 first = 0;
    std::vector<GridAddress> cells; // row-major, as the threads stand
    // The thread's place among the cells', or -1.
    int32 Of(GridAddress a) const {
        auto it = std::lower_bound(cells.begin(), cells.end(), a);
        return it != cells.end() && *it == a ? static_cast<int32>(it - cells.begin()) : -1;
    }
};

CellThreads ThreadsOfCells(const TableParts& p) {
    const TextModelImpl::TableThreads tt =
        p.model->TableThreadsAt(p.model->ThreadPositionForAnchor(p.anchor));
    CellThreads ct;
    ct.first = tt.first;
    ct.cells.reserve(static_cast<size_t>(std::max(tt.cells, 0)));
    for (int32 t = tt.first; t < tt.first + tt.cells; ++t)
        ct.cells.push_back(p.model->GetThread(t).cell);
    return ct;
}

// The copies checked and paired with the threads: the source thread (among
// `st`, the cells of table `from`) of each cell thread of table `to`, or -1.
[[nodiscard]] ErrorCode PairCopies(const ITableModel& from, const CellThreads& st,
                                   const ITableModel& to, const CellThreads& ct,
                                   const std::vector<CellCopy>& copies,
                                   std::vector<int32>& sourceOf) {
    sourceOf.assign(ct.cells.size(), -1);
    for (const CellCopy& c : copies) {
        if (!from.IsValidAddress(c.from) || !to.IsValidAddress(c.to)) return kTableOutsideGridError;
        if (!IsSingleCell(from, c.from) || !IsSingleCell(to, c.to)) return kTableMergeOverlapError;
        const int32 s = st.Of(c.from), d = ct.Of(c.to);
        if (s < 0 || d < 0) return kFailure;
        if (sourceOf[static_cast<size_t>(d)] >= 0) return kInvalidParameterError;
        sourceOf[static_cast<size_t>(d)] = s;
    }
    return kSuccess;
}

// The table's cell threads as they stand, with their text and each attribute
// strand's runs over them: a new text of all the cells is put together from
// them, a thread at a time in order, and put in place as one recorded change.
class CellTextsEdit {
public:
    // `source`: another table of the same story whose cells are copied in
    // (TakeSource); none for copies inside the table.
    explicit CellTextsEdit(const TableParts& p, const TableParts* source = nullptr)
        : p_(p), m_(*p.model), db_(::GetDataBase(p.table.get())), cells_(ThreadsOfCells(p)),
          sourceCells_(source ? ThreadsOfCells(*source) : CellThreads{}) {
        const auto n = cells_.cells.size();
        for (size_t i = 0; i < sourceCells_.cells.size(); ++i)
            sourceThreads_.push_back(m_.GetThread(sourceCells_.first + static_cast<int32>(i)));
        if (n == 0) return;
        // The runs are read once over both tables' cells and what stands between.
        const TextThread last = Thread(Count() - 1);
        runsFrom_ = Thread(0).start;
        int32 runsEnd = last.start + last.span;
        if (!sourceThreads_.empty()) {
            runsFrom_ = std::min(runsFrom_, sourceThreads_.front().start);
            runsEnd = std::max(runsEnd, sourceThreads_.back().start + sourceThreads_.back().span);
        }
        strands_ = AttributeStrands(m_);
        for (UID strand : strands_) {
            const ClassID cls = db_->GetClass(strand);
            if (cls == kRubyStrandBoss) ruby_ = static_cast<int>(runs_.size());
            runs_.emplace_back(CopyStrandRuns(db_, strand, runsFrom_, runsEnd));
        }
        spans_.resize(n);
        newRuns_.resize(strands_.size());
    }
    const CellThreads& Cells() const { return cells_; }
    const CellThreads& SourceCells() const { return sourceCells_; }
    int32 Count() const { return static_cast<int32>(cells_.cells.size()); }
    // Whether the cell's text anchors notes or items.
    bool HoldsAnchors(int32 i) const { return HoldsAnchors(Thread(i)); }
    bool SourceHoldsAnchors(int32 s) const {
        return HoldsAnchors(sourceThreads_[static_cast<size_t>(s)]);
    }
    bool HasRuby(int32 i) const { return HasRuby(Thread(i)); }
    bool SourceHasRuby(int32 s) const { return HasRuby(sourceThreads_[static_cast<size_t>(s)]); }
    bool IsEmpty(int32 i) const { return Thread(i).span == 1; }
    // The next thread, `i`, takes the text of the source table's thread `s`.
    void TakeSource(int32 i, int32 s) {
        const TextThread& t = sourceThreads_[static_cast<size_t>(s)];
        Append(i, t.start, t.span);
        Changed(i);
    }

private:
    bool HoldsAnchors(const TextThread& t) const {
        const auto& units = m_.GetText().Units();
        for (int32 k = t.start; k < t.start + t.span - 1; ++k)
            if (IsAnchorChar(units[static_cast<size_t>(k)])) return true;
        return false;
    }
    bool HasRuby(const TextThread& t) const {
        return ruby_ >= 0 && runs_[static_cast<size_t>(ruby_)].AnyValue(
                                 t.start - runsFrom_, t.start - runsFrom_ + t.span);
    }

public:
    // The next thread, `i`, keeps its text, or takes that of the thread `s`.
    void Take(int32 i, int32 s) {
        const TextThread& t = Thread(s);
        Append(i, t.start, t.span);
        if (s != i) Changed(i);
    }
    // The next thread, `i` (an empty one), takes `text` before its end mark,
    // with the attributes typing it there gives it.
    void Write(int32 i, const WideString& text) {
        const TextThread& t = Thread(i);
        const auto& units = m_.GetText().Units();
        offsets_.push_back(static_cast<int32>(content_.size()));
        content_.append(text.Units());
        content_.push_back(units[static_cast<size_t>(t.start)]);
        spans_[static_cast<size_t>(i)] = text.Length() + 1;
        for (size_t k = 0; k < runs_.size(); ++k) {
            Runs mark;
            runs_[k].AppendCut(t.start - runsFrom_, t.start - runsFrom_ + 1, mark);
            const TextAttributes typed = static_cast<int>(k) == ruby_ || mark.empty()
                                             ? TextAttributes{}
                                             : mark.front().value;
            RunList::Append(newRuns_[k], text.Length(), typed);
            runs_[k].AppendCut(t.start - runsFrom_, t.start - runsFrom_ + 1, newRuns_[k]);
        }
        if (text.Length() > 0) Changed(i);
    }
    // Puts the new text in place, once every thread was given its text: the
    // threads from the first changed one to the last, so that the edit and
    // its record hold the rows the copies changed, not the table.
    void Commit() {
        if (first_ < 0) return;
        const auto lo = static_cast<size_t>(first_), hi = static_cast<size_t>(last_) + 1;
        const TextThread last = Thread(last_);
        const int32 from = Thread(first_).start;
        const int32 length = last.start + last.span - from;
        const int32 cutFrom = offsets_[lo];
        const int32 cutTo =
            hi < offsets_.size() ? offsets_[hi] : static_cast<int32>(content_.size());
        auto delta = std::make_shared<CellTextsDelta>(::GetUID(p_.table.get()), ::GetUID(&m_),
                                                      strands_, cells_.first + first_);
        RunRecordedChange(db_, delta, [&] {
            std::vector<int32> oldSpans;
            oldSpans.reserve(hi - lo);
            for (size_t i = lo; i < hi; ++i)
                oldSpans.push_back(Thread(static_cast<int32>(i)).span);
            std::vector<StrandRuns> oldRuns = CopyStrandRuns(db_, strands_, from, from + length);
            WideString old = m_.RawReplaceThreadTexts(
                cells_.first + first_,
                std::vector<int32>(spans_.begin() + first_, spans_.begin() + last_ + 1),
                WideString(content_.substr(static_cast<size_t>(cutFrom),
                                           static_cast<size_t>(cutTo - cutFrom))));
            std::vector<StrandRuns> put;
            put.reserve(strands_.size());
            for (size_t k = 0; k < strands_.size(); ++k) {
                put.push_back({strands_[k], {}});
                RunsOverCells(std::move(newRuns_[k])).AppendCut(cutFrom, cutTo, put.back().runs);
            }
            SpliceStrandRuns(db_, put, from, length);
            delta->Keep(std::move(old), std::move(oldSpans), std::move(oldRuns));
            m_.Damage(from, from + cutTo - cutFrom);
        });
    }

private:
    // Read from the story, which stands as it did until Commit puts the
    // new text in: a copy of a long table's threads would cost as much as
    // the text it reads.
    TextThread Thread(int32 i) const { return m_.GetThread(cells_.first + i); }
    void Changed(int32 i) {
        if (first_ < 0) first_ = i;
        last_ = i;
    }
    void Append(int32 i, int32 start, int32 span) {
        const auto& units = m_.GetText().Units();
        offsets_.push_back(static_cast<int32>(content_.size()));
        content_.append(units.begin() + start, units.begin() + start + span);
        spans_[static_cast<size_t>(i)] = span;
        for (size_t k = 0; k < runs_.size(); ++k)
            runs_[k].AppendCut(start - runsFrom_, start - runsFrom_ + span, newRuns_[k]);
    }

    const TableParts& p_;
    TextModelImpl& m_;
    IDataBase* db_;
    CellThreads cells_, sourceCells_;
    std::vector<TextThread> sourceThreads_;
    int32 runsFrom_ = 0; // where `runs_` start
    std::vector<UID> strands_;
    std::vector<RunsOverCells> runs_;
    int ruby_ = -1;
    std::u16string content_;
    std::vector<int32> spans_;
    std::vector<Runs> newRuns_;
    std::vector<int32> offsets_;   // where each thread's text starts in `content_`
    int32 first_ = -1, last_ = -1; // the threads changed
};

} // namespace

namespace {

// What a copy gives its destination besides the text.
struct CellState {
    GridAddress cell;
    UID style;
    AttributeValues overrides;
    bool graphic = false;
};

// The undo record of the copies' cell styles, local formatting and kinds:
// each destination's before and after, which undo and redo put back, so
// that the record holds the cells copied into, not the table.
class CellStatesDelta : public UndoDelta {
public:
    CellStatesDelta(UID table, std::vector<CellState> after)
        : table_(table), after_(std::move(after)) {}
    void Apply(TableParts& p) {
        before_.clear();
        for (const CellState& s : after_)
            before_.push_back({s.cell, p.table->GetCell(s.cell)->cellStyle,
                               p.overrides->GetCellOverrides(s.cell),
                               p.settings->IsGraphicCell(s.cell)});
        Put(p, after_);
    }
    void Undo(IDataBase* db) override { Put(db, before_); }
    void Redo(IDataBase* db) override { Put(db, after_); }
    std::vector<UID> Covered() const override { return {table_}; }

private:
    void Put(IDataBase* db, const std::vector<CellState>& states) const {
        TableParts p = Parts(UIDRef(db, table_));
        if (p.model) Put(p, states);
    }
    static void Put(TableParts& p, const std::vector<CellState>& states) {
        for (const CellState& s : states) {
            p.table->SetCellStyle(s.cell, s.style);
            p.settings->SetGraphicCell(s.cell, s.graphic);
            if (p.overrides->GetCellOverrides(s.cell) == s.overrides) continue;
            p.overrides->ClearCellOverrides(s.cell);
            for (const auto& [key, value] : s.overrides)
                p.overrides->SetCellOverride(s.cell, key, value);
        }
        DamageLayout(p);
    }
    UID table_;
    std::vector<CellState> before_, after_;
};

// Puts the copies in place: `sourceOf` gives each cell thread of the table its
// source among `source`'s cells (-1: none). Sources with notes, anchored items
// or ruby are pasted after the others, in the same command.
[[nodiscard]] ErrorCode PutCopies(TableParts& p, const TableParts& source, CellTextsEdit& edit,
                                  const CellThreads& sourceCells, std::vector<int32> sourceOf) {
    const CellThreads& ct = edit.Cells();
    const int32 n = edit.Count();
    const bool inside = &sourceCells == &ct;
    // What a destination holds goes; notes or items would need a command of their own.
    for (int32 i = 0; i < n; ++i)
        if (sourceOf[static_cast<size_t>(i)] >= 0 && edit.HoldsAnchors(i))
            return kTableCellNotEmptyError;
    // A source whose text anchors notes or items, or carries ruby, goes
    // through a paste of its own: those need new objects and group numbers.
    // It is read after the others are in place: a destination it cannot be.
    std::vector<CellCopy> pasted;
    for (int32 i = 0; i < n; ++i) {
        int32& s = sourceOf[static_cast<size_t>(i)];
        if (s >= 0 && (inside ? edit.HoldsAnchors(s) || edit.HasRuby(s)
                              : edit.SourceHoldsAnchors(s) || edit.SourceHasRuby(s))) {
            if (inside && sourceOf[static_cast<size_t>(s)] >= 0) return kInvalidParameterError;
            pasted.push_back(
                {sourceCells.cells[static_cast<size_t>(s)], ct.cells[static_cast<size_t>(i)]});
            s = -1;
        }
        if (s < 0)
            edit.Take(i, i);
        else if (inside)
            edit.Take(i, s);
        else
            edit.TakeSource(i, s);
    }
    // The cells' style, local formatting and kind, as they stood before,
    // where the destination's differ: a long table's plain cells copied
    // into plain ones record nothing of them.
    std::vector<CellState> states;
    for (int32 i = 0; i < n; ++i) {
        const int32 s = sourceOf[static_cast<size_t>(i)];
        if (s < 0) continue;
        const GridAddress from = sourceCells.cells[static_cast<size_t>(s)];
        const GridAddress to = ct.cells[static_cast<size_t>(i)];
        const UID style = source.table->GetCell(from)->cellStyle;
        const AttributeValues& overrides = source.overrides->GetCellOverrides(from);
        const bool graphic = source.settings->IsGraphicCell(from);
        if (style == p.table->GetCell(to)->cellStyle &&
            overrides == p.overrides->GetCellOverrides(to) &&
            graphic == p.settings->IsGraphicCell(to))
            continue;
        states.push_back({to, style, overrides, graphic});
    }
    edit.Commit();
    if (!states.empty()) {
        auto delta = std::make_shared<CellStatesDelta>(::GetUID(p.table.get()), std::move(states));
        RunRecordedChange(::GetDataBase(p.table.get()), delta, [&] { delta->Apply(p); });
    }

    const UIDRef ref(::GetDataBase(p.table.get()), ::GetUID(p.table.get()));
    for (const CellCopy& c : pasted) {
        const auto scrap =
            source.table->Copy({c.from.row, c.from.col, c.from.row + 1, c.from.col + 1});
        if (!scrap) return kFailure;
        if (ErrorCode e = PasteCellsRaw(ref, c.to, *scrap, kPasteAllCellParts); e != kSuccess)
            return e;
    }
    DamageLayout(p);
    return kSuccess;
}

} // namespace

ErrorCode CopyCellsRaw(TableParts& p, const std::vector<CellCopy>& copies) {
    if (copies.empty()) return kSuccess;
    CellTextsEdit edit(p);
    std::vector<int32> sourceOf;
    if (ErrorCode e = PairCopies(*p.table, edit.Cells(), *p.table, edit.Cells(), copies, sourceOf);
        e != kSuccess)
        return e;
    return PutCopies(p, p, edit, edit.Cells(), std::move(sourceOf));
}

ErrorCode CopyCellsFromRaw(TableParts& p, const TableParts& source,
                           const std::vector<CellCopy>& copies) {
    if (copies.empty()) return kSuccess;
    if (!source.model || source.model != p.model) return kInvalidParameterError;
    if (::GetUID(source.table.get()) == ::GetUID(p.table.get())) return CopyCellsRaw(p, copies);
    CellTextsEdit edit(p, &source);
    const CellThreads &ct = edit.Cells(), &st = edit.SourceCells();
    std::vector<int32> sourceOf;
    if (ErrorCode e = PairCopies(*source.table, st, *p.table, ct, copies, sourceOf); e != kSuccess)
        return e;
    return PutCopies(p, source, edit, st, std::move(sourceOf));
}

ErrorCode WriteCellTextsRaw(TableParts& p,
                            const std::vector<std::pair<GridAddress, WideString>>& texts) {
    if (texts.empty()) return kSuccess;
    CellTextsEdit edit(p);
    const CellThreads& ct = edit.Cells();
    std::vector<const WideString*> textOf(ct.cells.size(), nullptr);
    for (const auto& [cell, text] : texts) {
        if (!p.table->IsValidAddress(cell)) return kTableOutsideGridError;
        const int32 i = ct.Of(cell);
        if (i < 0) return kTableOutsideGridError;
        if (textOf[static_cast<size_t>(i)]) return kInvalidParameterError;
        if (p.settings->IsGraphicCell(cell)) return kTableBadValueError;
        if (!edit.IsEmpty(i)) return kTableCellNotEmptyError;
        const auto& units = text.Units();
        if (std::any_of(units.begin(), units.end(), [](char16_t u) { return IsAnchorChar(u); }))
            return kInvalidParameterError;
        textOf[static_cast<size_t>(i)] = &text;
    }
    for (int32 i = 0; i < edit.Count(); ++i) {
        if (const WideString* text = textOf[static_cast<size_t>(i)])
            edit.Write(i, *text);
        else
            edit.Take(i, i);
    }
    edit.Commit();
    DamageLayout(p);
    return kSuccess;
}

} // namespace qhost::text::table
