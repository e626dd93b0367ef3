/*
 * Edits the stories, text frames, tables, footnotes and clippings of a document, mostly as lambdas
 * that Run or RunTextEdit process as commands. A table lives in three places that must agree: its
 * anchor character in the story, its entry in the table list at the anchor's ordinal, and one
 * thread per cell in address order. Operations that change the grid build a new cell map and a map
 * of retained cells, and ApplyGrid brings the threads in line with them. An anchor character goes
 * into the text before its threads, because their position is looked up from it. Pasting keeps the
 * same order and checks the whole clipping first.
 */
#include "host/text/TextOps.h"

#include "host/command/CmdUtils.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/text/AnchoredItems.h"
#include "host/text/IAttributeStrand.h"
#include "host/text/IComposedLineStrand.h"
#include "host/text/ITableModel.h"
#include "host/text/ITextFrameColumn.h"
#include "host/text/ITextModelCmds.h"
#include "host/text/StoryInterfaces.h"
#include "host/text/TextInternal.h"

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

namespace qhost::text {

namespace {

[[nodiscard]] ErrorCode Run(const char* name, ClassID message, const UIDRef& item,
                            std::function<ErrorCode()> f) {
    FunctionCommand cmd(PMString(name, PMString::kDontTranslateDuringCall), message, std::move(f));
    // The item list stays empty for an invalid reference; callers pass one when the object is only
    // being made or is about to go.
    if (item.IsValid()) cmd.SetItemList(UIDList(item));
    return CmdUtils::ProcessCommand(&cmd);
}

// An edit of a story's text that its observers hear with the range it touched,
// as they hear the text model's own commands (vertical ruby lays out that range).
[[nodiscard]] ErrorCode RunTextEdit(const char* name, const UIDRef& story, const TextRange& touched,
                                    std::function<ErrorCode()> f) {
    // The touched range is fixed before the edit runs, so callers work it out from their
    // arguments, such as [at, at + 1) for a single marker.
    TextModelCommand cmd(PMString(name, PMString::kDontTranslateDuringCall), kTextChangedMessage,
                         touched, std::move(f));
    cmd.SetItemList(UIDList(story));
    return CmdUtils::ProcessCommand(&cmd);
}

// The result is empty when the story lacks the strand, so callers test it before use.
InterfacePtr<IAttributeStrand> Strand(const ITextModel& model, ClassID cls) {
    return InterfacePtr<IAttributeStrand>(
        static_cast<IAttributeStrand*>(model.QueryStrand(cls, IID_IATTRIBUTESTRAND)));
}

// What a table edit needs to reach both grid and text. The anchor is a plain text index, so it
// holds only until text before it changes.
struct TableParts {
    InterfacePtr<ITableModel> table;
    TextModelImpl* model = nullptr;
    int32 anchor = -1;
};

TableParts Parts(const UIDRef& ref) {
    TableParts p;
    p.table = InterfacePtr<ITableModel>(ref, IID_ITABLEMODEL);
    if (!p.table) return p;
    p.model = GetTextModelImpl(ref.GetDataBase(), p.table->GetStoryUID());
    InterfacePtr<ITableAnchor> anchor(ref, IID_ITABLEANCHOR);
    p.anchor = anchor ? anchor->GetAnchorTextIndex() : -1;
    // Clearing the model when there is no anchor lets callers test `model` alone: if it is set,
    // the table and the anchor are good too.
    if (p.anchor < 0) p.model = nullptr;
    return p;
}

// Gives the table a new grid. `retained` maps each new anchor address that
// keeps an old cell's text to that old address; old cells not retained lose
// their threads, new cells get empty ones. Threads stay in row-major order.
[[nodiscard]] ErrorCode ApplyGrid(TableParts& p, K2Vector<PMReal> rows, K2Vector<PMReal> cols,
                                  std::map<GridAddress, CellData> cells,
                                  const std::map<GridAddress, GridAddress>& retained) {
    // Needs Parts to have found the model. The threads are brought in line first and the table's
    // grid is replaced last, so that until then old addresses still name the old cells.
    TextModelImpl& m = *p.model;
    const UID table = ::GetUID(p.table.get());
    std::set<GridAddress> keptOld;
    for (const auto& [now, before] : retained)
        keptOld.insert(before);
    // Runs backwards because deleting a thread shifts the ones after it. It stops before 0, which
    // is the story's own text.
    for (int32 t = m.GetThreadCount() - 1; t > 0; --t) {
        const TextThread thread = m.GetThread(t);
        if (thread.kind == TextThread::kCell && thread.owner == table &&
            !keptOld.count(thread.cell))
            m.RawDeleteThread(t);
    }
    // All positions are looked up before any label changes. After a row is inserted at 0, old cell
    // (0,0) becomes (1,0) while the old (1,0) still bears that label, so a lookup between two
    // changes could find the wrong thread.
    std::vector<std::pair<int32, GridAddress>> relabel;
    for (const auto& [now, before] : retained)
        relabel.emplace_back(m.FindCellThread(table, before), now);
    for (const auto& [position, now] : relabel)
        if (position > 0) m.RawSetThreadCell(position, now);
    // Walks the new cells and the table's threads in step and fills each gap with an empty thread.
    // If the threads are (0,0), (1,0) and the cells (0,0), (0,1), (1,0), the second step meets
    // (1,0) where (0,1) belongs and inserts a thread before it.
    int32 position = m.ThreadPositionForAnchor(p.anchor);
    for (const auto& [anchor, cell] : cells) {
        const TextThread t = m.GetThread(position);
        if (!(position < m.GetThreadCount() && t.kind == TextThread::kCell && t.owner == table &&
              t.cell == anchor))
            m.RawInsertThread(position, TextThread{TextThread::kCell, table, anchor, 0, 0},
                              WideString(std::u16string(1, u'\r')));
        ++position;
    }
    p.table->SetGrid(std::move(rows), std::move(cols), std::move(cells));
    // In the text around it the table is a single unit, so damage to the anchor stands for the
    // whole table.
    m.Damage(p.anchor, p.anchor + 1);
    return kSuccess;
}

// The end is exclusive: a cell at (1,1) with a span of 2 by 2 covers rows 1 and 2 and columns 1
// and 2, but not (3,1).
bool Covers(const GridAddress& anchor, const CellData& c, const GridAddress& a) {
    return a.row >= anchor.row && a.row < anchor.row + c.span.rows && a.col >= anchor.col &&
           a.col < anchor.col + c.span.cols;
}

// Inserting or deleting whole rows (or columns, `rowsAxis` false) of a grid.
[[nodiscard]] ErrorCode ChangeLines(const UIDRef& ref, bool rowsAxis, int32 at, int32 count,
                                    PMReal size, bool insert) {
    // Serves both axes and both directions. It works out the new line sizes, moves or resizes each
    // cell, fills new lines with cells, and leaves the threads to ApplyGrid.
    return Run(insert ? "Insert Rows" : "Delete Rows", kTableChangedMessage, ref, [=]() {
        TableParts p = Parts(ref);
        if (!p.model) return kFailure;
        const int32 total = rowsAxis ? p.table->GetTotalRows() : p.table->GetTotalCols();
        // An insertion may stand at the total, which appends. A deletion has to leave at least one
        // line, so removing 3 of 3 is refused. The size counts only for insertions.
        if (count < 1 || at < 0 || (insert ? at > total : at + count > total) ||
            (!insert && count >= total) || (insert && size <= 0))
            return kInvalidParameterError;
        K2Vector<PMReal> rows, cols;
        for (int32 r = 0; r < p.table->GetTotalRows(); ++r)
            rows.push_back(p.table->GetRowHeight(r));
        for (int32 c = 0; c < p.table->GetTotalCols(); ++c)
            cols.push_back(p.table->GetColWidth(c));
        // Both vectors are copies, and this names the one that changes, so the table keeps its old
        // sizes until ApplyGrid.
        K2Vector<PMReal>& line = rowsAxis ? rows : cols;
        if (insert)
            line.insert(line.begin() + at, static_cast<size_t>(count), size);
        else
            line.erase(line.begin() + at, line.begin() + at + count);
        if (rowsAxis && !insert) {
            // Header and footer rows may not be deleted away below one body row.
            const int32 header = p.table->GetHeaderRowCount();
            const int32 footer = p.table->GetFooterRowCount();
            // Counts the deleted rows that lie in the header. With 6 rows, 2 of them header, and 2
            // rows deleted at 1, this is min(3, 2) - 1 = 1.
            const int32 lostHeader = std::max(0, std::min(at + count, header) - at);
            const int32 footStart = total - footer;
            // The same for the footer: with 6 rows and 1 footer row the footer starts at 5, so
            // deleting 2 rows at 4 loses 6 - 5 = 1.
            const int32 lostFooter = std::max(0, at + count - std::max(at, footStart));
            // The row vector has already been shortened here. With 3 rows, 1 header and 1 footer,
            // deleting the middle one leaves 2 >= 2 and is refused.
            if (header - lostHeader + footer - lostFooter >= static_cast<int32>(rows.size()))
                return kInvalidParameterError; // no body row would be left
            p.table->SetHeaderFooter(header - lostHeader, footer - lostFooter);
        } else if (rowsAxis && insert && at < p.table->GetHeaderRowCount()) {
            // Rows put inside the header become header rows. An insertion exactly at the header's
            // end does not reach this branch and adds rows behind it.
            p.table->SetHeaderFooter(p.table->GetHeaderRowCount() + count,
                                     p.table->GetFooterRowCount());
        }
        std::map<GridAddress, CellData> cells;
        // Maps new addresses to old ones; a cell left out of it loses its thread in ApplyGrid.
        std::map<GridAddress, GridAddress> retained;
        // Returns a reference into the address, so one piece of code can move a cell along either
        // axis.
        auto axis = [rowsAxis](GridAddress& a) -> int32& { return rowsAxis ? a.row : a.col; };
        for (const auto& [anchor, cell] : p.table->Cells()) {
            GridAddress a = anchor;
            CellData c = cell;
            int32& pos = axis(a);
            int32& span = rowsAxis ? c.span.rows : c.span.cols;
            // With 2 lines inserted at 3, a cell at 3 moves to 5. A cell at 2 with span 2 reaches
            // past 3 and grows to span 4, while one at 2 with span 1 stays as it is.
            if (insert) {
                if (pos >= at)
                    pos += count;
                else if (pos + span > at)
                    span += count; // a merged cell across the insertion grows
            } else {
                // Measures how much of the cell lies in the deleted lines. With 2 lines deleted at
                // 3, a cell at 2 with span 3 loses 2 and keeps span 1.
                const int32 lo = std::max(pos, at), hi = std::min(pos + span, at + count);
                const int32 lost = std::max(0, hi - lo);
                if (lost == span) continue; // the cell goes with its lines
                span -= lost;
                // A cell whose first line is deleted moves to the deletion point and keeps its
                // text. In the same example, a cell at 4 with span 3 loses 1 and lands at max(3, 4
                // - 2) = 3, and a cell at 6 moves to 4.
                if (pos >= at) pos = std::max(at, pos - count);
            }
            cells[a] = c;
            retained[a] = anchor;
        }
        if (insert) {
            // Fill the new lines with single cells where no merged cell covers them.
            const int32 other =
                rowsAxis ? static_cast<int32>(cols.size()) : static_cast<int32>(rows.size());
            // Runs after the old cells have been moved and grown, so a merged cell across the
            // insertion already covers its share of the new lines. The added cells are not in
            // `retained`, so ApplyGrid gives them empty threads.
            for (int32 i = at; i < at + count; ++i)
                for (int32 o = 0; o < other; ++o) {
                    GridAddress a = rowsAxis ? GridAddress{i, o} : GridAddress{o, i};
                    bool covered = false;
                    for (const auto& [anchor, c] : cells)
                        if (Covers(anchor, c, a)) covered = true;
                    if (!covered) cells[a] = CellData{};
                }
        }
        return ApplyGrid(p, std::move(rows), std::move(cols), std::move(cells), retained);
    });
}

} // namespace

UID NewStory(IDataBase* db, int32 orientation) {
    if (!db) return kInvalidUID;
    UID story;
    // The UID leaves the lambda through the captured variable, and the caller gets it only if the
    // command succeeded.
    const ErrorCode e = Run("New Story", kTextChangedMessage, {}, [&]() {
        story = db->NewUID(kTextStoryBoss);
        TextModelImpl* m = GetTextModelImpl(db, story);
        if (!m) return kFailure;
        m->InitEmpty();
        // The ruby strand is not among these; PasteRuns creates one when pasted text has ruby.
        for (ClassID cls : {kCharAttrStrandBoss, kParaAttrStrandBoss, kComposedLineStrandBoss})
            if (ErrorCode e = CreateStrandRaw(*m, cls); e != kSuccess) return e;
        // Orientation 0 is not written, so the story keeps the value it was made with.
        if (orientation != 0)
            if (InterfacePtr<IStoryOrientation> o(db, story, IID_ISTORYORIENTATION); o)
                o->SetOrientation(orientation);
        InterfacePtr<IStoryList> list(db, db->GetRootUID(), IID_ISTORYLIST);
        if (list) list->AddStory(story);
        return kSuccess;
    });
    return e == kSuccess ? story : kInvalidUID;
}

ErrorCode DeleteStory(const UIDRef& story) {
    // Takes the story apart from the outside in. The story object goes last, because its tables,
    // frames and strands are all found through it.
    return Run("Delete Story", kTextChangedMessage, {}, [story]() {
        IDataBase* db = story.GetDataBase();
        TextModelImpl* m = GetTextModelImpl(db, story.GetUID());
        if (!m) return kInvalidParameterError;
        // The story's anchored items go with it.
        std::vector<UID> wrappers;
        // The range runs over the total length, so items anchored in cells and notes are listed
        // along with those in the main text.
        for (const AnchoredRecord& r : ListAnchoredItems(m, TextRange(0, m->TotalLength())))
            wrappers.push_back(r.inlineItem);
        if (ErrorCode e = DeleteWrappers(db, wrappers); e != kSuccess) return e;
        InterfacePtr<ITableList> tables(story, IID_ITABLELIST);
        // The story's tables and strands are in its database: deleting them cannot fail.
        for (int32 i = 0; tables && i < tables->GetModelCount(); ++i)
            std::ignore = db->DeleteUID(tables->GetNthModelUID(i));
        // The frame objects outlive the story and only lose their link to it.
        InterfacePtr<IFrameList> frames(story, IID_IFRAMELIST);
        for (int32 i = 0; frames && i < frames->GetFrameCount(); ++i)
            if (InterfacePtr<ITextFrameColumn> f(db, frames->GetFrameUID(i), IID_ITEXTFRAMECOLUMN);
                f)
                f->SetStoryUID(kInvalidUID);
        for (ClassID cls :
             {kCharAttrStrandBoss, kParaAttrStrandBoss, kRubyStrandBoss, kComposedLineStrandBoss})
            if (UID s = m->GetStrandUID(cls); s.IsValid()) std::ignore = db->DeleteUID(s);
        InterfacePtr<IStoryList> list(db, db->GetRootUID(), IID_ISTORYLIST);
        if (list) list->RemoveStory(story.GetUID());
        return db->DeleteUID(story.GetUID());
    });
}

ErrorCode SetStoryOrientation(const UIDRef& story, int32 orientation) {
    return Run("Story Orientation", kTextAttrChangedMessage, story, [=]() {
        InterfacePtr<IStoryOrientation> o(story, IID_ISTORYORIENTATION);
        if (!o) return kFailure;
        o->SetOrientation(orientation);
        return kSuccess;
    });
}

UID NewTextFrameObject(IDataBase* db, UID pageItem, const PMRect& fallback) {
    if (!db) return kInvalidUID;
    UID frame;
    // The new frame object names its page item but no story, and it is in no frame list until
    // ThreadFrame puts it there.
    const ErrorCode e = Run("New Text Frame", kStoryFramesChangedMessage, {}, [&]() {
        frame = db->NewUID(kTextFrameColumnBoss);
        InterfacePtr<ITextFrameColumn> column(db, frame, IID_ITEXTFRAMECOLUMN);
        if (!column) return kFailure;
        column->SetPageItemUID(pageItem);
        column->SetFallbackBounds(fallback);
        return kSuccess;
    });
    return e == kSuccess ? frame : kInvalidUID;
}

ErrorCode UnthreadFrame(const UIDRef& frameObject) {
    return Run("Unthread Frame", kStoryFramesChangedMessage, frameObject, [=]() {
        InterfacePtr<ITextFrameColumn> column(frameObject, IID_ITEXTFRAMECOLUMN);
        if (!column) return kInvalidParameterError;
        InterfacePtr<IFrameList> old(frameObject.GetDataBase(), column->GetStoryUID(),
                                     IID_IFRAMELIST);
        // The list is found through the story UID, so the frame leaves it before that UID is
        // cleared. Without a frame list, only the UID is cleared.
        if (old) old->RemoveFrame(frameObject.GetUID());
        column->SetStoryUID(kInvalidUID);
        return kSuccess;
    });
}

ErrorCode ThreadFrame(const UIDRef& story, UID frameObject, int32 at) {
    return Run("Thread Frame", kStoryFramesChangedMessage, story, [=]() {
        IDataBase* db = story.GetDataBase();
        InterfacePtr<IFrameList> frames(story, IID_IFRAMELIST);
        InterfacePtr<ITextFrameColumn> column(db, frameObject, IID_ITEXTFRAMECOLUMN);
        if (!frames || !column) return kInvalidParameterError;
        // Leaving the old list first keeps the frame from standing in two lists. When old and new
        // story are the same, this moves the frame, and `at` counts in the list without it.
        if (InterfacePtr<IFrameList> old(db, column->GetStoryUID(), IID_IFRAMELIST); old)
            old->RemoveFrame(frameObject);
        frames->InsertFrame(frameObject, at);
        column->SetStoryUID(story.GetUID());
        return kSuccess;
    });
}

UID AttachTextFrame(const UIDRef& pageItem, const UIDRef& story, int32 at) {
    UID frame;
    // Ties the objects together in both directions: the frame object names page item and story,
    // the page item's data names the frame object, and the story's list holds it.
    const ErrorCode e = Run("Attach Text Frame", kStoryFramesChangedMessage, story, [&]() {
        IDataBase* db = pageItem.GetDataBase();
        InterfacePtr<IGraphicFrameData> data(pageItem, IID_IGRAPHICFRAMEDATA);
        InterfacePtr<IFrameList> frames(story, IID_IFRAMELIST);
        // A UID means something only within its own database, so page item and story must share
        // one. This is checked before the frame object is made.
        if (!data || !frames || db != story.GetDataBase()) return kInvalidParameterError;
        frame = db->NewUID(kTextFrameColumnBoss);
        InterfacePtr<ITextFrameColumn> column(db, frame, IID_ITEXTFRAMECOLUMN);
        if (!column) return kFailure;
        column->SetPageItemUID(pageItem.GetUID());
        column->SetStoryUID(story.GetUID());
        data->SetTextContentUID(frame);
        frames->InsertFrame(frame, at);
        return kSuccess;
    });
    return e == kSuccess ? frame : kInvalidUID;
}

UID InsertTable(const UIDRef& story, int32 at, int32 rows, int32 cols, PMReal rowHeight,
                PMReal colWidth, int32 headerRows, int32 footerRows, ErrorCode* error) {
    UID table;
    const ErrorCode e = Run("Insert Table", kTableChangedMessage, story, [&]() {
        IDataBase* db = story.GetDataBase();
        TextModelImpl* m = GetTextModelImpl(db, story.GetUID());
        InterfacePtr<ITableList> list(story, IID_ITABLELIST);
        if (!m || !list) return kFailure;
        // The anchor may stand only in the story's own thread, before an existing unit. Header and
        // footer together must leave a body row, so 2 rows with 1 of each are refused.
        if (at < 0 || at >= m->GetPrimaryStoryThreadSpan() || rows < 1 || cols < 1 ||
            headerRows < 0 || footerRows < 0 || headerRows + footerRows >= rows || rowHeight <= 0 ||
            colWidth <= 0)
            return kInvalidParameterError;
        table = db->NewUID(kTableModelBoss);
        InterfacePtr<ITableModel> model(db, table, IID_ITABLEMODEL);
        if (!model) return kFailure;
        model->SetStoryUID(story.GetUID());
        std::map<GridAddress, CellData> cells;
        // Each grid position gets a cell of its own: 2 rows by 3 columns make six cells, and six
        // threads below.
        for (int32 r = 0; r < rows; ++r)
            for (int32 c = 0; c < cols; ++c)
                cells[{r, c}] = CellData{};
        model->SetGrid(K2Vector<PMReal>(static_cast<size_t>(rows), rowHeight),
                       K2Vector<PMReal>(static_cast<size_t>(cols), colWidth), cells);
        model->SetHeaderFooter(headerRows, footerRows);
        // The ordinal is taken before the anchor goes in, and the new table takes that place in
        // the list. Tables anchored further on move back by one, as their anchors do.
        list->Insert(table, m->TableOrdinal(at));
        m->RawInsert(at, WideString(std::u16string(1, char16_t(kTextChar_Table))), nullptr);
        // The position can be asked for only now that the anchor is in the text. The threads then
        // follow in the order of the cell map, each with just its paragraph end.
        int32 position = m->ThreadPositionForAnchor(at);
        for (const auto& [address, cell] : cells)
            m->RawInsertThread(position++, TextThread{TextThread::kCell, table, address, 0, 0},
                               WideString(std::u16string(1, u'\r')));
        return kSuccess;
    });
    if (error) *error = e;
    return e == kSuccess ? table : kInvalidUID;
}

ErrorCode DeleteTable(const UIDRef& table) {
    // Deletes the one anchor unit through the text model's own Delete, so there is no Run around
    // it here.
    TableParts p = Parts(table);
    if (!p.model) return kInvalidParameterError;
    return p.model->Delete(p.anchor, 1);
}

ErrorCode InsertRows(const UIDRef& table, int32 at, int32 count, PMReal height) {
    return ChangeLines(table, true, at, count, height, true);
}
ErrorCode DeleteRows(const UIDRef& table, int32 at, int32 count) {
    // The size of 0 is not looked at, since ChangeLines tests it only when inserting.
    return ChangeLines(table, true, at, count, 0, false);
}
ErrorCode InsertColumns(const UIDRef& table, int32 at, int32 count, PMReal width) {
    return ChangeLines(table, false, at, count, width, true);
}
ErrorCode DeleteColumns(const UIDRef& table, int32 at, int32 count) {
    return ChangeLines(table, false, at, count, 0, false);
}

ErrorCode MergeCells(const UIDRef& ref, const GridArea& area) {
    // Joins the text of all cells in the area into the top left one, then gives that cell the
    // area's span.
    return Run("Merge Cells", kTableChangedMessage, ref, [=]() {
        TableParts p = Parts(ref);
        if (!p.model) return kFailure;
        if (area.IsEmpty() || area.top < 0 || area.left < 0 ||
            area.bottom > p.table->GetTotalRows() || area.right > p.table->GetTotalCols())
            return kInvalidParameterError;
        // Every cell the area touches must lie inside it.
        std::vector<GridAddress> inside;
        for (const auto& [anchor, c] : p.table->Cells()) {
            const GridArea cellArea{anchor.row, anchor.col, anchor.row + c.span.rows,
                                    anchor.col + c.span.cols};
            // Ends are exclusive, so cells that only share an edge do not touch: a cell in row 0
            // ends at 1 and does not meet an area starting at 1.
            const bool touches = cellArea.top < area.bottom && area.top < cellArea.bottom &&
                                 cellArea.left < area.right && area.left < cellArea.right;
            if (!touches) continue;
            // A cell that sticks out of the area stops the merge here, before any text has moved.
            if (cellArea.top < area.top || cellArea.left < area.left ||
                cellArea.bottom > area.bottom || cellArea.right > area.right)
                return kInvalidParameterError;
            inside.push_back(anchor);
        }
        // A cell covering this corner has to lie inside the area, so it must start at the corner.
        // That is why the target can be looked up below as an anchor.
        const GridAddress target{area.top, area.left};
        const UID table = ref.GetUID();
        TextModelImpl& m = *p.model;
        for (const GridAddress& a : inside) {
            if (a == target) continue;
            // Threads are looked up afresh on each pass, because the insertion of the pass before
            // has changed starts and spans.
            const int32 from = m.FindCellThread(table, a);
            const TextThread src = m.GetThread(from);
            // A span of 1 is just the paragraph end, so an empty cell adds nothing, not even a
            // blank paragraph.
            if (src.span < 2) continue;
            const WideString text = m.CopyText(src.start, src.span - 1);
            const TextThread dst = m.GetThread(m.FindCellThread(table, target));
            // The text goes in before the target's final return, led by a return of its own.
            // Target "A\r" and source "B\r" give "A\rB\r". An empty target drops the leading
            // return, so that "\r" becomes "B\r".
            WideString joined(std::u16string(1, u'\r'));
            joined.Append(text);
            if (dst.span < 2) joined.Remove(0, 1);
            m.RawInsert(dst.start + dst.span - 1, joined, nullptr);
        }
        std::map<GridAddress, CellData> cells;
        std::map<GridAddress, GridAddress> retained;
        // Cells inside the area are left out of both maps, so ApplyGrid deletes their threads,
        // whose text has been copied by now.
        for (const auto& [anchor, c] : p.table->Cells())
            if (std::find(inside.begin(), inside.end(), anchor) == inside.end()) {
                cells[anchor] = c;
                retained[anchor] = anchor;
            }
        // Starts from the target's own data, so that its style is kept and only the span changes.
        CellData merged = *p.table->GetCell(target);
        merged.span = {area.bottom - area.top, area.right - area.left};
        cells[target] = merged;
        retained[target] = target;
        K2Vector<PMReal> rows, cols;
        for (int32 r = 0; r < p.table->GetTotalRows(); ++r)
            rows.push_back(p.table->GetRowHeight(r));
        for (int32 c = 0; c < p.table->GetTotalCols(); ++c)
            cols.push_back(p.table->GetColWidth(c));
        return ApplyGrid(p, rows, cols, cells, retained);
    });
}

ErrorCode UnmergeCell(const UIDRef& ref, GridAddress anchor) {
    // Splits a merged cell into single ones. The anchor keeps the whole text and the other
    // positions start empty.
    return Run("Unmerge Cell", kTableChangedMessage, ref, [=]() {
        TableParts p = Parts(ref);
        if (!p.model) return kFailure;
        const CellData* cell = p.table->GetCell(anchor);
        if (!cell) return kInvalidParameterError;
        // This is a copy, so `cell`, which belongs to the table, can still be read while the map
        // is changed.
        std::map<GridAddress, CellData> cells = p.table->Cells();
        // Filled before the single cells are added, so only cells that already have a thread count
        // as retained.
        std::map<GridAddress, GridAddress> retained;
        for (const auto& [a, c] : cells)
            retained[a] = a;
        const GridSpan span = cell->span;
        // The loop also passes the anchor itself and so replaces its merged span. A 2 by 2 cell at
        // (1,1) becomes (1,1), (1,2), (2,1) and (2,2), each with the merged cell's style.
        for (int32 r = anchor.row; r < anchor.row + span.rows; ++r)
            for (int32 c = anchor.col; c < anchor.col + span.cols; ++c)
                cells[{r, c}] = CellData{{1, 1}, cell->cellStyle};
        K2Vector<PMReal> rows, cols;
        for (int32 r = 0; r < p.table->GetTotalRows(); ++r)
            rows.push_back(p.table->GetRowHeight(r));
        for (int32 c = 0; c < p.table->GetTotalCols(); ++c)
            cols.push_back(p.table->GetColWidth(c));
        return ApplyGrid(p, rows, cols, cells, retained);
    });
}

ErrorCode SetHeaderFooterRows(const UIDRef& ref, int32 header, int32 footer) {
    return Run("Header and Footer Rows", kTableChangedMessage, ref, [=]() {
        InterfacePtr<ITableModel> t(ref, IID_ITABLEMODEL);
        if (!t) return kFailure;
        // A body row must remain: of 4 rows, 1 header and 3 footer rows are refused.
        if (header < 0 || footer < 0 || header + footer >= t->GetTotalRows())
            return kInvalidParameterError;
        t->SetHeaderFooter(header, footer);
        return kSuccess;
    });
}

ErrorCode ResizeRow(const UIDRef& ref, int32 row, PMReal height) {
    return Run("Row Height", kTableChangedMessage, ref, [=]() {
        TableParts p = Parts(ref);
        // The anchor is needed for the damage below, so a table without one fails here.
        if (!p.model) return kFailure;
        if (row < 0 || row >= p.table->GetTotalRows() || height <= 0) return kInvalidParameterError;
        p.table->SetRowHeight(row, height);
        p.model->Damage(p.anchor, p.anchor + 1);
        return kSuccess;
    });
}

ErrorCode ResizeColumn(const UIDRef& ref, int32 col, PMReal width) {
    return Run("Column Width", kTableChangedMessage, ref, [=]() {
        TableParts p = Parts(ref);
        if (!p.model) return kFailure;
        if (col < 0 || col >= p.table->GetTotalCols() || width <= 0) return kInvalidParameterError;
        p.table->SetColWidth(col, width);
        // The width has changed inside the table, but what has to be marked in the story is the
        // anchor unit.
        p.model->Damage(p.anchor, p.anchor + 1);
        return kSuccess;
    });
}

ErrorCode ApplyTableStyle(const UIDRef& ref, UID style) {
    return Run("Apply Table Style", kTableChangedMessage, ref, [=]() {
        InterfacePtr<ITableModel> t(ref, IID_ITABLEMODEL);
        if (!t) return kFailure;
        // An invalid UID is accepted and takes the style away; a valid one must exist in the
        // table's own database.
        if (style.IsValid() && !ref.GetDataBase()->IsValidUID(style)) return kInvalidParameterError;
        t->SetTableStyle(style);
        return kSuccess;
    });
}

ErrorCode ApplyCellStyle(const UIDRef& ref, const GridArea& area, UID style) {
    return Run("Apply Cell Style", kTableChangedMessage, ref, [=]() {
        InterfacePtr<ITableModel> t(ref, IID_ITABLEMODEL);
        if (!t) return kFailure;
        if (area.IsEmpty() || area.top < 0 || area.left < 0 || area.bottom > t->GetTotalRows() ||
            area.right > t->GetTotalCols() ||
            (style.IsValid() && !ref.GetDataBase()->IsValidUID(style)))
            return kInvalidParameterError;
        // A merged cell takes the style only if its anchor lies in the area. A 2 by 2 cell at
        // (0,0) is passed over when the area starts at row 1.
        for (const auto& anchor : t->GetCellAnchors())
            if (area.Contains(anchor)) t->SetCellStyle(anchor, style);
        return kSuccess;
    });
}

ErrorCode InsertFootnote(const UIDRef& story, int32 at, const WideString& text) {
    return RunTextEdit("Insert Footnote", story, TextRange(at, at + 1), [=]() {
        TextModelImpl* m = GetTextModelImpl(story.GetDataBase(), story.GetUID());
        if (!m) return kFailure;
        const bool hasAnchor = std::any_of(text.Units().begin(), text.Units().end(),
                                           [](char16_t u) { return IsAnchorChar(u); });
        // The note's text may hold no anchor character, because such a character would need
        // threads of its own, and none are made for it here.
        if (at < 0 || at >= m->GetPrimaryStoryThreadSpan() || hasAnchor)
            return kInvalidParameterError;
        m->RawInsert(at, WideString(std::u16string(1, char16_t(kTextChar_FootnoteMarker))),
                     nullptr);
        WideString content = text;
        // A thread ends in a paragraph end, so "see" is stored as "see\r" and an empty note as
        // "\r".
        content.Append(WideString(std::u16string(1, u'\r')));
        // The position is asked for after the marker went in, since it is worked out from the
        // anchor at this index.
        m->RawInsertThread(m->ThreadPositionForAnchor(at),
                           TextThread{TextThread::kFootnote, story.GetUID(), {}, 0, 0}, content);
        return kSuccess;
    });
}

namespace {

// One strand's runs over the range, plain values where the strand has none.
void CopyRuns(const ITextModel& model, ClassID cls, const TextRange& range, RunList& into) {
    auto strand = Strand(model, cls);
    // Steps from run to run until the range is covered, so the list ends up exactly as long as the
    // range.
    int32 i = range.start;
    while (i < range.end) {
        const AttributeRun run = strand ? strand->GetRunAt(i) : AttributeRun{};
        // Cuts a run that reaches past the range: from i = 10 with a run ending at 30 and a range
        // ending at 16, 6 units are taken. Without a value the rest of the range becomes one plain
        // run.
        const int32 n = run.value ? std::min(run.End(), range.end) - i : range.end - i;
        const TextAttributes plain;
        into.Insert(into.Length(), n, run.value ? run.value : &plain, 0);
        i += n;
    }
}

void CopyUnits(const ITextModel& model, const TextRange& range, TextClipping& out) {
    out.text = model.CopyText(range.start, range.Length());
    CopyRuns(model, kCharAttrStrandBoss, range, out.chars);
    CopyRuns(model, kParaAttrStrandBoss, range, out.paras);
    CopyRuns(model, kRubyStrandBoss, range, out.ruby);
}

// What the anchor at `anchor` owns: its threads, and a table's grid.
[[nodiscard]] ErrorCode CopyAnchored(const TextModelImpl& m, int32 anchor, int32 offset,
                                     AnchoredClipping& a) {
    const auto groups = m.OwnerGroups();
    // An ordinal below 0 becomes a very large number in this cast, so the single comparison that
    // follows catches it too.
    const auto k = static_cast<size_t>(m.AnchorOrdinal(anchor));
    if (k >= groups.size()) return kFailure; // an anchor without threads: a damaged story
    const int32 first = groups[k];
    // The last group has no successor to mark its end and runs to the last thread.
    const int32 end = k + 1 < groups.size() ? groups[k + 1] : m.GetThreadCount();
    a = AnchoredClipping{};
    a.offset = offset;
    if (m.GetText().UnitAt(anchor) == kTextChar_Table) {
        InterfacePtr<ITableList> tables(&m, IID_ITABLELIST);
        InterfacePtr<ITableModel> table(
            ::GetDataBase(&m),
            tables ? tables->GetNthModelUID(m.TableOrdinal(anchor)) : kInvalidUID, IID_ITABLEMODEL);
        if (!table) return kFailure;
        for (int32 r = 0; r < table->GetTotalRows(); ++r)
            a.rowHeights.push_back(table->GetRowHeight(r));
        for (int32 c = 0; c < table->GetTotalCols(); ++c)
            a.colWidths.push_back(table->GetColWidth(c));
        // The cells are stored without their text. The threads added below follow in the same
        // order, and that order is the only link between the two.
        a.cells = table->Cells();
        a.headerRows = table->GetHeaderRowCount();
        a.footerRows = table->GetFooterRowCount();
        a.tableStyle = table->GetTableStyle();
    }
    for (int32 p = first; p < end; ++p) {
        a.threads.emplace_back();
        CopyUnits(m, m.GetThread(p).Range(), a.threads.back());
    }
    return kSuccess;
}

bool HoldsAnchorUnit(const WideString& text) {
    return std::any_of(text.Units().begin(), text.Units().end(),
                       [](char16_t u) { return IsAnchorChar(u); });
}

bool RunsMatch(const TextClipping& clip) {
    const int32 n = clip.text.Length();
    // Even text without ruby needs a ruby list of full length; CopyRuns provides it as plain runs.
    return clip.chars.Length() == n && clip.paras.Length() == n && clip.ruby.Length() == n;
}

// A thread's text: at least its final paragraph end, and no anchor.
bool ValidThread(const TextClipping& t) {
    // The text of a cell or note may hold no anchors, because PasteThread inserts only text and
    // runs.
    return RunsMatch(t) && t.text.Length() > 0 && t.text.UnitAt(t.text.Length() - 1) == u'\r' &&
           !HoldsAnchorUnit(t.text) && t.anchored.empty();
}

// Every anchor of the text has its entry, in order, and each entry is whole.
bool ValidAnchors(const TextClipping& clip) {
    size_t next = 0;
    for (int32 i = 0; i < clip.text.Length(); ++i) {
        const char16_t u = clip.text.UnitAt(i);
        if (!IsAnchorChar(u)) continue;
        // Without this test, text with more anchors than entries would read past the end of the
        // list.
        if (next >= clip.anchored.size()) return false;
        const AnchoredClipping& a = clip.anchored[next++];
        if (a.offset != i) return false;
        if (!std::all_of(a.threads.begin(), a.threads.end(), ValidThread)) return false;
        if (u == kTextChar_FootnoteMarker) {
            // One thread and no cells is the shape PasteAnchored expects when it takes the front
            // thread of a note.
            if (a.threads.size() != 1 || !a.cells.empty()) return false;
            continue;
        }
        const auto rows = static_cast<int32>(a.rowHeights.size());
        const auto cols = static_cast<int32>(a.colWidths.size());
        // A table needs at least one row, one column and one body row, and exactly one thread per
        // cell.
        if (rows < 1 || cols < 1 || a.headerRows < 0 || a.footerRows < 0 ||
            a.headerRows + a.footerRows >= rows || a.threads.size() != a.cells.size())
            return false;
        for (const auto& [anchor, cell] : a.cells)
            if (anchor.row < 0 || anchor.col < 0 || cell.span.rows < 1 || cell.span.cols < 1 ||
                anchor.row + cell.span.rows > rows || anchor.col + cell.span.cols > cols)
                return false;
    }
    return next == clip.anchored.size();
}

// Each entry stands at an anchored-object character, in text order.
bool ValidInlines(const TextClipping& clip) {
    int32 last = -1;
    for (const InlineClipping& c : clip.inlines) {
        // The order of the tests matters: the text is read only after the offset is known to lie
        // inside it.
        if (c.offset <= last || c.offset >= clip.text.Length() ||
            clip.text.UnitAt(c.offset) != kTextChar_AnchoredObject)
            return false;
        last = c.offset;
    }
    return true;
}

// Every pasted anchored-object character gets a copy of its item, or none: the
// character attributes pasted with it still name the source's wrapper.
[[nodiscard]] ErrorCode PasteInlines(TextModelImpl& m, const UIDRef& story, int32 at,
                                     const TextClipping& clip) {
    auto entry = clip.inlines.begin();
    AttributeBossList none;
    none.ApplyAttribute({kTextAttrAnchoredItemBoss, kInvalidUID});
    for (int32 i = 0; i < clip.text.Length(); ++i) {
        if (clip.text.UnitAt(i) != kTextChar_AnchoredObject) continue;
        const bool held = entry != clip.inlines.end() && entry->offset == i;
        // The copy is made from the entry's own database, which may be another one than the
        // story's. A character without an entry loses the wrapper it was pasted with.
        const ErrorCode e = held ? AnchorCopyOfWrapper(story, at + i, entry->db, entry->wrapper)
                                 : ApplyAttributesRaw(m, at + i, 1, none, kCharAttrStrandBoss);
        if (e != kSuccess) return e;
        if (held) ++entry;
    }
    return kSuccess;
}

// Gives [at, at + clip length) the clipping's attributes; `paragraphsUpTo`
// limits the paragraph runs (a last unfinished paragraph keeps the one it
// joined). Ruby groups get fresh numbers, shared within the clipping.
[[nodiscard]] ErrorCode PasteRuns(TextModelImpl& m, int32 at, const TextClipping& clip,
                                  int32 paragraphsUpTo, std::map<int32, int32>& rubyGroups) {
    auto paste = [&](ClassID cls, const RunList& runs, int32 limit, bool newGroups) {
        auto strand = Strand(m, cls);
        if (!strand) return;
        int32 offset = 0;
        for (int32 r = 0; r < runs.Count() && offset < limit; ++r) {
            TextAttributes v = runs.At(r).value;
            if (newGroups && v.group != 0) {
                // If two runs share source group 7, the first makes a new group and the second
                // finds it in the map. Without this, pasted ruby could join a group already in the
                // story.
                auto [it, fresh] = rubyGroups.emplace(v.group, 0);
                if (fresh) it->second = strand->NewGroup();
                v.group = it->second;
            }
            // The last run is shortened to the limit, so an unfinished paragraph at the end is not
            // touched.
            const int32 len = std::min(runs.At(r).length, limit - offset);
            strand->SetRuns(at + offset, len, v);
            offset += len;
        }
    };
    const int32 n = clip.text.Length();
    paste(kCharAttrStrandBoss, clip.chars, n, false);
    paste(kParaAttrStrandBoss, clip.paras, paragraphsUpTo, false);
    bool anyRuby = false;
    for (int32 r = 0; r < clip.ruby.Count(); ++r)
        anyRuby = anyRuby || !clip.ruby.At(r).value.overrides.IsEmpty();
    if (anyRuby) {
        // The strand has to exist before the ruby runs are written, since `paste` passes over a
        // missing one in silence.
        if (ErrorCode e = CreateStrandRaw(m, kRubyStrandBoss); e != kSuccess) return e;
        paste(kRubyStrandBoss, clip.ruby, n, true);
    }
    m.Damage(at, at + n);
    return kSuccess;
}

[[nodiscard]] ErrorCode PasteThread(TextModelImpl& m, int32 position, const TextThread& kind,
                                    const TextClipping& content,
                                    std::map<int32, int32>& rubyGroups) {
    m.RawInsertThread(position, kind, content.text);
    // The start is read from the model after the insertion, as it depends on the threads before
    // this one.
    const int32 start = m.GetThread(position).start;
    return PasteRuns(m, start, content, content.text.Length(), rubyGroups);
}

// Makes what the anchor at `anchor` owns: a new table with its cells' text,
// or the footnote's text.
[[nodiscard]] ErrorCode PasteAnchored(TextModelImpl& m, int32 anchor, const AnchoredClipping& a,
                                      std::map<int32, int32>& rubyGroups) {
    const UID story = ::GetUID(&m);
    // Advances by one with each cell thread inserted below, which keeps them together behind one
    // another.
    int32 position = m.ThreadPositionForAnchor(anchor);
    if (m.GetText().UnitAt(anchor) == kTextChar_FootnoteMarker)
        return PasteThread(m, position, TextThread{TextThread::kFootnote, story, {}, 0, 0},
                           a.threads.front(), rubyGroups);
    IDataBase* db = ::GetDataBase(&m);
    InterfacePtr<ITableList> list(&m, IID_ITABLELIST);
    if (!list) return kFailure;
    const UID table = db->NewUID(kTableModelBoss);
    InterfacePtr<ITableModel> model(db, table, IID_ITABLEMODEL);
    if (!model) return kFailure;
    model->SetStoryUID(story);
    // Styles the target document lacks (text copied from another one) are not kept.
    std::map<GridAddress, CellData> cells = a.cells;
    // Works on a copy, as the clipping is const and may be pasted again elsewhere.
    for (auto& [address, cell] : cells)
        if (cell.cellStyle.IsValid() && !db->IsValidUID(cell.cellStyle))
            cell.cellStyle = kInvalidUID;
    model->SetGrid(a.rowHeights, a.colWidths, std::move(cells));
    model->SetHeaderFooter(a.headerRows, a.footerRows);
    if (a.tableStyle.IsValid() && db->IsValidUID(a.tableStyle)) model->SetTableStyle(a.tableStyle);
    // The anchor is already in the text here, and its ordinal gives the table its matching place
    // in the list.
    list->Insert(table, m.TableOrdinal(anchor));
    size_t i = 0;
    for (const auto& [address, cell] : a.cells)
        if (ErrorCode e =
                PasteThread(m, position++, TextThread{TextThread::kCell, table, address, 0, 0},
                            a.threads[i++], rubyGroups);
            e != kSuccess)
            return e;
    return kSuccess;
}

} // namespace

ErrorCode CopyText(const ITextModel* model, const TextRange& range, TextClipping& out) {
    if (!model || range.start < 0 || range.end > model->TotalLength() || range.IsEmpty())
        return kInvalidParameterError;
    // A range across threads would copy a cell's or note's text both as text
    // and with its anchor.
    if (model->FindThread(range.start) != model->FindThread(range.end - 1))
        return kInvalidParameterError;
    out = TextClipping{};
    CopyUnits(*model, range, out);
    const auto* impl = dynamic_cast<const TextModelImpl*>(model);
    if (!impl) return HoldsAnchorUnit(out.text) ? kFailure : kSuccess;
    for (int32 i = 0; i < out.text.Length(); ++i) {
        const char16_t u = out.text.UnitAt(i);
        if (IsAnchorChar(u)) {
            out.anchored.emplace_back();
            // Passes both positions: the story index to read from and the clipping offset to
            // store. If it fails, `out` is left partly filled.
            if (ErrorCode e = CopyAnchored(*impl, range.start + i, i, out.anchored.back());
                e != kSuccess)
                return e;
        } else if (u == kTextChar_AnchoredObject) {
            if (const UID wrapper = AnchoredInlineAt(model, range.start + i); wrapper.IsValid())
                out.inlines.push_back({i, ::GetDataBase(model), wrapper});
        }
    }
    return kSuccess;
}

ErrorCode PasteText(ITextModel* model, int32 at, const TextClipping& clip) {
    if (!model) return kFailure;
    const UIDRef story = ::GetUIDRef(model);
    // Worked out before any check on `at`, which the command makes before it changes text.
    const TextRange touched(at, at + clip.text.Length());
    return RunTextEdit("Paste", story, touched, [story, at, &clip]() {
        TextModelImpl* m = GetTextModelImpl(story.GetDataBase(), story.GetUID());
        if (!m) return kFailure;
        const int32 n = clip.text.Length();
        const bool anchors = HoldsAnchorUnit(clip.text) || !clip.inlines.empty();
        // All tests of the clipping stand ahead of the first insertion, so a bad one is refused
        // with the story unchanged.
        if (at < 0 || at >= m->TotalLength() || !RunsMatch(clip) || !ValidAnchors(clip) ||
            !ValidInlines(clip) || (anchors && at >= m->GetPrimaryStoryThreadSpan()))
            return kInvalidParameterError;
        if (n == 0) return kSuccess;
        m->RawInsert(at, clip.text, nullptr);
        // The limit is one past the last return: a return at 4 gives the first 5 units the
        // clipping's paragraph attributes.
        const auto lastReturn = clip.text.Units().rfind(u'\r');
        std::map<int32, int32> rubyGroups;
        if (ErrorCode e = PasteRuns(
                *m, at, clip,
                lastReturn == std::u16string::npos ? 0 : static_cast<int32>(lastReturn) + 1,
                rubyGroups);
            e != kSuccess)
            return e;
        // Goes through the anchors in text order, with the text and all its markers already in
        // place.
        for (const AnchoredClipping& a : clip.anchored)
            if (ErrorCode e = PasteAnchored(*m, at + a.offset, a, rubyGroups); e != kSuccess)
                return e;
        return PasteInlines(*m, story, at, clip);
    });
}

ErrorCode DeleteClippedItems(const TextClipping& clip) {
    if (clip.inlines.empty()) return kSuccess;
    IDataBase* db = clip.inlines.front().db;
    // The UIDs are copied out, so the command does not depend on the clipping.
    std::vector<UID> wrappers;
    for (const InlineClipping& c : clip.inlines)
        wrappers.push_back(c.wrapper);
    return Run("Delete Anchored Items", kTextChangedMessage, {},
               [db, wrappers]() { return DeleteWrappers(db, wrappers); });
}

} // namespace qhost::text
