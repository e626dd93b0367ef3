#include "host/text/table/TextClipping.h"

#include "host/object/InterfacePtr.h"
#include "host/text/story/AnchoredItems.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/TextEditDelta.h"
#include "host/text/story/TextInternal.h"
#include "host/text/story/TextOpsSupport.h"

#include <algorithm>

namespace qhost::text {

using ops::Run;
using ops::RunTextEdit;
using ops::Strand;

namespace {

// One strand's runs over the range, plain values where the strand has none.
void CopyRuns(const ITextModel& model, ClassID cls, const TextRange& range, RunList& into) {
    auto strand = Strand(model, cls);
    int32 i = range.start;
    while (i < range.end) {
        const AttributeRun run = strand ? strand->GetRunAt(i) : AttributeRun{};
        const int32 n = run.value ? std::min(run.End(), range.end) - i : range.end - i;
        const TextAttributes plain;
        into.Insert(into.Length(), n, run.value ? run.value : &plain, 0);
        i += n;
    }
}

void CopyUnits(const ITextModel& model, const TextRange& range, ClippedUnits& out) {
    out.text = model.CopyText(range.start, range.Length());
    CopyRuns(model, kCharAttrStrandBoss, range, out.chars);
    CopyRuns(model, kParaAttrStrandBoss, range, out.paras);
    CopyRuns(model, kRubyStrandBoss, range, out.ruby);
}

// The items anchored in [range.start, range.end), each with its offset from `origin`.
void CopyInlines(const ITextModel& model, const TextRange& range, int32 origin,
                 std::vector<InlineClipping>& out) {
    const std::u16string& units = model.GetText().Units();
    for (int32 i = range.start; i < range.end; ++i)
        if (units[static_cast<size_t>(i)] == kTextChar_AnchoredObject)
            if (const UID wrapper = AnchoredInlineAt(&model, i); wrapper.IsValid())
                out.push_back({i - origin, ::GetDataBase(&model), wrapper});
}

// What the anchor at `anchor` owns: its threads, and a table's grid.
[[nodiscard]] ErrorCode CopyAnchored(const TextModelImpl& m, int32 anchor, int32 offset,
                                     AnchoredClipping& a) {
    const auto [first, end] = m.OwnedThreads(anchor);
    if (first >= end) return kFailure; // an anchor without threads: a damaged story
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
        a.cells = table->Cells();
        a.headerRows = table->GetHeaderRowCount();
        a.footerRows = table->GetFooterRowCount();
        a.tableStyle = table->GetTableStyle();
        InterfacePtr<ITableSettings> settings(table, IID_ITABLESETTINGS);
        InterfacePtr<ITableOverrides> overrides(table, IID_ITABLEOVERRIDES);
        if (!settings || !overrides) return kFailure;
        a.settings = settings->GetValues();
        a.tableOverrides = overrides->GetTableOverrides();
        a.cellOverrides = overrides->AllCellOverrides();
    }
    // The owned threads stand together: one copy of their text and runs.
    const int32 blockStart = m.GetThread(first).start;
    int32 cellsEnd = blockStart;
    a.spans.reserve(static_cast<size_t>(end - first));
    for (int32 p = first; p < end; ++p) {
        const TextThread thread = m.GetThread(p);
        a.spans.push_back(thread.span);
        if (thread.kind == TextThread::kCell) cellsEnd = thread.start + thread.span;
    }
    const TextThread last = m.GetThread(end - 1);
    CopyUnits(m, TextRange(blockStart, last.start + last.span), a.threads);
    CopyInlines(m, TextRange(blockStart, cellsEnd), blockStart, a.inlines);
    return kSuccess;
}

bool HoldsAnchorUnit(const WideString& text) {
    return std::any_of(text.Units().begin(), text.Units().end(),
                       [](char16_t u) { return IsAnchorChar(u); });
}

// Where the clipping's anchors may go: tables only into the story's own text;
// notes and anchored items there or into a cell, never into a note.
bool Holds(const TextModelImpl& m, int32 at, const TextClipping& clip) {
    const bool tables = std::find(clip.text.Units().begin(), clip.text.Units().end(),
                                  char16_t(kTextChar_Table)) != clip.text.Units().end();
    if (tables) return at < m.GetPrimaryStoryThreadSpan();
    if (HoldsAnchorUnit(clip.text) || !clip.inlines.empty()) return CanHoldFootnoteAt(m, at);
    return true;
}

// Text with no anchor, anchored item or ruby: its paste changes only the
// units it puts in.
bool PlainText(const TextClipping& clip) {
    if (HoldsAnchorUnit(clip.text) || !clip.inlines.empty() || !clip.anchored.empty()) return false;
    for (int32 i = 0; i < clip.text.Length(); ++i)
        if (clip.text.UnitAt(i) == kTextChar_AnchoredObject) return false;
    for (int32 r = 0; r < clip.ruby.Count(); ++r)
        if (!clip.ruby.At(r).value.overrides.IsEmpty()) return false;
    return true;
}

bool RunsMatch(const ClippedUnits& clip) {
    const int32 n = clip.text.Length();
    return clip.chars.Length() == n && clip.paras.Length() == n && clip.ruby.Length() == n;
}

// The owned threads' block: a note's one thread, or a table's cell threads
// followed by one per note referenced in them. Each thread ends in its
// paragraph end and holds no anchor but, in a cell, notes' references;
// anchored items stand in cells only.
bool ValidThreads(const AnchoredClipping& a, bool note) {
    const size_t cells = note ? 0 : a.cells.size();
    const ClippedUnits& t = a.threads;
    const auto& units = t.text.Units();
    if (!RunsMatch(t) || a.spans.size() < cells) return false;
    size_t at = 0, notes = 0, cellsEnd = 0;
    for (size_t i = 0; i < a.spans.size(); ++i) {
        const int32 span = a.spans[i];
        if (span < 1 || static_cast<size_t>(span) > units.size() - at) return false;
        const size_t end = at + static_cast<size_t>(span);
        if (units[end - 1] != u'\r') return false;
        const bool cell = i < cells;
        for (size_t u = at; u < end; ++u) {
            if (!IsAnchorChar(units[u])) continue;
            if (!cell || units[u] != kTextChar_FootnoteMarker) return false;
            ++notes;
        }
        if (cell) cellsEnd = end;
        at = end;
    }
    if (at != units.size()) return false;
    int32 last = -1;
    for (const InlineClipping& c : a.inlines) {
        if (c.offset <= last || static_cast<size_t>(c.offset) >= cellsEnd ||
            units[static_cast<size_t>(c.offset)] != kTextChar_AnchoredObject)
            return false;
        last = c.offset;
    }
    return note ? a.spans.size() == 1 : cells + notes == a.spans.size();
}

// A table's entry: its grid, one thread per cell, then one per note
// referenced in the cells.
bool ValidTable(const AnchoredClipping& a) {
    const auto rows = static_cast<int32>(a.rowHeights.size());
    const auto cols = static_cast<int32>(a.colWidths.size());
    if (rows < 1 || cols < 1 || a.headerRows < 0 || a.footerRows < 0 ||
        a.headerRows + a.footerRows >= rows)
        return false;
    for (const auto& [anchor, cell] : a.cells)
        if (anchor.row < 0 || anchor.col < 0 || cell.span.rows < 1 || cell.span.cols < 1 ||
            anchor.row + cell.span.rows > rows || anchor.col + cell.span.cols > cols)
            return false;
    return ValidThreads(a, false);
}

// Every anchor of the text has its entry, in order, and each entry is whole.
bool ValidAnchors(const TextClipping& clip) {
    size_t next = 0;
    for (int32 i = 0; i < clip.text.Length(); ++i) {
        const char16_t u = clip.text.UnitAt(i);
        if (!IsAnchorChar(u)) continue;
        if (next >= clip.anchored.size()) return false;
        const AnchoredClipping& a = clip.anchored[next++];
        if (a.offset != i) return false;
        const bool whole = u == kTextChar_FootnoteMarker ? a.cells.empty() && ValidThreads(a, true)
                                                         : ValidTable(a);
        if (!whole) return false;
    }
    return next == clip.anchored.size();
}

// Each entry stands at an anchored-object character, in text order.
bool ValidInlines(const TextClipping& clip) {
    int32 last = -1;
    for (const InlineClipping& c : clip.inlines) {
        if (c.offset <= last || c.offset >= clip.text.Length() ||
            clip.text.UnitAt(c.offset) != kTextChar_AnchoredObject)
            return false;
        last = c.offset;
    }
    return true;
}

// Every anchored-object character pasted in [at, at + length) gets a copy of
// its item, or none: the character attributes pasted with it still name the
// source's wrapper.
[[nodiscard]] ErrorCode PasteInlines(TextModelImpl& m, const UIDRef& story, int32 at,
                                     const WideString& text, int32 length,
                                     const std::vector<InlineClipping>& inlines) {
    auto entry = inlines.begin();
    AttributeBossList none;
    none.ApplyAttribute({kTextAttrAnchoredItemBoss, kInvalidUID});
    const std::u16string& units = text.Units();
    for (int32 i = 0; i < length; ++i) {
        if (units[static_cast<size_t>(i)] != kTextChar_AnchoredObject) continue;
        const bool held = entry != inlines.end() && entry->offset == i;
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
[[nodiscard]] ErrorCode PasteRuns(TextModelImpl& m, int32 at, const ClippedUnits& clip,
                                  int32 paragraphsUpTo, std::map<int32, int32>& rubyGroups) {
    auto paste = [&](ClassID cls, const RunList& runs, int32 limit, bool newGroups) {
        auto strand = Strand(m, cls);
        if (!strand) return;
        int32 offset = 0;
        for (int32 r = 0; r < runs.Count() && offset < limit; ++r) {
            TextAttributes v = runs.At(r).value;
            if (newGroups && v.group != 0) {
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
    for (int32 r = 0; r < clip.ruby.Count(); ++r)
        anyRuby = anyRuby || !clip.ruby.At(r).value.overrides.IsEmpty();
    if (anyRuby) {
        if (ErrorCode e = CreateStrandRaw(m, kRubyStrandBoss); e != kSuccess) return e;
        paste(kRubyStrandBoss, clip.ruby, n, true);
    }
    m.Damage(at, at + n);
    return kSuccess;
}

[[nodiscard]] ErrorCode PasteThread(TextModelImpl& m, int32 position, const TextThread& kind,
                                    const ClippedUnits& content,
                                    std::map<int32, int32>& rubyGroups) {
    m.RawInsertThread(position, kind, content.text);
    const int32 start = m.GetThread(position).start;
    return PasteRuns(m, start, content, content.text.Length(), rubyGroups);
}

// Puts the owned threads in at `position` in one piece, with their
// attributes, and the anchored items of the cells among them; `kinds` gives
// each thread but its place.
[[nodiscard]] ErrorCode PasteThreads(TextModelImpl& m, int32 position,
                                     std::vector<TextThread> kinds, const AnchoredClipping& a,
                                     std::map<int32, int32>& rubyGroups) {
    if (kinds.empty()) return kSuccess;
    int32 cellsLength = 0;
    for (size_t i = 0; i < kinds.size(); ++i) {
        kinds[i].span = a.spans[i];
        if (kinds[i].kind == TextThread::kCell) cellsLength += a.spans[i];
    }
    m.RawInsertThreads(position, kinds, a.threads.text);
    const int32 start = m.GetThread(position).start;
    if (ErrorCode e = PasteRuns(m, start, a.threads, a.threads.text.Length(), rubyGroups);
        e != kSuccess)
        return e;
    return PasteInlines(m, ::GetUIDRef(&m), start, a.threads.text, cellsLength, a.inlines);
}

// Makes what the anchor at `anchor` owns: a new table with its cells' text
// and their notes, or the footnote's text.
[[nodiscard]] ErrorCode PasteAnchored(TextModelImpl& m, int32 anchor, const AnchoredClipping& a,
                                      std::map<int32, int32>& rubyGroups) {
    const UID story = ::GetUID(&m);
    const int32 position = m.ThreadPositionForAnchor(anchor);
    if (m.GetText().UnitAt(anchor) == kTextChar_FootnoteMarker) {
        // A note referenced in a cell belongs to the cell's table.
        const TextThread host = m.GetThread(m.FindThread(anchor));
        const UID owner = host.kind == TextThread::kCell ? host.owner : story;
        return PasteThreads(m, position, {TextThread{TextThread::kFootnote, owner, {}, 0, 0}}, a,
                            rubyGroups);
    }
    IDataBase* db = ::GetDataBase(&m);
    InterfacePtr<ITableList> list(&m, IID_ITABLELIST);
    if (!list) return kFailure;
    const UID table = db->NewUID(kTableModelBoss);
    InterfacePtr<ITableModel> model(db, table, IID_ITABLEMODEL);
    if (!model) return kFailure;
    model->SetStoryUID(story);
    std::vector<TextThread> kinds;
    kinds.reserve(a.spans.size());
    for (const auto& [address, cell] : a.cells)
        kinds.push_back(TextThread{TextThread::kCell, table, address, 0, 0});
    while (kinds.size() < a.spans.size())
        kinds.push_back(TextThread{TextThread::kFootnote, table, {}, 0, 0});
    // Styles the target document lacks (text copied from another one) are not kept.
    TableCells cells = a.cells;
    for (const auto& [address, cell] : a.cells)
        if (cell.cellStyle.IsValid() && !db->IsValidUID(cell.cellStyle))
            cells.Find(address)->cellStyle = kInvalidUID;
    model->SetGrid(a.rowHeights, a.colWidths, std::move(cells));
    model->SetHeaderFooter(a.headerRows, a.footerRows);
    if (a.tableStyle.IsValid() && db->IsValidUID(a.tableStyle)) model->SetTableStyle(a.tableStyle);
    InterfacePtr<ITableSettings> settings(model, IID_ITABLESETTINGS);
    InterfacePtr<ITableOverrides> overrides(model, IID_ITABLEOVERRIDES);
    if (!settings || !overrides) return kFailure;
    settings->SetValues(a.settings);
    for (const auto& [key, value] : a.tableOverrides)
        overrides->SetTableOverride(key, value);
    overrides->ReplaceCellOverrides(a.cellOverrides);
    list->Insert(table, m.TableOrdinal(anchor));
    return PasteThreads(m, position, std::move(kinds), a, rubyGroups);
}

} // namespace

[[nodiscard]] ErrorCode MoveThreadRaw(TextModelImpl& m, int32 from, int32 to) {
    if (from <= 0 || from >= m.GetThreadCount() || to <= 0 || to >= m.GetThreadCount())
        return kInvalidParameterError;
    const TextThread kind = m.GetThread(from);
    TextClipping content;
    CopyUnits(m, kind.Range(), content);
    m.RawDeleteThread(from);
    std::map<int32, int32> rubyGroups;
    return PasteThread(m, to, kind, content, rubyGroups);
}

[[nodiscard]] ErrorCode AppendCellText(TextModelImpl& m, int32 start, int32 length, int32 at,
                                       bool separate) {
    TextClipping moved;
    CopyUnits(m, TextRange(start, start + length), moved);
    if (separate) {
        m.RawInsert(at, WideString(std::u16string(1, u'\r')), nullptr);
        ++at;
    }
    m.RawInsert(at, moved.text, nullptr);
    const auto lastReturn = moved.text.Units().rfind(u'\r');
    std::map<int32, int32> rubyGroups;
    return PasteRuns(m, at, moved,
                     lastReturn == std::u16string::npos ? 0 : static_cast<int32>(lastReturn) + 1,
                     rubyGroups);
}

[[nodiscard]] ErrorCode CopyText(const ITextModel* model, const TextRange& range,
                                 TextClipping& out) {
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
        if (!IsAnchorChar(out.text.UnitAt(i))) continue;
        out.anchored.emplace_back();
        if (ErrorCode e = CopyAnchored(*impl, range.start + i, i, out.anchored.back());
            e != kSuccess)
            return e;
    }
    CopyInlines(*model, range, range.start, out.inlines);
    return kSuccess;
}

[[nodiscard]] ErrorCode PasteText(ITextModel* model, int32 at, const TextClipping& clip) {
    if (!model) return kFailure;
    const UIDRef story = ::GetUIDRef(model);
    const TextRange touched(at, at + clip.text.Length());
    return RunTextEdit("Paste", story, touched, [story, at, &clip]() {
        TextModelImpl* m = GetTextModelImpl(story.GetDataBase(), story.GetUID());
        if (!m) return kFailure;
        const int32 n = clip.text.Length();
        if (at < 0 || at >= m->TotalLength() || !RunsMatch(clip) || !ValidAnchors(clip) ||
            !ValidInlines(clip) || !Holds(*m, at, clip))
            return kInvalidParameterError;
        if (n == 0) return kSuccess;
        const auto lastReturn = clip.text.Units().rfind(u'\r');
        const int32 paragraphs =
            lastReturn == std::u16string::npos ? 0 : static_cast<int32>(lastReturn) + 1;
        std::map<int32, int32> rubyGroups;
        if (PlainText(clip)) {
            // Text alone records itself: a paste into a long story must not copy
            // the story into the undo history.
            ErrorCode result = kSuccess;
            RecordedEdit(*m, at, 0, at, at, [&] {
                m->RawInsert(at, clip.text, nullptr);
                result = PasteRuns(*m, at, clip, paragraphs, rubyGroups);
                return n;
            });
            return result;
        }
        m->RawInsert(at, clip.text, nullptr);
        if (ErrorCode e = PasteRuns(*m, at, clip, paragraphs, rubyGroups); e != kSuccess) return e;
        for (const AnchoredClipping& a : clip.anchored)
            if (ErrorCode e = PasteAnchored(*m, at + a.offset, a, rubyGroups); e != kSuccess)
                return e;
        return PasteInlines(*m, story, at, clip.text, clip.text.Length(), clip.inlines);
    });
}

[[nodiscard]] ErrorCode DeleteClippedItems(const TextClipping& clip) {
    std::vector<InlineClipping> all = clip.inlines;
    for (const AnchoredClipping& a : clip.anchored)
        all.insert(all.end(), a.inlines.begin(), a.inlines.end());
    if (all.empty()) return kSuccess;
    IDataBase* db = all.front().db;
    std::vector<UID> wrappers;
    for (const InlineClipping& c : all)
        wrappers.push_back(c.wrapper);
    return Run("Delete Anchored Items", kTextChangedMessage, {},
               [db, wrappers]() { return DeleteWrappers(db, wrappers); });
}

} // namespace qhost::text
