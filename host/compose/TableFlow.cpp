#include "host/compose/TableFlow.h"

#include "host/compose/AttrCursor.h"
#include "host/compose/LineBreaker.h"
#include "host/compose/LinePlacement.h"
#include "host/compose/TableComposer.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextModel.h"
#include "host/text/table/ITableModel.h"

#include <algorithm>

namespace qhost::compose {
namespace {

// The kinds of rows of a table.
struct RowKinds {
    int32 header = 0, bodyEnd = 0, count = 0;
    explicit RowKinds(const ITableModel& table)
        : header(std::min(table.GetHeaderRowCount(), table.GetTotalRows())),
          bodyEnd(std::max(header, table.GetTotalRows() - table.GetFooterRowCount())),
          count(table.GetTotalRows()) {}
    bool IsBody(int32 r) const { return r >= header && r < bodyEnd; }
};

// Rows laid together: a body row, or body rows a merged cell joins.
struct RowGroup {
    int32 start = 0, end = 0;
    PMReal height = 0;
};

// The line the table's anchor stands on, without its rows: the anchor and,
// when a paragraph or line end follows it, that end too.
ComposedLine AnchorLine(const ITextModel& model, AttrCursor& attrs, int32 anchor) {
    const auto& units = model.GetText().Units();
    const int32 primary = model.GetPrimaryStoryThreadSpan();
    ComposedLine line;
    line.start = anchor;
    line.span = 1;
    if (anchor + 1 < primary) {
        const char16_t next = units[static_cast<size_t>(anchor + 1)];
        if (next == u'\r' || next == u'\n') {
            line.span = 2;
            line.endsParagraph = next == u'\r';
        }
    }
    const RunStyle& s = attrs.At(anchor);
    ComposedRun run;
    run.start = anchor;
    run.span = line.span;
    run.pointSize = s.pointSize;
    run.font = s.font;
    run.xScale = s.xScale;
    run.yScale = s.yScale;
    run.skew = s.skew;
    run.advanceScale = s.xScale;
    line.runs.push_back(run);
    line.isTable = true;
    return line;
}

PMReal SumHeights(const TableRows& rows, int32 from, int32 to) {
    PMReal h = 0;
    for (int32 r = from; r < to; ++r)
        h += rows.HeightOf(r);
    return h;
}

// The rows of a part as last set, put back in `rows` from their own tops:
// the header rows and the body rows above `fromRow`.
void KeepRowsOfPart(ComposedLine& part, const RowKinds& kinds, int32 fromRow, TableRows& rows) {
    PMReal top = 0;
    size_t cell = 0;
    for (size_t i = 0; i < part.tableRows.size(); ++i) {
        const int32 r = part.tableRows[i];
        const PMReal h = part.rowHeights[i];
        const bool keep = r < kinds.header || (kinds.IsBody(r) && r < fromRow);
        if (keep) rows.Height(r) = h;
        for (; cell < part.cells.size() && part.cells[cell].cell.row == r; ++cell) {
            if (!keep) continue;
            ComposedCell c = std::move(part.cells[cell]);
            c.bounds = PMRect(c.bounds.Left(), c.bounds.Top() - top, c.bounds.Right(),
                              c.bounds.Bottom() - top);
            for (ComposedLine& l : c.lines)
                MoveDown(l, -top);
            c.repeated = false;
            rows.Cells(r).push_back(std::move(c));
        }
        top += h;
    }
}

// The first body row a part shows; -1 when it shows none.
int32 FirstBodyRow(const ComposedLine& part, const RowKinds& kinds) {
    for (int32 r : part.tableRows)
        if (kinds.IsBody(r)) return r;
    return -1;
}

// Builds the lines of a table's parts. A body row shows in one part only:
// its cells move into the part's line (and back, when the part is built
// again smaller); header and footer rows are copied into every part.
class PartBuilder {
public:
    PartBuilder(const ComposedLine& anchorLine, TableRows& rows, const RowKinds& kinds,
                AttrCursor& attrs)
        : anchorLine_(anchorLine), rows_(rows), kinds_(kinds), attrs_(attrs) {}

