/*
 * Copies a range of a story into a clipping and pastes a clipping back as one text edit. Copying
 * takes the text with one run list per strand, then walks the text to add what its table and
 * footnote anchors own and which wrappers its anchored objects name. Pasting checks the whole
 * clipping before the first change, then inserts the text, sets the runs, builds the anchors'
 * threads and tables, and copies the anchored items last. That order matters, because the later
 * steps look things up in text the earlier ones inserted. An inline entry holds only a database
 * pointer and a UID, so the source wrapper must still exist when the clipping is pasted.
 */
#include "host/text/TextClipping.h"

#include "host/object/InterfacePtr.h"
#include "host/text/AnchoredItems.h"
#include "host/text/StoryInterfaces.h"
#include "host/text/TextInternal.h"
#include "host/text/TextOpsSupport.h"

#include <algorithm>

namespace qhost::text {

using ops::Run;
using ops::RunTextEdit;
using ops::Strand;

namespace {

// One strand's runs over the range, plain values where the strand has none.
void CopyRuns(const ITextModel& model, ClassID cls, const TextRange& range, RunList& into) {
    // A missing strand is not an error: the whole range then becomes one plain run. The list so
    // ends up as long as the range either way, which RunsMatch demands at paste time.
    auto strand = Strand(model, cls);
    int32 i = range.start;
    while (i < range.end) {
        const AttributeRun run = strand ? strand->GetRunAt(i) : AttributeRun{};
        // A run may start before i and end after the range, so only the part from i to the nearer
        // end counts. For the range 5 to 12 and a run ending at 9, the first pass adds 4 units and
        // the next starts at 9. Without a value, the rest of the range is taken in one step.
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
ErrorCode CopyAnchored(const TextModelImpl& m, int32 anchor, int32 offset, AnchoredClipping& a) {
    // Each group value is the position of an anchor's first thread, and the group ends where the
    // next one begins. With groups {1, 5} and 6 threads, ordinal 0 owns threads 1 to 4 and ordinal
    // 1 owns thread 5. A negative ordinal turns into a huge size_t and fails the range check
    // below.
    const auto groups = m.OwnerGroups();
    const auto k = static_cast<size_t>(m.AnchorOrdinal(anchor));
    if (k >= groups.size()) return kFailure; // an anchor without threads: a damaged story
    const int32 first = groups[k];
    const int32 end = k + 1 < groups.size() ? groups[k + 1] : m.GetThreadCount();
    a = AnchoredClipping{};
    // The offset counts from the start of the clipping, not of the story, so that a paste can add
    // its own position.
    a.offset = offset;
    // A footnote skips this block and keeps an empty grid, which ValidAnchors later requires of
    // it.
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
        // Cells and the threads copied below are paired by position alone, so the order of this
        // map has to match the order of the table's threads.
        a.cells = table->Cells();
        a.headerRows = table->GetHeaderRowCount();
        a.footerRows = table->GetFooterRowCount();
        a.tableStyle = table->GetTableStyle();
    }
    // CopyUnits fills only text and runs, so a thread's clipping carries no anchored entries of
    // its own.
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

// PasteRuns places runs by adding up their lengths, so each list has to cover the text exactly,
// with no units left over on either side.
bool RunsMatch(const TextClipping& clip) {
    const int32 n = clip.text.Length();
    return clip.chars.Length() == n && clip.paras.Length() == n && clip.ruby.Length() == n;
}

// A thread's text: at least its final paragraph end, and no anchor.
bool ValidThread(const TextClipping& t) {
    // The length test must stand before the look at the last unit, which an empty text does not
    // have.
    return RunsMatch(t) && t.text.Length() > 0 && t.text.UnitAt(t.text.Length() - 1) == u'\r' &&
           !HoldsAnchorUnit(t.text) && t.anchored.empty();
}

// Every anchor of the text has its entry, in order, and each entry is whole.
bool ValidAnchors(const TextClipping& clip) {
    // Counts entries in step with the anchors met in the text. Anchors at offsets 1 and 3 need
    // exactly two entries with those offsets: a missing one fails inside the loop, a surplus one
    // at the final comparison.
    size_t next = 0;
    for (int32 i = 0; i < clip.text.Length(); ++i) {
        const char16_t u = clip.text.UnitAt(i);
        if (!IsAnchorChar(u)) continue;
        if (next >= clip.anchored.size()) return false;
        const AnchoredClipping& a = clip.anchored[next++];
        if (a.offset != i) return false;
        if (!std::all_of(a.threads.begin(), a.threads.end(), ValidThread)) return false;
        // PasteAnchored takes the front thread of a footnote entry without a test of its own and
        // relies on this check.
        if (u == kTextChar_FootnoteMarker) {
            if (a.threads.size() != 1 || !a.cells.empty()) return false;
            continue;
        }
        const auto rows = static_cast<int32>(a.rowHeights.size());
        const auto cols = static_cast<int32>(a.colWidths.size());
        // At least one body row must remain: 3 rows with 1 header and 2 footer rows are refused,
        // since 1 + 2 >= 3. Thread and cell counts must agree because PasteAnchored indexes the
        // threads while it walks the cells.
        if (rows < 1 || cols < 1 || a.headerRows < 0 || a.footerRows < 0 ||
            a.headerRows + a.footerRows >= rows || a.threads.size() != a.cells.size())
            return false;
        // A cell has to end inside the grid: in a table of 3 rows, an anchor in row 2 with a span
        // of 2 would end at 4 and is refused.
        for (const auto& [anchor, cell] : a.cells)
            if (anchor.row < 0 || anchor.col < 0 || cell.span.rows < 1 || cell.span.cols < 1 ||
                anchor.row + cell.span.rows > rows || anchor.col + cell.span.cols > cols)
                return false;
    }
    return next == clip.anchored.size();
}

// Each entry stands at an anchored-object character, in text order.
bool ValidInlines(const TextClipping& clip) {
    // Starting at -1 lets offset 0 pass, while negative, repeated or falling offsets fail before
    // the text is read at them. PasteInlines needs this strict order.
    int32 last = -1;
    for (const InlineClipping& c : clip.inlines) {
        if (c.offset <= last || c.offset >= clip.text.Length() ||
            clip.text.UnitAt(c.offset) != kTextChar_AnchoredObject)
            return false;
        last = c.offset;
    }
    return true;
}

// Every pasted anchored-object character gets a copy of its item, or none: the
// character attributes pasted with it still name the source's wrapper.
ErrorCode PasteInlines(TextModelImpl& m, const UIDRef& story, int32 at, const TextClipping& clip) {
    // This iterator moves on only when its offset is reached, so one pass over the text serves all
    // entries.
    auto entry = clip.inlines.begin();
    // Setting the anchored-item attribute to the invalid UID overwrites the source's wrapper that
    // came in with the character runs.
    AttributeBossList none;
    none.ApplyAttribute({kTextAttrAnchoredItemBoss, kInvalidUID});
    for (int32 i = 0; i < clip.text.Length(); ++i) {
        if (clip.text.UnitAt(i) != kTextChar_AnchoredObject) continue;
        const bool held = entry != clip.inlines.end() && entry->offset == i;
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
ErrorCode PasteRuns(TextModelImpl& m, int32 at, const TextClipping& clip, int32 paragraphsUpTo,
                    std::map<int32, int32>& rubyGroups) {
    // Writes one run list to its strand and cuts it at the limit: with limit 6, runs of 4 and 5
    // units are set as 4 and 2. If the story has no such strand, nothing is written.
    auto paste = [&](ClassID cls, const RunList& runs, int32 limit, bool newGroups) {
        auto strand = Strand(m, cls);
        if (!strand) return;
        int32 offset = 0;
        for (int32 r = 0; r < runs.Count() && offset < limit; ++r) {
            TextAttributes v = runs.At(r).value;
            if (newGroups && v.group != 0) {
                // The map is filled at the first sight of a source group, so later runs of that
                // group get the same new number. The caller passes one map for the main text and
                // all threads of the clipping. Group 0 is left as it is.
                auto [it, fresh] = rubyGroups.emplace(v.group, 0);
                if (fresh) it->second = strand->NewGroup();
                v.group = it->second;
            }
            const int32 len = std::min(runs.At(r).length, limit - offset);
            strand->SetRuns(at + offset, len, v);
            offset += len;
        }
    };
    const int32 n = clip.text.Length();
    paste(kCharAttrStrandBoss, clip.chars, n, false);
    paste(kParaAttrStrandBoss, clip.paras, paragraphsUpTo, false);
    bool anyRuby = false;
    // Plain ruby runs alone do not cause a ruby strand to be created in the target story.
    for (int32 r = 0; r < clip.ruby.Count(); ++r)
        anyRuby = anyRuby || !clip.ruby.At(r).value.overrides.IsEmpty();
    if (anyRuby) {
        if (ErrorCode e = CreateStrandRaw(m, kRubyStrandBoss); e != kSuccess) return e;
        paste(kRubyStrandBoss, clip.ruby, n, true);
    }
    m.Damage(at, at + n);
    return kSuccess;
}

ErrorCode PasteThread(TextModelImpl& m, int32 position, const TextThread& kind,
                      const TextClipping& content, std::map<int32, int32>& rubyGroups) {
    // The thread has to exist before its runs are set, because PasteRuns works with story indices
    // and the start is read back from the model. The content ends in a paragraph end, so its
    // paragraph runs apply in full.
    m.RawInsertThread(position, kind, content.text);
    const int32 start = m.GetThread(position).start;
    return PasteRuns(m, start, content, content.text.Length(), rubyGroups);
}

// Makes what the anchor at `anchor` owns: a new table with its cells' text,
// or the footnote's text.
ErrorCode PasteAnchored(TextModelImpl& m, int32 anchor, const AnchoredClipping& a,
                        std::map<int32, int32>& rubyGroups) {
    const UID story = ::GetUID(&m);
    // The anchor character must already be in the text, since the thread position is found from
    // it.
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
    for (auto& [address, cell] : cells)
        if (cell.cellStyle.IsValid() && !db->IsValidUID(cell.cellStyle))
            cell.cellStyle = kInvalidUID;
    model->SetGrid(a.rowHeights, a.colWidths, std::move(cells));
    model->SetHeaderFooter(a.headerRows, a.footerRows);
    if (a.tableStyle.IsValid() && db->IsValidUID(a.tableStyle)) model->SetTableStyle(a.tableStyle);
    // The list index is the table's ordinal among the anchors, the same index CopyAnchored uses to
    // find a table.
    list->Insert(table, m.TableOrdinal(anchor));
    // Walks the clipping's own cells, because the local copy was moved into SetGrid. Cell n takes
    // thread n, and the threads go in one after another.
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
    // Rejected arguments leave `out` untouched; it is reset only after both checks have passed.
    if (!model || range.start < 0 || range.end > model->TotalLength() || range.IsEmpty())
        return kInvalidParameterError;
    // A range across threads would copy a cell's or note's text both as text
    // and with its anchor.
    if (model->FindThread(range.start) != model->FindThread(range.end - 1))
        return kInvalidParameterError;
    out = TextClipping{};
    CopyUnits(*model, range, out);
    const auto* impl = dynamic_cast<const TextModelImpl*>(model);
    // What an anchor owns can be read only through TextModelImpl, so another model succeeds only
    // for text without anchors.
    if (!impl) return HoldsAnchorUnit(out.text) ? kFailure : kSuccess;
    for (int32 i = 0; i < out.text.Length(); ++i) {
        const char16_t u = out.text.UnitAt(i);
        if (IsAnchorChar(u)) {
            out.anchored.emplace_back();
            // The index i counts in the clipping: with a range starting at 20, the anchor at i = 3
            // stands at story index 23.
            if (ErrorCode e = CopyAnchored(*impl, range.start + i, i, out.anchored.back());
                e != kSuccess)
                return e;
        } else if (u == kTextChar_AnchoredObject) {
            // A character without a valid wrapper gets no entry, and PasteInlines then clears its
            // attribute.
            if (const UID wrapper = AnchoredInlineAt(model, range.start + i); wrapper.IsValid())
                out.inlines.push_back({i, ::GetDataBase(model), wrapper});
        }
    }
    return kSuccess;
}

ErrorCode PasteText(ITextModel* model, int32 at, const TextClipping& clip) {
    if (!model) return kFailure;
    const UIDRef story = ::GetUIDRef(model);
    const TextRange touched(at, at + clip.text.Length());
    // The clipping is captured by reference and must stay alive and unchanged until the command
    // has run. The model is fetched again from the story reference inside it.
    return RunTextEdit("Paste", story, touched, [story, at, &clip]() {
        TextModelImpl* m = GetTextModelImpl(story.GetDataBase(), story.GetUID());
        if (!m) return kFailure;
        const int32 n = clip.text.Length();
        const bool anchors = HoldsAnchorUnit(clip.text) || !clip.inlines.empty();
        // The position must lie before an existing unit, so pasting at the total length is
        // refused. Content with anchors or inline items may go only into the story's own thread.
        if (at < 0 || at >= m->TotalLength() || !RunsMatch(clip) || !ValidAnchors(clip) ||
            !ValidInlines(clip) || (anchors && at >= m->GetPrimaryStoryThreadSpan()))
            return kInvalidParameterError;
        if (n == 0) return kSuccess;
        m->RawInsert(at, clip.text, nullptr);
        // Paragraph runs apply up to the last return. For "ab\rcd" the return is at 2 and the
        // limit 3, so "cd" stays with the paragraph it joins; without a return the limit is 0.
        const auto lastReturn = clip.text.Units().rfind(u'\r');
        std::map<int32, int32> rubyGroups;
        if (ErrorCode e = PasteRuns(
                *m, at, clip,
                lastReturn == std::u16string::npos ? 0 : static_cast<int32>(lastReturn) + 1,
                rubyGroups);
            e != kSuccess)
            return e;
        for (const AnchoredClipping& a : clip.anchored)
            if (ErrorCode e = PasteAnchored(*m, at + a.offset, a, rubyGroups); e != kSuccess)
                return e;
        // This comes after the runs, which would otherwise put the source's wrapper back on the
        // character.
        return PasteInlines(*m, story, at, clip);
    });
}

ErrorCode DeleteClippedItems(const TextClipping& clip) {
    if (clip.inlines.empty()) return kSuccess;
    // The first entry's database is used for all wrappers, so the entries must share one. CopyText
    // fills them from a single model.
    IDataBase* db = clip.inlines.front().db;
    std::vector<UID> wrappers;
    for (const InlineClipping& c : clip.inlines)
        wrappers.push_back(c.wrapper);
    return Run("Delete Anchored Items", kTextChangedMessage, {},
               [db, wrappers]() { return DeleteWrappers(db, wrappers); });
}

} // namespace qhost::text
