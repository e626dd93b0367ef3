// The story's text model: text, threads and the links to its strands.

#include "host/command/CmdUtils.h"
#include "host/model/StyleInterfaces.h"
#include "host/object/IPMStream.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/AnchoredItems.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextModelCmds.h"
#include "host/text/story/TextInternal.h"

#include <algorithm>

namespace qhost::text {

namespace {
// Strands answer to one of two interfaces, so the result of Query is cast to the interface asked
// for before it becomes an IStrand. The caller owns the reference returned and releases it, as
// ForEachStrand does.
IStrand* QueryStrandBase(IDataBase* db, UID uid) {
    Boss* boss = db ? db->GetBoss(uid) : nullptr;
    if (!boss) return nullptr;
    if (auto* a = static_cast<IAttributeStrand*>(boss->Query(IID_IATTRIBUTESTRAND))) return a;
    return static_cast<IComposedLineStrand*>(boss->Query(IID_ICOMPOSEDLINESTRAND));
}
} // namespace

bool IsAnchorChar(char32_t c) {
    return c == kTextChar_Table || c == kTextChar_FootnoteMarker;
}

bool CanHoldFootnoteAt(const TextModelImpl& model, int32 at) {
    const int32 t = model.FindThread(at);
    return t >= 0 && model.GetThread(t).kind != TextThread::kFootnote;
}

TextModelImpl* GetTextModelImpl(IDataBase* db, UID story) {
    InterfacePtr<ITextModel> model(db, story, IID_ITEXTMODEL);
    return dynamic_cast<TextModelImpl*>(model.get()); // the database keeps it alive
}

// Only the outermost edit compares counts. Say the last own edit ended at 40 and the count is now
// 43: something else moved it, so lastOtherChange_ becomes 43. If this edit ends at 45,
// OnlyOwnEditsSince(43) is true and OnlyOwnEditsSince(42) is false.
TextModelImpl::OwnEdit::OwnEdit(TextModelImpl& model) : model_(model) {
    IDataBase* db = GetDataBase(&model_);
    if (model_.ownEditDepth_++ > 0 || !db) return;
    // Whatever moved the count since the last own edit was another change.
    if (db->ChangeCount() != model_.ownEditsEnd_) model_.lastOtherChange_ = db->ChangeCount();
}

// Whatever moves the count while the guard lives is taken as the story's own, so a raw edit
// declares it first and holds it until the strands have been told.
TextModelImpl::OwnEdit::~OwnEdit() {
    IDataBase* db = GetDataBase(&model_);
    if (--model_.ownEditDepth_ > 0 || !db) return;
    model_.ownEditsEnd_ = db->ChangeCount();
}

// False inside an edit, when the count has not yet been stored. A count that differs from
// ownEditsEnd_ means another change came after the last own edit; lastOtherChange_ covers those
// that came before it.
bool TextModelImpl::OnlyOwnEditsSince(uint64 since) const {
    IDataBase* db = GetDataBase(this);
    return db && ownEditDepth_ == 0 && db->ChangeCount() == ownEditsEnd_ &&
           lastOtherChange_ <= since;
}

bool OnlyOwnTextEditsSince(const ITextModel& model, uint64 since) {
    const auto* impl = dynamic_cast<const TextModelImpl*>(&model);
    return impl && impl->OnlyOwnEditsSince(since);
}

// Sets the smallest story the other methods accept: one paragraph end, held by a primary thread of
// span 1 that the story itself owns. The strands are not told.
void TextModelImpl::InitEmpty() {
    PreDirty();
    text_ = WideString(std::u16string(1, u'\r'));
    threads_.assign(1, TextThread{TextThread::kPrimary, GetUID(this), {}, 0, 1});
    unsettled_ = 1;
    anchors_.clear();
}

WideString TextModelImpl::CopyText(int32 start, int32 length) const {
    // The start is clamped first because the room left for the length depends on it: with 10
    // units, CopyText(8, 5) gives the last 2.
    start = std::clamp(start, 0, TotalLength());
    length = std::clamp(length, 0, TotalLength() - start);
    return text_.Substring(start, length);
}

TextThread TextModelImpl::GetThread(int32 i) const {
    if (i < 0 || i >= GetThreadCount()) return {};
    Settle(i);
    return threads_[static_cast<size_t>(i)];
}

// Gives the thread holding the unit at the index and leaves its start settled, so callers read
// that thread's start and range directly afterwards. The result is -1 outside the text, and
// TotalLength() counts as outside.
int32 TextModelImpl::FindThread(int32 index) const {
    if (index < 0 || index >= TotalLength()) return -1;
    const int32 settled = std::min(unsettled_, GetThreadCount());
    const TextThread& last = threads_[static_cast<size_t>(settled - 1)];
    if (index >= last.start + last.span) {
        // Past the threads whose starts are known: settle on until one holds it.
        int32 t = settled;
        // With spans 10, 4 and 4 and just the first start known, index 12 settles thread 1 at
        // start 10, finds 12 < 14 and stops there. The last thread is taken untested, since the
        // spans cover the text and the index is inside it.
        while (t + 1 < GetThreadCount()) {
            Settle(t);
            const TextThread& thread = threads_[static_cast<size_t>(t)];
            if (index < thread.start + thread.span) break;
            ++t;
        }
        Settle(t);
        return t;
    }
    // The search ends with the settled threads, as the stale starts after them need not be in
    // order. It finds the first thread that starts after the index; the one before holds it.
    auto it = std::upper_bound(threads_.begin(), threads_.begin() + settled, index,
                               [](int32 i, const TextThread& t) { return i < t.start; });
    return static_cast<int32>(it - threads_.begin()) - 1;
}

TextRange TextModelImpl::GetThreadRange(int32 index) const {
    const int32 t = FindThread(index);
    return t < 0 ? TextRange{} : threads_[static_cast<size_t>(t)].Range();
}

// Relies on the matching threads standing first from `position` on. When no thread from there on
// matches, or `position` is the thread count, the result is `position` itself.
int32 TextModelImpl::BlockEnd(int32 position, TextThread::Kind kind, UID owner) const {
    // An owner's threads of one kind stand together: the end of the run is
    // found by halving, so that a table's cells cost no walk over them.
    const auto first = threads_.begin() + position;
    return static_cast<int32>(std::partition_point(first, threads_.end(),
                                                   [&](const TextThread& t) {
                                                       return t.kind == kind && t.owner == owner;
                                                   }) -
                              threads_.begin());
}

// Steps from block to block, passing over other tables and runs of notes whole, until it meets the
// table's cells. It then searches that block alone and gives -1 when the cell is not in it.
int32 TextModelImpl::FindCellThread(UID table, GridAddress cell) const {
    for (int32 i = 1; i < GetThreadCount();) {
        const auto& t = threads_[static_cast<size_t>(i)];
        if (t.kind != TextThread::kCell) {
            i = t.kind == TextThread::kFootnote ? BlockEnd(i, t.kind, t.owner) : i + 1;
            continue;
        }
        const int32 end = BlockEnd(i, TextThread::kCell, t.owner);
        if (t.owner != table) {
            i = end;
            continue;
        }
        // A table's cell threads stand in row-major order.
        const auto first = threads_.begin() + i, last = threads_.begin() + end;
        const auto it = std::lower_bound(
            first, last, cell, [](const TextThread& a, GridAddress c) { return a.cell < c; });
        if (it != last && it->cell == cell) return static_cast<int32>(it - threads_.begin());
        // RawSetThreadCell relabels a thread without moving it, so the cells may be out of order
        // and the halving may miss one that exists; the walk over the block settles it.
        const auto any =
            std::find_if(first, last, [&](const TextThread& a) { return a.cell == cell; });
        return any == last ? -1 : static_cast<int32>(any - threads_.begin());
    }
    return -1;
}

// A note inside a table cell answers with the story although the table owns its thread: the
// thread's owner counts for cells alone.
UIDRef TextModelImpl::QueryTextOwner(int32 index) const {
    const int32 t = FindThread(index);
    if (t < 0) return kInvalidUIDRef;
    const auto& thread = threads_[static_cast<size_t>(t)];
    return UIDRef(GetDataBase(this),
                  thread.kind == TextThread::kCell ? thread.owner : GetUID(this));
}

UID TextModelImpl::GetStrandUID(ClassID strandClass) const {
    auto it = strands_.find(strandClass);
    return it == strands_.end() ? kInvalidUID : it->second;
}

IPMUnknown* TextModelImpl::QueryStrand(ClassID strandClass, PMIID iid) const {
    IDataBase* db = GetDataBase(this);
    Boss* boss = db ? db->GetBoss(GetStrandUID(strandClass)) : nullptr;
    return boss ? boss->Query(iid) : nullptr;
}

// Visits the strands in order of class ID and skips one whose object or interface is not found.
// The strand is lent to `f` and released after it; `f` must not call RemoveStrand, which would
// erase from the map being walked.
void TextModelImpl::ForEachStrand(const std::function<void(IStrand*)>& f) const {
    IDataBase* db = GetDataBase(this);
    for (const auto& [cls, uid] : strands_) {
        IStrand* strand = QueryStrandBase(db, uid);
        if (!strand) continue;
        f(strand);
        strand->Release();
    }
}

void TextModelImpl::AddStrand(ClassID cls, UID strand) {
    PreDirty();
    strands_[cls] = strand;
}

void TextModelImpl::RemoveStrand(ClassID cls) {
    PreDirty();
    strands_.erase(cls);
}

// An anchor at `at` itself moves along with the later ones, since the text goes before it. Anchors
// at 3 and 8, with three units put in at 8 of which the last is an anchor, become 3, 10 and 11.
void TextModelImpl::AnchorsInserted(int32 at, const WideString& text) {
    auto it = std::lower_bound(anchors_.begin(), anchors_.end(), at);
    for (auto later = it; later != anchors_.end(); ++later)
        *later += text.Length();
    std::vector<int32> added;
    for (int32 i = 0; i < text.Length(); ++i)
        if (IsAnchorChar(text.UnitAt(i))) added.push_back(at + i);
    anchors_.insert(it, added.begin(), added.end());
}

void TextModelImpl::AnchorsDeleted(int32 at, int32 length) {
    auto first = std::lower_bound(anchors_.begin(), anchors_.end(), at);
    auto last = std::lower_bound(first, anchors_.end(), at + length);
    // Shifted before the erase, which would invalidate `last`. Deleting 5 units at 6 from anchors
    // 3, 8 and 12 drops 8 and moves 12 to 7.
    for (auto later = last; later != anchors_.end(); ++later)
        *later -= length;
    anchors_.erase(first, last);
}

void TextModelImpl::ReindexAnchors() {
    anchors_.clear();
    for (int32 i = 0; i < GetPrimaryStoryThreadSpan(); ++i)
        if (IsAnchorChar(text_.UnitAt(i))) anchors_.push_back(i);
}

// The mark only moves down here, and not below 1: the primary thread starts at 0, and every later
// start follows from the thread before it.
void TextModelImpl::Restart(int32 from) {
    unsettled_ = std::min(unsettled_, std::max(from, 1));
}

// Works forward from the first doubtful thread, adding the span of the thread before; a position
// past the end is cut to the last thread. Const readers call it too, which is why the starts and
// the mark are mutable.
void TextModelImpl::Settle(int32 position) const {
    const auto end = static_cast<size_t>(std::min(position + 1, GetThreadCount()));
    for (auto i = static_cast<size_t>(std::max(unsettled_, 1)); i < end; ++i)
        threads_[i].start = threads_[i - 1].start + threads_[i - 1].span;
    unsettled_ = std::max(unsettled_, static_cast<int32>(end));
}

// The text goes before the unit at `at`, so a thread's end mark stays its last unit and
// TotalLength() is refused. Text, anchors and spans are in step before the strands are told, so
// that a strand reading the model finds the new state.
void TextModelImpl::RawInsert(int32 at, const WideString& text, const TextAttributes* charValue) {
    const OwnEdit own(*this);
    const int32 n = text.Length();
    const int32 t = FindThread(at);
    if (n == 0 || t < 0) return;
    PreDirty();
    text_.Insert(at, text);
    if (t == 0) AnchorsInserted(at, text);
    threads_[static_cast<size_t>(t)].span += n;
    Restart(t + 1);
    const int32 threadStart = threads_[static_cast<size_t>(t)].start;
    const TextAttributes plain;
    // The last argument names the unit to take attributes from where no value is given. In a
    // thread starting at 20, text at 25 follows unit 24, but text at 20 follows unit 20 itself,
    // because 19 belongs to another thread. The ruby strand gets plain values, so that new text
    // carries no ruby.
    ForEachStrand([&](IStrand* s) {
        const ClassID cls = GetDataBase(this)->GetClass(GetUID(s));
        if (cls == kParaAttrStrandBoss)
            s->TextInserted(at, n, nullptr, at); // joins the paragraph it lands in
        else if (cls == kRubyStrandBoss)
            s->TextInserted(at, n, &plain, at);
        else
            s->TextInserted(at, n, charValue, at > threadStart ? at - 1 : at);
    });
}

// The range must lie in one thread and leave its end mark: the whole length is taken off the span
// of the thread at `at`.
void TextModelImpl::RawDelete(int32 at, int32 length) {
    const OwnEdit own(*this);
    const int32 t = FindThread(at);
    if (length <= 0 || t < 0) return;
    PreDirty();
    // Told before the units go, while the range still names them. `joins` is likewise worked out
    // from the text before the removal.
    NoteRemovedAnchors(*this, at, length);
    const auto& units = text_.Units();
    const bool joins = std::find(units.begin() + at, units.begin() + at + length, u'\r') !=
                       units.begin() + at + length;
    text_.Remove(at, length);
    if (t == 0) AnchorsDeleted(at, length);
    threads_[static_cast<size_t>(t)].span -= length;
    Restart(t + 1);
    ForEachStrand([&](IStrand* s) { s->TextDeleted(at, length); });
    // Paragraphs joined by the deletion take the attributes of the first one;
    // a deletion inside one paragraph joins none, however long it is.
    if (!joins) return;
    InterfacePtr<IAttributeStrand> para(
        static_cast<IAttributeStrand*>(QueryStrand(kParaAttrStrandBoss, IID_IATTRIBUTESTRAND)));
    if (!para || at >= TotalLength()) return;
    // Both walks stop at the thread's edges, so a neighbouring thread keeps its attributes. When
    // the paragraphs ab and cd lose the paragraph end at 2 between them, ps is 0 and pe is 5, and
    // the run that ended at 2 is spread over all five units.
    const TextRange thread = threads_[static_cast<size_t>(t)].Range();
    int32 ps = at;
    while (ps > thread.start && text_.UnitAt(ps - 1) != u'\r')
        --ps;
    int32 pe = at;
    while (pe < thread.end && text_.UnitAt(pe) != u'\r')
        ++pe;
    pe = std::min(pe + 1, thread.end);
    const AttributeRun first = para->GetRunAt(ps);
    if (first.value && first.End() < pe) para->SetRuns(ps, pe - ps, *first.value);
}

void TextModelImpl::RawReplace(int32 at, int32 length, const WideString& text,
                               const TextAttributes* charValue) {
    const OwnEdit own(*this);
    if (length <= 0) {
        RawInsert(at, text, charValue);
        return;
    }
    const int32 t = FindThread(at);
    const auto& units = text_.Units();
    // Joined paragraphs take their attributes from the text left between the
    // deletion and the insertion: that case, and any edit not inside one
    // thread, keeps the two steps.
    if (t < 0 || at + length >= threads_[static_cast<size_t>(t)].Range().end ||
        std::find(units.begin() + at, units.begin() + at + length, u'\r') !=
            units.begin() + at + length) {
        RawDelete(at, length);
        RawInsert(at, text, charValue);
        return;
    }
    PreDirty();
    NoteRemovedAnchors(*this, at, length);
    // One splice: the units after it move once, and not at all when the
    // lengths match, however far from the story's end the edit is.
    text_.Units().replace(static_cast<size_t>(at), static_cast<size_t>(length), text.Units());
    if (t == 0) {
        // The deletion comes first, because the insertion's index counts in the text without the
        // removed units.
        AnchorsDeleted(at, length);
        AnchorsInserted(at, text);
    }
    const int32 n = text.Length();
    threads_[static_cast<size_t>(t)].span += n - length;
    Restart(t + 1);
    const int32 threadStart = threads_[static_cast<size_t>(t)].start;
    const TextAttributes plain;
    IDataBase* db = GetDataBase(this);
    // Strands hear of the deletion and the insertion after the text holds both, so TotalLength()
    // is already the final length while TextDeleted runs. The choice of attributes must match
    // RawInsert's, or a replaced word would differ from one deleted and typed again.
    ForEachStrand([&](IStrand* s) {
        s->TextDeleted(at, length);
        if (n == 0) return;
        const ClassID cls = db->GetClass(GetUID(s));
        if (cls == kParaAttrStrandBoss)
            s->TextInserted(at, n, nullptr, at);
        else if (cls == kRubyStrandBoss)
            s->TextInserted(at, n, &plain, at);
        else
            s->TextInserted(at, n, charValue, at > threadStart ? at - 1 : at);
    });
}

// `at` must name a unit of the text, or nothing is done; a length of 0 makes this a plain
// insertion. Until the caller has put the attribute runs back, those strands still describe the
// text before the splice.
void TextModelImpl::RawSpliceText(int32 at, int32 length, const WideString& text) {
    const OwnEdit own(*this);
    const int32 t = FindThread(at);
    if (t < 0) return;
    PreDirty();
    NoteRemovedAnchors(*this, at, length);
    // One splice: the units after it move once, and not at all when the
    // lengths match (a character typed over another near a book's start).
    text_.Units().replace(static_cast<size_t>(at), static_cast<size_t>(length), text.Units());
    if (t == 0) {
        AnchorsDeleted(at, length);
        AnchorsInserted(at, text);
    }
    threads_[static_cast<size_t>(t)].span += text.Length() - length;
    Restart(t + 1);
    IDataBase* db = GetDataBase(this);
    ForEachStrand([&](IStrand* s) {
        if (Boss* boss = db->GetBoss(GetUID(s)); boss && boss->Has(IID_IATTRIBUTESTRAND)) return;
        if (length > 0) s->TextDeleted(at, length);
        if (text.Length() > 0) s->TextInserted(at, text.Length(), nullptr, at);
    });
}

// The spans must add up to the length of `content`, because they alone set the new thread starts.
// An empty string comes back when no spans are given or the block would take in the primary thread
// or run past the last one.
WideString TextModelImpl::RawReplaceThreadTexts(int32 first, const std::vector<int32>& spans,
                                                const WideString& content) {
    const OwnEdit own(*this);
    const auto n = static_cast<int32>(spans.size());
    if (n == 0 || first < 1 || first + n > GetThreadCount()) return {};
    PreDirty();
    Settle(first + n - 1);
    const TextThread& last = threads_[static_cast<size_t>(first + n - 1)];
    const int32 from = threads_[static_cast<size_t>(first)].start;
    const int32 length = last.start + last.span - from;
    WideString old = CopyText(from, length);
    text_.Units().replace(static_cast<size_t>(from), static_cast<size_t>(length), content.Units());
    // A block at 50 given spans 5 and 2 gets starts 50 and 55. These are right as they stand, so
    // Restart begins at the thread after the block.
    int32 at = from;
    for (int32 i = 0; i < n; ++i) {
        TextThread& t = threads_[static_cast<size_t>(first + i)];
        t.start = at;
        t.span = spans[static_cast<size_t>(i)];
        at += t.span;
    }
    Restart(first + n);
    IDataBase* db = GetDataBase(this);
    ForEachStrand([&](IStrand* s) {
        if (Boss* boss = db->GetBoss(GetUID(s)); boss && boss->Has(IID_IATTRIBUTESTRAND)) return;
        s->TextDeleted(from, length);
        if (content.Length() > 0) s->TextInserted(from, content.Length(), nullptr, from);
    });
    return old;
}

// The span comes from `content`, which has to bring the thread's end mark; the start and span in
// `thread` are ignored. No OwnEdit is opened, so a move of the change count here is taken as
// another change unless a caller holds one.
void TextModelImpl::RawInsertThread(int32 position, const TextThread& thread,
                                    const WideString& content) {
    PreDirty();
    position = std::clamp(position, 0, GetThreadCount());
    Settle(position);
    const int32 at =
        position < GetThreadCount() ? threads_[static_cast<size_t>(position)].start : TotalLength();
    TextThread t = thread;
    t.start = at;
    t.span = content.Length();
    threads_.insert(threads_.begin() + position, t);
    text_.Insert(at, content);
    Restart(position + 1);
    const TextAttributes plain;
    ForEachStrand([&](IStrand* s) { s->TextInserted(at, t.span, &plain, at); });
}

void TextModelImpl::RawDeleteThread(int32 position) {
    if (position <= 0 || position >= GetThreadCount()) return; // the primary thread stays
    PreDirty();
    Settle(position);
    const TextThread t = threads_[static_cast<size_t>(position)];
    NoteRemovedAnchors(*this, t.start, t.span);
    text_.Remove(t.start, t.span);
    threads_.erase(threads_.begin() + position);
    Restart(position);
    ForEachStrand([&](IStrand* s) { s->TextDeleted(t.start, t.span); });
}

// The text and threads handed in must fit each other, with spans adding up to the text's length.
// The starts after the first thread need not be right, as they are worked out again.
void TextModelImpl::RawExchangeText(WideString& text, std::vector<TextThread>& threads) {
    PreDirty();
    SettleAll(); // the caller keeps the threads it takes
    std::swap(text_, text);
    std::swap(threads_, threads);
    unsettled_ = 1;
    ReindexAnchors();
}

void TextModelImpl::RawSetThreadCell(int32 position, GridAddress cell) {
    if (position <= 0 || position >= GetThreadCount()) return;
    PreDirty();
    threads_[static_cast<size_t>(position)].cell = cell;
}

// Counts groups by jumping from block to block: a table's cells and the notes after them are one,
// a note of the story is one by itself. With a primary thread, four cells, one cell note and a
// story note, group 0 starts at 1, group 1 at 6, and group 2 gives -1.
int32 TextModelImpl::NthOwnerGroup(size_t n) const {
    const UID story = GetUID(this);
    size_t group = 0;
    for (int32 i = 1; i < GetThreadCount(); ++group) {
        if (group == n) return i;
        const auto& t = threads_[static_cast<size_t>(i)];
        if (t.kind == TextThread::kCell) {
            const int32 cells = BlockEnd(i, TextThread::kCell, t.owner);
            i = BlockEnd(cells, TextThread::kFootnote, t.owner);
        } else if (t.kind == TextThread::kFootnote && t.owner == story) {
            ++i;
        } else {
            i = BlockEnd(i, t.kind, t.owner);
        }
    }
    return -1;
}

// The row shift applies to the threads that stand at `first` once the block is gone, and also when
// the block is empty. Deleting row 2 of a table of 5 rows and 3 columns takes out 3 threads and,
// with `shifted` 6 and `rows` -1, turns rows 3 and 4 into 2 and 3.
void TextModelImpl::RawDeleteThreads(int32 first, int32 end, int32 shifted, int32 rows) {
    first = std::max(first, 1); // the primary thread stays
    end = std::clamp(end, first, GetThreadCount());
    PreDirty();
    int32 at = 0, length = 0;
    if (first < end) {
        Settle(end - 1);
        at = threads_[static_cast<size_t>(first)].start;
        const TextThread& last = threads_[static_cast<size_t>(end - 1)];
        length = last.start + last.span - at;
        NoteRemovedAnchors(*this, at, length);
        text_.Remove(at, length);
        threads_.erase(threads_.begin() + first, threads_.begin() + end);
        Restart(first);
    }
    const auto shiftEnd = std::min(threads_.size(), static_cast<size_t>(first + shifted));
    for (size_t i = static_cast<size_t>(first); i < shiftEnd; ++i)
        threads_[i].cell.row += rows;
    if (length > 0) ForEachStrand([&](IStrand* s) { s->TextDeleted(at, length); });
}

bool TextModelImpl::RawFillThreads(int32 first, const std::vector<WideString>& texts) {
    const auto n = static_cast<int32>(texts.size());
    if (first < 1 || first + n > GetThreadCount()) return false;
    for (int32 i = first; i < first + n; ++i)
        if (threads_[static_cast<size_t>(i)].span != 1) return false;
    if (n == 0) return true;
    PreDirty();
    Settle(first + n - 1);
    const auto& units = text_.Units();
    const int32 from = threads_[static_cast<size_t>(first)].start;
    const int32 to = threads_[static_cast<size_t>(first + n - 1)].start + 1;
    // The new text is built beside the old one, which stays readable until the move into text_;
    // `units` must not be used after that.
    std::u16string filled(units.begin(), units.begin() + from);
    std::vector<std::pair<int32, int32>> inserted; // where, how many units
    // For three threads from 10 on and the texts ab, nothing and c, the threads get starts 10, 13
    // and 14 with spans 3, 1 and 2, and `inserted` holds (10, 2) and (14, 1). Those indices count
    // the texts before them, so the strands must be told in this order.
    for (int32 i = 0; i < n; ++i) {
        TextThread& t = threads_[static_cast<size_t>(first + i)];
        const WideString& text = texts[static_cast<size_t>(i)];
        const auto at = static_cast<int32>(filled.size());
        if (text.Length() > 0) inserted.emplace_back(at, text.Length());
        filled.append(text.Units().begin(), text.Units().end());
        filled.push_back(units[static_cast<size_t>(t.start)]); // its end mark
        t.start = at;
        t.span = text.Length() + 1;
    }
    filled.append(units.begin() + to, units.end());
    text_ = WideString(std::move(filled));
    Restart(first + n);
    const TextAttributes plain;
    IDataBase* db = GetDataBase(this);
    ForEachStrand([&](IStrand* s) {
        const bool ruby = db->GetClass(GetUID(s)) == kRubyStrandBoss;
        // Each text starts its thread: it takes the attributes of the end
        // mark it goes before, as an insertion there does.
        for (const auto& [at, length] : inserted)
            s->TextInserted(at, length, ruby ? &plain : nullptr, at);
    });
    return true;
}

void TextModelImpl::RawInsertThreads(int32 position, const std::vector<TextThread>& threads,
                                     const WideString& content, int32 shifted, int32 rows) {
    position = std::clamp(position, 1, GetThreadCount());
    PreDirty();
    const auto shiftEnd = std::min(threads_.size(), static_cast<size_t>(position + shifted));
    // Relabelled before the insertion, while the threads to shift still start at `position`. This
    // reverses a RawDeleteThreads given the opposite `rows`, and is done even when no threads go
    // in.
    for (size_t i = static_cast<size_t>(position); i < shiftEnd; ++i)
        threads_[i].cell.row += rows;
    if (threads.empty()) return;
    Settle(position);
    const int32 at =
        position < GetThreadCount() ? threads_[static_cast<size_t>(position)].start : TotalLength();
    const int32 length = content.Length();
    std::vector<TextThread> put = threads;
    int32 start = at;
    for (TextThread& t : put) {
        t.start = start;
        start += t.span;
    }
    threads_.insert(threads_.begin() + position, put.begin(), put.end());
    Restart(position + static_cast<int32>(put.size()));
    text_.Insert(at, content);
    const TextAttributes plain;
    ForEachStrand([&](IStrand* s) { s->TextInserted(at, length, &plain, at); });
}

// `position` comes back clamped, and the caller must insert there. This has to run before the
// block goes in, since it reads the start of the thread now standing at `position`; it also calls
// PreDirty for the caller. The spans must add up to the content's length.
int32 TextModelImpl::StartThreadBlock(int32& position, std::vector<TextThread>& threads) {
    position = std::clamp(position, 1, GetThreadCount());
    PreDirty();
    Settle(position);
    const int32 at =
        position < GetThreadCount() ? threads_[static_cast<size_t>(position)].start : TotalLength();
    int32 start = at;
    for (TextThread& t : threads) {
        t.start = start;
        start += t.span;
    }
    return at;
}

void TextModelImpl::ThreadBlockInserted(int32 at, int32 length) {
    const TextAttributes plain;
    ForEachStrand([&](IStrand* s) { s->TextInserted(at, length, &plain, at); });
}

void TextModelImpl::RawInsertThreadBlock(int32 position, std::vector<TextThread> threads,
                                         std::u16string_view content) {
    if (threads.empty()) return;
    const int32 at = StartThreadBlock(position, threads);
    threads_.insert(threads_.begin() + position, threads.begin(), threads.end());
    Restart(position + static_cast<int32>(threads.size()));
    text_.Units().insert(static_cast<size_t>(at), content);
    ThreadBlockInserted(at, static_cast<int32>(content.size()));
}

void TextModelImpl::RawInsertOwnThreadBlock(int32 position, std::vector<TextThread> threads,
                                            std::u16string content) {
    if (threads.empty()) return;
    const int32 at = StartThreadBlock(position, threads);
    const auto count = static_cast<int32>(threads.size());
    // Threads and text choose their buffer separately. With 4 threads in the story and a block of
    // 900 at position 2, the story's first two threads go before the block and the other two after
    // it, and the block's vector becomes the story's.
    if (threads.size() > threads_.size()) {
        threads.insert(threads.begin(), threads_.begin(), threads_.begin() + position);
        threads.insert(threads.end(), threads_.begin() + position, threads_.end());
        threads_ = std::move(threads);
    } else {
        threads_.insert(threads_.begin() + position, threads.begin(), threads.end());
    }
    Restart(position + count);
    const auto length = static_cast<int32>(content.size());
    std::u16string& units = text_.Units();
    if (content.size() > units.size()) {
        content.insert(0, units, 0, static_cast<size_t>(at));
        content.append(units, static_cast<size_t>(at));
        units = std::move(content);
    } else {
        units.insert(static_cast<size_t>(at), content);
    }
    ThreadBlockInserted(at, length);
}

void TextModelImpl::RawTakeThreadTail(TextModelImpl& from, int32 first) {
    first = std::max(first, 1);
    if (&from == this || first >= from.GetThreadCount()) return;
    PreDirty();
    from.PreDirty();
    from.Settle(first);
    const int32 blockStart = from.threads_[static_cast<size_t>(first)].start;
    const int32 length = from.TotalLength() - blockStart;
    const int32 at = TotalLength();
    const int32 count = GetThreadCount();
    const auto head = static_cast<size_t>(blockStart);
    // With 1000 units in `from`, a block starting at 100 and 50 units here, `from` keeps a copy of
    // its first 100, those 100 are replaced in the buffer by this story's 50, and the resulting
    // 950 units become this story's text.
    std::u16string units = std::move(from.text_.Units());
    from.text_.Units().assign(units, 0, head);
    units.replace(0, head, text_.Units());
    text_.Units() = std::move(units);
    std::vector<TextThread> threads = std::move(from.threads_);
    const auto cut = threads.begin() + first;
    from.threads_.assign(threads.begin(), cut);
    threads.erase(threads.begin(), cut);
    threads.insert(threads.begin(), threads_.begin(), threads_.end());
    threads_ = std::move(threads);
    // A note of the story's own text belongs to the story holding it.
    for (auto t = threads_.begin() + count; t != threads_.end(); ++t)
        if (t->kind == TextThread::kFootnote && t->owner == GetUID(&from)) t->owner = GetUID(this);
    from.Restart(first);
    // The moved threads still carry their starts from the other story; they are worked out anew
    // from the old end of this one.
    Restart(count);
    const TextAttributes plain;
    ForEachStrand([&](IStrand* s) { s->TextInserted(at, length, &plain, at); });
    from.ForEachStrand([&](IStrand* s) { s->TextDeleted(blockStart, length); });
}

namespace {
bool KeepsAttributeRuns(IDataBase* db, IStrand* s) {
    Boss* boss = db ? db->GetBoss(GetUID(s)) : nullptr;
    return boss && boss->Has(IID_IATTRIBUTESTRAND);
}

// Moves the elements between the cuts (sorted, apart, [first, second)) of
// `v` together over them, once each; returns the new size.
template <class Vector>
size_t CloseCuts(Vector& v, const std::vector<std::pair<size_t, size_t>>& cuts) {
    // Needs at least one cut. With 10 elements and cuts [2, 4) and [6, 7), elements 4 and 5 move
    // to 2, then 7 to 9 move to 4, and 7 is returned for the caller to shrink to. A forward move
    // suits the overlap, as elements go towards the front.
    size_t to = cuts.front().first;
    for (size_t k = 0; k < cuts.size(); ++k) {
        const size_t from = cuts[k].second;
        const size_t end = k + 1 < cuts.size() ? cuts[k + 1].first : v.size();
        std::move(v.begin() + static_cast<std::ptrdiff_t>(from),
                  v.begin() + static_cast<std::ptrdiff_t>(end),
                  v.begin() + static_cast<std::ptrdiff_t>(to));
        to += end - from;
    }
    return to;
}
} // namespace

void TextModelImpl::RawDeleteThreadRuns(const std::vector<std::pair<int32, int32>>& runs) {
    std::vector<std::pair<size_t, size_t>> threadCuts, textCuts;
    for (auto [first, end] : runs) {
        first = std::max(first, 1); // the primary thread stays
        end = std::min(end, GetThreadCount());
        if (first >= end) continue;
        threadCuts.emplace_back(first, end);
    }
    if (threadCuts.empty()) return;
    PreDirty();
    // Text ranges and removed anchors are taken from the threads while they still stand; the last
    // thread of the last cut is the furthest start needed.
    Settle(static_cast<int32>(threadCuts.back().second) - 1);
    for (const auto& [first, end] : threadCuts) {
        const TextThread& last = threads_[end - 1];
        textCuts.emplace_back(threads_[first].start, last.start + last.span);
        NoteRemovedAnchors(*this, static_cast<int32>(textCuts.back().first),
                           static_cast<int32>(textCuts.back().second - textCuts.back().first));
    }
    auto& units = text_.Units();
    units.resize(CloseCuts(units, textCuts));
    threads_.resize(CloseCuts(threads_, threadCuts));
    Restart(static_cast<int32>(threadCuts.front().first));
    IDataBase* db = GetDataBase(this);
    ForEachStrand([&](IStrand* s) {
        if (KeepsAttributeRuns(db, s)) return;
        // From the last cut to the first, so that the indices, which count in the old text, still
        // hold: after telling of [30, 32), the cut [10, 15) is where it was.
        for (auto cut = textCuts.rbegin(); cut != textCuts.rend(); ++cut)
            s->TextDeleted(static_cast<int32>(cut->first),
                           static_cast<int32>(cut->second - cut->first));
    });
}

void TextModelImpl::RawPutThreadRuns(const std::vector<ThreadPiece>& pieces, bool plainRuns) {
    if (pieces.empty()) return;
    PreDirty();
    // Where each piece goes in the threads and the text as they stand now.
    std::vector<std::pair<int32, int32>> now; // thread position, text index
    int32 before = 0;
    // Positions count the threads with all pieces back, so those of earlier pieces are taken off:
    // a piece of 2 threads at 3 and one of 1 thread at 8 go in at 3 and 6 of the present threads.
    for (const ThreadPiece& piece : pieces) {
        now.emplace_back(std::clamp(piece.position - before, 1, GetThreadCount()), 0);
        before += static_cast<int32>(piece.threads.size());
    }
    Settle(std::min(now.back().first, GetThreadCount() - 1));
    for (auto& [position, at] : now)
        at = position < GetThreadCount() ? threads_[static_cast<size_t>(position)].start
                                         : TotalLength();
    // Opened in place from the end, a piece at a time: what stands after the
    // first piece moves once, into room the deletion left (no new arrays).
    const auto grow = [&](auto& v, auto pieceOf, auto atOf) {
        const size_t oldSize = v.size();
        size_t added = 0;
        for (const ThreadPiece& piece : pieces)
            added += pieceOf(piece).size();
        v.resize(oldSize + added);
        // The iterators are taken after the resize, which may move the storage. For ABCD with X at
        // 1 and YZ at 3, D goes to 6, YZ to 4, BC to 2 and X to 1, giving AXBCYZD. Working from
        // the back keeps elements not yet moved from being overwritten.
        auto to = v.begin() + static_cast<std::ptrdiff_t>(oldSize + added);
        auto from = v.begin() + static_cast<std::ptrdiff_t>(oldSize);
        for (size_t k = pieces.size(); k-- > 0;) {
            const auto at = v.begin() + atOf(now[k]);
            to = std::move_backward(at, from, to);
            const auto& put = pieceOf(pieces[k]);
            to = std::copy_backward(put.begin(), put.end(), to);
            from = at;
        }
    };
    grow(
        threads_, [](const ThreadPiece& p) -> const auto& { return p.threads; },
        [](const std::pair<int32, int32>& n) { return n.first; });
    grow(
        text_.Units(), [](const ThreadPiece& p) -> const auto& { return p.text.Units(); },
        [](const std::pair<int32, int32>& n) { return n.second; });
    // No piece goes in before the first, so its position is the same in both counts and the starts
    // before it still hold.
    Restart(pieces.front().position);
    const TextAttributes plain;
    IDataBase* db = GetDataBase(this);
    ForEachStrand([&](IStrand* s) {
        if (!plainRuns && KeepsAttributeRuns(db, s)) return;
        // Front to back here, with each index raised by what earlier pieces brought: 4 units at 10
        // and 3 at 20 are told at 10 and 24.
        int32 put = 0; // units put back before the piece
        for (size_t k = 0; k < pieces.size(); ++k) {
            const int32 at = now[k].second + put, length = pieces[k].text.Length();
            s->TextInserted(at, length, &plain, at);
            put += length;
        }
    });
}

// No thread moves, so starts and text are untouched. `cellOf` is applied to every thread in the
// range, notes included, and should keep the cells in the row-major order by which FindCellThread
// halves.
void TextModelImpl::RawRelabelThreads(int32 first, int32 end,
                                      const std::function<GridAddress(GridAddress)>& cellOf) {
    first = std::max(first, 1);
    end = std::min(end, GetThreadCount());
    if (first >= end) return;
    PreDirty();
    for (auto i = static_cast<size_t>(first); i < static_cast<size_t>(end); ++i)
        threads_[i].cell = cellOf(threads_[i].cell);
}

std::vector<int32> TextModelImpl::OwnerGroups() const {
    // Each anchor of the primary thread owns one group of threads after it: a
    // table its cells' threads and then those of the notes referenced in its
    // cells (owned by the table), a footnote one thread (owned by the story).
    std::vector<int32> groups;
    const UID story = GetUID(this);
    // A change of owner starts a group, but the story's notes share one owner and so count singly.
    // A primary thread, two cells, their table's note and two story notes give 1, 4 and 5.
    for (int32 i = 1; i < GetThreadCount(); ++i) {
        const auto& t = threads_[static_cast<size_t>(i)];
        const auto& prev = threads_[static_cast<size_t>(i - 1)];
        const bool storyNote = t.kind == TextThread::kFootnote && t.owner == story;
        if (storyNote || prev.owner != t.owner || prev.kind == TextThread::kPrimary)
            groups.push_back(i);
    }
    return groups;
}

bool TextModelImpl::IsCellNote(int32 position) const {
    const TextThread t = GetThread(position);
    return position > 0 && t.kind == TextThread::kFootnote && t.owner != GetUID(this);
}

TextModelImpl::TableThreads TextModelImpl::TableThreadsAt(int32 position) const {
    TableThreads tt;
    const TextThread at = GetThread(position);
    if (position <= 0 || at.kind != TextThread::kCell) return tt;
    auto sameTable = [&](int32 p, TextThread::Kind kind) {
        return p > 0 && p < GetThreadCount() && threads_[static_cast<size_t>(p)].kind == kind &&
               threads_[static_cast<size_t>(p)].owner == at.owner;
    };
    // The table's threads stand together: their ends are found by halving.
    const auto before = std::partition_point(
        threads_.rbegin() + (GetThreadCount() - position), threads_.rend() - 1,
        [&](const TextThread& t) { return t.kind == TextThread::kCell && t.owner == at.owner; });
    // The reverse search began just before `position` and left out thread 0, so the distance to
    // rend() is the index of the block's first cell: with cells 2 to 6 and position 5 it stops at
    // thread 1, and the distance is 2.
    tt.first = static_cast<int32>(threads_.rend() - before);
    tt.cells = BlockEnd(position, TextThread::kCell, at.owner) - tt.first;
    if (sameTable(tt.first + tt.cells, TextThread::kFootnote))
        tt.notes =
            BlockEnd(tt.first + tt.cells, TextThread::kFootnote, at.owner) - tt.first - tt.cells;
    return tt;
}

int32 TextModelImpl::AnchorOrdinal(int32 anchorIndex) const {
    return static_cast<int32>(std::lower_bound(anchors_.begin(), anchors_.end(), anchorIndex) -
                              anchors_.begin());
}

int32 TextModelImpl::TableOrdinal(int32 anchorIndex) const {
    int32 before = 0;
    for (auto it = anchors_.begin(); it != anchors_.end() && *it < anchorIndex; ++it)
        if (text_.UnitAt(*it) == kTextChar_Table) ++before;
    return before;
}

int32 TextModelImpl::NthTableAnchor(int32 n) const {
    // `n` goes down at table anchors alone, as the test of the unit comes first; a negative `n`
    // matches none.
    for (int32 at : anchors_)
        if (text_.UnitAt(at) == kTextChar_Table && n-- == 0) return at;
    return -1;
}

int32 TextModelImpl::ThreadPositionForAnchor(int32 anchorIndex) const {
    // Anchors and groups run in the same order, so the group with the anchor's ordinal is where
    // its threads stand or, for an anchor that has none yet, the group they go in before. When
    // there is no such group, they go at the end of the thread list.
    if (anchorIndex < GetPrimaryStoryThreadSpan()) {
        const int32 group = NthOwnerGroup(static_cast<size_t>(AnchorOrdinal(anchorIndex)));
        return group < 0 ? GetThreadCount() : group;
    }
    // A note referenced in a cell: after the table's cells, among the
    // table's notes in the order of their references.
    const TableThreads tt = TableThreadsAt(FindThread(anchorIndex));
    if (tt.first < 0) return -1;
    const int32 from = GetThread(tt.first).start;
    const auto& units = text_.Units();
    // Each marker before the index accounts for one note thread ahead of this one: with first = 3,
    // 4 cells and one earlier marker the position is 8.
    const auto before = std::count(units.begin() + from, units.begin() + anchorIndex,
                                   char16_t(kTextChar_FootnoteMarker));
    return tt.first + tt.cells + static_cast<int32>(before);
}

std::pair<int32, int32> TextModelImpl::OwnedThreads(int32 anchorIndex) const {
    if (anchorIndex < 0 || anchorIndex >= TotalLength() || !IsAnchorChar(text_.UnitAt(anchorIndex)))
        return {0, 0};
    if (anchorIndex < GetPrimaryStoryThreadSpan()) {
        const auto k = static_cast<size_t>(AnchorOrdinal(anchorIndex));
        const int32 group = NthOwnerGroup(k);
        if (group < 0) return {0, 0};
        const int32 next = NthOwnerGroup(k + 1);
        return {group, next < 0 ? GetThreadCount() : next};
    }
    // In a cell, a footnote marker alone can own a thread here. The position comes from counting,
    // so the thread found there is checked to be a cell note.
    const int32 p = ThreadPositionForAnchor(anchorIndex);
    if (p < 0 || !IsCellNote(p) || text_.UnitAt(anchorIndex) != kTextChar_FootnoteMarker)
        return {0, 0};
    return {p, p + 1};
}

void TextModelImpl::Damage(int32 start, int32 end) {
    InterfacePtr<IComposedLineStrand> wax(static_cast<IComposedLineStrand*>(
        QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    if (wax) wax->DamageRange(start, end);
}

namespace {
// An empty command counts as a failure and is not processed.
[[nodiscard]] ErrorCode RunCmd(ITextModelCmds::Cmd cmd) {
    return cmd ? CmdUtils::ProcessCommand(cmd.get()) : kFailure;
}
} // namespace

ErrorCode TextModelImpl::Insert(int32 at, const WideString* text, const AttributeBossList* attrs) {
    InterfacePtr<ITextModelCmds> cmds(this, IID_ITEXTMODELCMDS);
    if (!cmds || !text) return kFailure;
    return RunCmd(cmds->InsertCmd(at, *text, attrs));
}

ErrorCode TextModelImpl::Delete(int32 at, int32 length) {
    InterfacePtr<ITextModelCmds> cmds(this, IID_ITEXTMODELCMDS);
    return cmds ? RunCmd(cmds->DeleteCmd(at, length)) : kFailure;
}

ErrorCode TextModelImpl::Replace(int32 at, int32 length, const WideString* text) {
    InterfacePtr<ITextModelCmds> cmds(this, IID_ITEXTMODELCMDS);
    if (!cmds || !text) return kFailure;
    return RunCmd(cmds->ReplaceCmd(at, length, *text));
}

ErrorCode TextModelImpl::ApplyStyle(int32 at, int32 length, UID style, ClassID strandClass,
                                    bool16 clearOverrides, bool16 clearCharOverridesToo) {
    InterfacePtr<ITextModelCmds> cmds(this, IID_ITEXTMODELCMDS);
    return cmds ? RunCmd(cmds->ApplyStyleCmd(at, length, style, strandClass, clearOverrides,
                                             clearCharOverridesToo))
                : kFailure;
}

void TextModelImpl::ReadWrite(IPMStream* s, ImplementationID) {
    text_.ReadWrite(s);
    // Five 4-byte values for a thread: kind, owner, row, column and span. The start is not stored
    // but follows from the spans before it.
    int32 n = s->XferCount(GetThreadCount(), 4 * 5);
    if (s->IsReading()) threads_.assign(static_cast<size_t>(n), TextThread{});
    int64 total = 0; // 64 bits: spans from a damaged file must not wrap
    for (auto& t : threads_) {
        int32 kind = t.kind;
        uint32 owner = t.owner.Get();
        s->XferInt32(kind);
        s->XferInt32(owner);
        s->XferInt32(t.cell.row);
        s->XferInt32(t.cell.col);
        s->XferInt32(t.span);
        t.kind = static_cast<TextThread::Kind>(kind);
        t.owner = UID(owner);
        t.start = static_cast<int32>(total);
        // A thread must hold at least its end mark, be one of the three kinds and end inside the
        // text. A bad one fails the stream and adds nothing to `total`, and the loop goes on.
        if (t.span < 1 || kind < 0 || kind > 2 || total + t.span > text_.Length()) {
            s->SetFailed();
            continue;
        }
        total += t.span;
    }
    int32 strands = s->XferCount(static_cast<int32>(strands_.size()), 8);
    std::map<ClassID, UID> read;
    auto it = strands_.begin();
    for (int32 i = 0; i < strands; ++i) {
        uint32 cls = s->IsWriting() ? it->first.Get() : 0;
        uint32 uid = s->IsWriting() ? it->second.Get() : 0;
        s->XferInt32(cls);
        s->XferInt32(uid);
        if (s->IsWriting())
            ++it;
        else
            read[ClassID(cls)] = UID(uid);
    }
    if (!s->IsReading()) return;
    unsettled_ = GetThreadCount();
    strands_ = std::move(read);
    // A story always holds its final paragraph end, and its threads cover its text.
    if (threads_.empty() || total != text_.Length()) s->SetFailed();
    // A failed read leaves the one-paragraph story of InitEmpty rather than half-read threads,
    // because FindThread indexes threads_ without testing whether it is empty.
    if (s->Failed()) {
        text_ = WideString(std::u16string(1, u'\r'));
        threads_.assign(1, TextThread{TextThread::kPrimary, GetUID(this), {}, 0, 1});
        unsettled_ = 1;
    }
    // Done last, when text and threads are final for both outcomes: the anchors are looked for in
    // the primary thread's span, and the strands get the final length.
    ReindexAnchors();
    ForEachStrand([&](IStrand* st) { st->TextReset(TotalLength()); });
}

// ---------------------------------------------------------------------------

std::optional<AttrValue> StyleValue(IDataBase* db, UID style, ClassID attr) {
    // Based-on chains are short; the bound guards against a loop in damaged data.
    for (int32 depth = 0; style.IsValid() && depth < 64; ++depth) {
        // The nearest style in the chain that has the attribute wins. Within one style, strings
        // are asked for before numbers.
        InterfacePtr<IStyleAttributes> attrs(db, style, IID_ISTYLEATTRIBUTES);
        if (attrs) {
            if (attrs->HasString(attr.Get()))
                return AttrValue(attrs->GetString(attr.Get()).ToWideString());
            if (attrs->Has(attr.Get())) {
                // Styles keep flags and colours as numbers; these are turned into the types that
                // attribute values use, so 0 reads as false and another number as true.
                const PMReal v = attrs->Get(attr.Get());
                if (attr == kTextAttrRubyFlagBoss) return AttrValue(v != 0);
                if (attr == kTextAttrFillColorBoss) return AttrValue(UID(static_cast<uint32>(v)));
                return AttrValue(v);
            }
        }
        InterfacePtr<IStyleInfo> info(db, style, IID_ISTYLEINFO);
        if (!info) break;
        style = info->GetBasedOn();
    }
    return std::nullopt;
}

// The whole text is marked, whatever the strand held before. A story without a text model, or with
// one of another implementation, is left alone.
void StrandRestored(IDataBase* db, UID story) {
    InterfacePtr<ITextModel> model(db, story, IID_ITEXTMODEL);
    if (!model) return;
    auto* impl = dynamic_cast<TextModelImpl*>(model.get());
    if (impl) impl->Damage(0, impl->TotalLength());
}

} // namespace qhost::text

HOST_PERSISTENT_IMPLEMENTATION(qhost::text::TextModelImpl, kTextModelImpl);