    // The part `index` showing the body rows [from, to), `advance` into the
    // frame; `continues`: rows follow it.
    ComposedLine Build(int32 index, int32 from, int32 to, bool continues, const FrameInfo& frame,
                       PMReal advance) {
        ComposedLine line = anchorLine_;
        line.frameIndex = frame.frame;
        line.column = frame.column;
        line.frame = frame.uid;
        line.tablePart = index;
        line.tableContinues = continues;
        if (index > 0) {
            // The anchor stands in the first part; the last one holds what ends its line.
            line.start = anchorLine_.start + 1;
            line.span = continues ? 0 : anchorLine_.span - 1;
        } else if (continues) {
            line.span = 1;
        }
        if (continues) line.endsParagraph = false;
        PMReal top = 0;
        auto addRows = [&](int32 first, int32 end, bool repeated, bool move) {
            for (int32 r = first; r < end; ++r)
                AddRow(line, r, repeated, move, top);
        };
        addRows(0, kinds_.header, index > 0, false);
        addRows(from, to, false, true);
        addRows(kinds_.bodyEnd, kinds_.count, continues, false);
        PlaceLine(attrs_, {}, top, frame, advance, 0, line);
        return line;
    }

    // Takes the body rows' cells back from a part that is not laid.
    void GiveBack(ComposedLine& line) {
        PMReal top = 0;
        size_t c = 0;
        for (size_t i = 0; i < line.tableRows.size(); ++i) {
            const int32 r = line.tableRows[i];
            const bool body = kinds_.IsBody(r);
            for (; c < line.cells.size() && line.cells[c].cell.row == r; ++c)
                if (body) rows_.Cells(r).push_back(Moved(line.cells[c], -top));
            top += line.rowHeights[i];
        }
    }

private:
    static ComposedCell Moved(ComposedCell& cell, PMReal dy) {
        ComposedCell c = std::move(cell);
        c.bounds =
            PMRect(c.bounds.Left(), c.bounds.Top() + dy, c.bounds.Right(), c.bounds.Bottom() + dy);
        for (ComposedLine& l : c.lines)
            MoveDown(l, dy);
        return c;
    }

    void AddRow(ComposedLine& line, int32 r, bool repeated, bool move, PMReal& top) {
        const PMReal h = rows_.HeightOf(r);
        line.tableRows.push_back(r);
        line.rowHeights.push_back(h);
        auto& cells = rows_.Cells(r);
        for (ComposedCell& cell : cells) {
            ComposedCell copy;
            if (!move) copy = cell;
            ComposedCell c = Moved(move ? cell : copy, top);
            c.repeated = repeated;
            line.cells.push_back(std::move(c));
        }
        if (move) cells.clear();
        top += h;
    }

    const ComposedLine& anchorLine_;
    TableRows& rows_;
    const RowKinds& kinds_;
    AttrCursor& attrs_;
};

// Whether the part shows the table's header rows first and no row outside its grid.
bool ShowsGrid(const ComposedLine& part, const RowKinds& kinds) {
    if (part.rowHeights.size() != part.tableRows.size()) return false;
    for (size_t i = 0; i < part.tableRows.size(); ++i) {
        const int32 r = part.tableRows[i];
        if (r >= kinds.count || (r < kinds.header) != (static_cast<int32>(i) < kinds.header))
            return false;
    }
    return true;
}

// The units of cell text set anew: the rows from `from` on (and the header rows when set too).
int32 ComposedUnits(const TableRows& rows, int32 from, int32 header) {
    int32 units = 0;
    rows.ForEach([&](int32 r, const TableRows::Row& row) {
        if (r >= header && r < from) return;
        for (const ComposedCell& cell : row.cells)
            for (const ComposedLine& l : cell.lines)
                units += l.span;
    });
    return units;
}

// Whether a merged cell joins the header rows to the body or the body to the
// footer rows: then the rows are set all at once, as the merged cell grows
// rows of both.
bool MergedAcrossKinds(const ITableModel& table, const RowKinds& kinds) {
    const auto& cells = table.Cells();
    for (auto it = cells.begin(); it != cells.end() && it->first.row < kinds.header; ++it)
        if (it->first.row + it->second.span.rows > kinds.header) return true;
    if (kinds.bodyEnd == kinds.count) return false;
    const int32 near = std::max(kinds.header, kinds.bodyEnd - table.GetTallestSpan());
    for (auto it = cells.lower_bound(GridAddress{near, 0});
         it != cells.end() && it->first.row < kinds.bodyEnd; ++it)
        if (it->first.row + it->second.span.rows > kinds.bodyEnd) return true;
    return false;
}

// The end of the row group that starts at `r`: the first row after it that
// no merged cell of the group reaches over.
int32 GroupEndFrom(const ITableModel& table, const RowKinds& kinds, int32 r) {
    const auto& cells = table.Cells();
    int32 end = r + 1;
    for (auto it = cells.lower_bound(GridAddress{r, 0}); it != cells.end() && it->first.row < end;
         ++it)
        end = std::max(end, std::min(it->first.row + it->second.span.rows, kinds.count));
    return std::clamp(end, r + 1, kinds.bodyEnd);
}

// The body rows in row groups, found and set only as the frames take them:
// the rows of a long table's overset part are never set. Rows below
// `setFrom` are set already; a table without body rows is one empty group.
class BodyGroups {
public:
    // Rows set at least at once: setting row group by row group would make a
    // table shown whole cost more than setting it in one go.
    static constexpr int32 kRowsAtOnce = 8;

    BodyGroups(const ITableModel& table, const RowKinds& kinds, TableRows& rows,
               TableRowSetter* setter, int32 first, int32 setFrom, int32 threadHint)
        : table_(table), kinds_(kinds), rows_(rows), setter_(setter), next_(first),
          setFrom_(setFrom), hint_(threadHint) {
        if (next_ >= kinds.bodyEnd && kinds.header == kinds.bodyEnd)
            groups_.push_back({next_, next_, 0});
    }

    // Whether group `i` exists; finds and sets the groups up to it.
    bool Has(size_t i) {
        while (groups_.size() <= i && next_ < kinds_.bodyEnd)
            AddGroup();
        return i < groups_.size();
    }
    // Whether rows follow group `i - 1`, without setting them.
    bool More(size_t i) const { return i < groups_.size() || next_ < kinds_.bodyEnd; }
    const RowGroup& operator[](size_t i) const { return groups_[i]; }
    int32 composed() const { return composed_; }

private:
    // Finds the next groups, some rows' worth, and sets their rows in one go.
    void AddGroup() {
        const int32 start = next_;
        int32 end = start;
        std::vector<std::pair<int32, int32>> found;
        do {
            const int32 groupEnd = setter_ ? GroupEndFrom(table_, kinds_, end) : Eager(end);
            found.emplace_back(end, groupEnd);
            end = groupEnd;
        } while (end < kinds_.bodyEnd && end - start < kRowsAtOnce);
        if (setter_ && end > setFrom_) {
            const int32 from = std::max(start, setFrom_);
            composed_ += setter_->SetRows({{from, end, from == setFrom_ ? hint_ : -1}});
        }
        for (const auto& [s, e] : found)
            groups_.push_back({s, e, SumHeights(rows_, s, e)});
        next_ = end;
    }
    // With every row set already, the group ends where the table's merges say.
    int32 Eager(int32 start) {
        if (eagerEnds_.empty()) eagerEnds_ = RowGroupEnds(table_, start);
        return std::clamp(eagerEnds_[static_cast<size_t>(start)], start + 1, kinds_.bodyEnd);
    }

    const ITableModel& table_;
    const RowKinds& kinds_;
    TableRows& rows_;
    TableRowSetter* setter_;
    std::vector<RowGroup> groups_;
    std::vector<int32> eagerEnds_;
    int32 next_ = 0;
    int32 setFrom_ = 0;
    int32 hint_ = -1;
    int32 composed_ = 0;
};

} // namespace

std::optional<TableResume> FindTableResume(const ITextModel& model, const ComposedLines& lines,
                                           int32 first, int32 lastNew, size_t* partLine) {
    const int32 t = model.FindThread(first);
    if (t <= 0 || model.FindThread(std::max(first, lastNew - 1)) != t) return std::nullopt;
    const TextThread thread = model.GetThread(t);
    if (thread.kind != TextThread::kCell) return std::nullopt;
    IDataBase* db = ::GetDataBase(&model);
    InterfacePtr<ITableModel> table(db, thread.owner, IID_ITABLEMODEL);
    InterfacePtr<ITableAnchor> anchorOf(db, thread.owner, IID_ITABLEANCHOR);
    if (!table || !anchorOf) return std::nullopt;
    const int32 anchor = anchorOf->GetAnchorTextIndex();
    const RowKinds kinds(*table);
    const int32 row = thread.cell.row;
    if (anchor < 0 || !kinds.IsBody(row)) return std::nullopt;

    auto it = std::lower_bound(lines.begin(), lines.end(), anchor,
                               [](const ComposedLine& l, int32 i) { return l.start < i; });
    if (it == lines.end() || !it->isTable || it->start != anchor || it->tablePart != 0)
        return std::nullopt;
    // The parts follow one another; the row is in the last part that starts at or above it.
    auto part = it;
    for (auto p = it;
         p != lines.end() && p->isTable && p->tablePart == p - it && p->start <= anchor + 1; ++p) {
        const int32 firstBody = FirstBodyRow(*p, kinds);
        if (firstBody < 0 || firstBody > row) break;
        part = p;
    }
    if (FirstBodyRow(*part, kinds) == row && part != it) --part;
    if (!ShowsGrid(*part, kinds)) return std::nullopt;
    *partLine = static_cast<size_t>(part - lines.begin());
    TableResume resume;
    resume.anchor = anchor;
    resume.fromRow = row;
    resume.thread = t;
    return resume;
}

int32 FlowTable(LineBreaker& breaker, AttrCursor& attrs, const ITableModel& table,
                const std::vector<FrameInfo>& frames, PassPosition& at, PartSink& sink,
                TableResume* resume) {
    const ITextModel& model = breaker.Model();
    const int32 anchor = resume ? resume->anchor : at.pos;
    const ComposedLine anchorLine = AnchorLine(model, attrs, anchor);
    const RowKinds kinds(table);

    TableRows rows;
    int32 next = kinds.header;
    int32 partIndex = 0;
    int32 fi = at.slot;
    PMReal advance = at.advance;
    int32 setFrom = kinds.header;
    if (resume) {
        setFrom = resume->fromRow;
        next = std::max(FirstBodyRow(resume->part, kinds), kinds.header);
        partIndex = resume->part.tablePart;
        fi = SlotOf(frames, resume->part);
        const PMRect& fb = frames[static_cast<size_t>(fi)].bounds;
        advance = resume->part.bounds.Top() - fb.Top();
    }
    // The header and footer rows are set first, as every part shows them;
    // the body rows as the frames take them.
    std::optional<TableRowSetter> setter;
    int32 composed = 0;
    if (MergedAcrossKinds(table, kinds)) {
        rows = resume ? ComposeTableRows(breaker, table, resume->fromRow, false, resume->thread)
                      : ComposeTableRows(breaker, table, 0);
        composed = resume ? ComposedUnits(rows, resume->fromRow, 0) : ComposedUnits(rows, 0, 0);
    } else {
        setter.emplace(breaker, table, rows);
        if (!resume) composed += setter->SetRows({{0, kinds.header}});
        composed += setter->SetRows({{kinds.bodyEnd, kinds.count}});
    }
    if (resume) KeepRowsOfPart(resume->part, kinds, resume->fromRow, rows);
    BodyGroups groups(table, kinds, rows, setter ? &*setter : nullptr, next, setFrom,
                      resume ? resume->thread : -1);
    const PMReal headerHeight = SumHeights(rows, 0, kinds.header);
    const PMReal footerHeight = SumHeights(rows, kinds.bodyEnd, kinds.count);
    PartBuilder builder(anchorLine, rows, kinds, attrs);

    const auto frameCount = static_cast<int32>(frames.size());
    size_t g = 0;
    // With a resume, the parts before the one laid again are laid already.
    bool laidAny = resume && resume->part.tablePart > 0;
    while (fi < frameCount && groups.Has(g)) {
        const FrameInfo& frame = frames[static_cast<size_t>(fi)];
        const PMReal room = frame.bounds.Height() - advance + kFitSlack;
        // As many groups as the frame holds, with the header and footer rows.
        size_t end = g;
        PMReal body = 0;
        while (groups.Has(end) && headerHeight + body + groups[end].height + footerHeight <= room) {
            body += groups[end].height;
            ++end;
        }
        // Fewer when the frame's notes need the room.
        ComposedLine part;
        for (; end > g; --end) {
            part = builder.Build(partIndex, groups[g].start, groups[end - 1].end, groups.More(end),
                                 frame, advance);
            if (sink.Fits(part, fi, advance)) break;
            builder.GiveBack(part);
        }
        if (end == g) { // not one group fits: on to the next frame
            ++fi;
            advance = 0;
            continue;
        }
        advance += LineThickness(part);
        sink.Accept(std::move(part));
        laidAny = true;
        g = end;
        ++partIndex;
        if (groups.More(g)) {
            ++fi;
            advance = 0;
        }
    }
    composed += groups.composed();
    if (groups.More(g)) {
        at.pos = laidAny ? anchor + 1 : anchor;
        at.slot = frameCount;
        at.advance = 0;
        return composed;
    }
    at.pos = anchorLine.End();
    at.slot = fi;
    at.advance = advance;
    return composed;
}

} // namespace qhost::compose
