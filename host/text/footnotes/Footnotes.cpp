/*
 * Finds a story's footnotes from their reference characters and carries text between threads and
 * stories. The lookups rest on one rule: the threads after the primary one stand in the order of
 * the anchors that own them, so an anchor's place gives its thread. A TextModelImpl answers from
 * its owner groups; for another ITextModel the threads are counted from the story's start, and
 * references in table cells are not found. Move and copy share one routine that clips the range,
 * deletes it when moving, then pastes.
 */
#include "host/text/footnotes/Footnotes.h"

#include "host/command/CmdUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/AnchoredItems.h"
#include "host/text/story/ITextModelCmds.h"
#include "host/text/story/TextInternal.h"
#include "host/text/table/TextClipping.h"

#include <algorithm>

namespace qhost::text {

namespace {

// The notes referenced in [start, end) of the cells' threads, in text order.
void ListCellFootnotes(const TextModelImpl& m, int32 start, int32 end,
                       std::vector<FootnoteRecord>& notes) {
    const WideString& text = m.GetText();
    // Cell threads stand after the primary thread, so with a span of 50 and a `start` of 10 the
    // walk begins at 50.
    for (int32 i = std::max(start, m.GetPrimaryStoryThreadSpan()); i < end; ++i) {
        if (text.UnitAt(i) != kTextChar_FootnoteMarker) continue;
        if (m.GetThread(m.FindThread(i)).kind != TextThread::kCell) continue;
        const auto [first, last] = m.OwnedThreads(i);
        if (first < last) notes.push_back({i, first});
    }
}

} // namespace

std::vector<FootnoteRecord> ListFootnotes(const ITextModel* model, const TextRange& range) {
    std::vector<FootnoteRecord> notes;
    if (!model) return notes;
    if (const auto* m = dynamic_cast<const TextModelImpl*>(model)) {
        // Each anchor owns the group of threads of its ordinal: only the
        // range is walked, however many notes stand before it.
        const auto groups = m->OwnerGroups();
        const WideString& text = m->GetText();
        const int32 start = std::max(range.start, 0);
        const int32 end = std::min(range.end, m->GetPrimaryStoryThreadSpan());
        // The group index of the first anchor at or after `start`; `k` and `i` must advance in
        // step from here.
        auto k = static_cast<size_t>(m->AnchorOrdinal(start));
        for (int32 i = start; i < end; ++i) {
            const char16_t u = text.UnitAt(i);
            if (!IsAnchorChar(u)) continue;
            if (u == kTextChar_FootnoteMarker && k < groups.size()) notes.push_back({i, groups[k]});
            // Tables take a group too, so `k` passes every anchor, not just notes: from k = 0, a
            // table and then a note make the note read groups[1].
            ++k;
        }
        ListCellFootnotes(*m, start, std::min(range.end, m->TotalLength()), notes);
        return notes;
    }
    const WideString& text = model->GetText();
    const int32 end = std::min(range.end, model->GetPrimaryStoryThreadSpan());
    // Footnote threads follow the primary thread in the order of their
    // references; tables' cell threads lie between them.
    int32 thread = 1;
    // Starts at 0 even for a later range, because each earlier anchor moves `thread` on.
    for (int32 i = 0; i < end; ++i) {
        const char16_t u = text.UnitAt(i);
        if (u == kTextChar_Table) {
            const int32 first = thread;
            UID owner = model->GetThread(first).owner;
            // A table's threads share one owner, including notes made in its cells. With four
            // cells and one such note in threads 1 to 5, the next primary reference gets thread 6.
            while (thread < model->GetThreadCount() && model->GetThread(thread).owner == owner)
                ++thread;
        } else if (u == kTextChar_FootnoteMarker) {
            if (i >= range.start) notes.push_back({i, thread});
            ++thread;
        }
    }
    return notes;
}

int32 FootnoteThreadAt(const ITextModel* model, int32 anchor) {
    if (!model || anchor < 0 || anchor >= model->TotalLength() ||
        model->GetText().UnitAt(anchor) != kTextChar_FootnoteMarker)
        return -1;
    if (const auto* m = dynamic_cast<const TextModelImpl*>(model)) {
        // The pair is half-open, and an empty one means the marker owns no thread.
        const auto [first, end] = m->OwnedThreads(anchor);
        return first < end && m->GetThread(first).kind == TextThread::kFootnote ? first : -1;
    }
    const auto notes = ListFootnotes(model, TextRange(anchor, anchor + 1));
    return notes.empty() ? -1 : notes.front().thread;
}

int32 FootnoteAnchorOf(const ITextModel* model, int32 thread) {
    if (!model || thread <= 0 || thread >= model->GetThreadCount() ||
        model->GetThread(thread).kind != TextThread::kFootnote)
        return -1;
    // Walks the whole story on each call; to resolve many threads, list the notes once and search
    // that result.
    for (const auto& note : ListFootnotes(model, TextRange(0, model->TotalLength())))
        if (note.thread == thread) return note.anchor;
    return -1;
}

int32 FootnotePrefixLength(const ITextModel*, int32) {
    return 0;
}

int32 FootnotesInTableAt(const ITextModel* model, int32 anchor) {
    if (!model || anchor < 0 || anchor >= model->TotalLength() ||
        model->GetText().UnitAt(anchor) != kTextChar_Table)
        return 0;
    const auto* m = dynamic_cast<const TextModelImpl*>(model);
    if (!m) return 0;
    const auto [first, end] = m->OwnedThreads(anchor);
    int32 notes = 0;
    // Notes made in cells lie in the table's own group, so four cell threads and two note threads
    // give 2.
    for (int32 t = first; t < end; ++t)
        if (model->GetThread(t).kind == TextThread::kFootnote) ++notes;
    return notes;
}

int32 FootnoteNumber(const ITextModel* model, int32 anchor) {
    if (!model) return 0;
    // Note threads stand in the order a reader meets their references: the
    // story's own text, and a table's cells where the table stands.
    const int32 thread = FootnoteThreadAt(model, anchor);
    if (thread < 0) return 0;
    int32 n = 0;
    // Thread 0 is the primary thread and is passed over. If threads 1 to 4 are cell, note, cell,
    // note, the note in thread 4 gets number 2.
    for (int32 t = 1; t <= thread; ++t)
        if (model->GetThread(t).kind == TextThread::kFootnote) ++n;
    return n;
}

namespace {

[[nodiscard]] ErrorCode CopyOrMove(const UIDRef& source, const TextRange& range,
                                   const UIDRef& destination, int32 at, bool move) {
    InterfacePtr<ITextModel> from(source, IID_ITEXTMODEL);
    InterfacePtr<ITextModel> to(destination, IID_ITEXTMODEL);
    InterfacePtr<ITextModelCmds> cmds(source, IID_ITEXTMODELCMDS);
    if (!from || !to || !cmds) return kFailure;
    // Comes before the bounds checks, so an empty range succeeds whatever `at` is.
    if (range.IsEmpty()) return kSuccess;
    if (range.start < 0 || range.end > from->TotalLength() || at < 0 || at >= to->TotalLength())
        return kInvalidParameterError;
    // The thread's final paragraph end never leaves it.
    const TextRange thread = from->GetThreadRange(range.start);
    // Also keeps the range inside one thread: for a thread over [10, 20) the closing unit is 19,
    // so `range.end` may be 19 at most.
    if (range.end > thread.end - 1) return kInvalidParameterError;
    const bool sameStory = source == destination;
    // Either edge of the range is allowed as a target and puts the text back where it was.
    if (move && sameStory && at > range.start && at < range.end) return kInvalidParameterError;
    TextClipping clip;
    // The clipping must be taken before the deletion, while the source still holds the text.
    if (ErrorCode e = CopyText(from, range, clip); e != kSuccess) return e;
    int32 target = at;
    if (move) {
        // The paste copies the items anchored in the moved text: deleting it
        // first must leave them for DeleteClippedItems.
        const KeepAnchoredItems keep;
        auto del = cmds->DeleteCmd(range.start, range.Length());
        if (!del) return kFailure;
        if (ErrorCode e = CmdUtils::ProcessCommand(del.get()); e != kSuccess) return e;
        // `at` was counted before the deletion. Moving [5, 8) to 12 pastes at 9, while a target of
        // 2 stays 2.
        if (sameStory && at >= range.end) target -= range.Length();
    }
    if (ErrorCode e = PasteText(to, target, clip); e != kSuccess) return e;
    // Comes last because the paste needs the original items to copy from; a plain copy leaves them
    // in place.
    return move ? DeleteClippedItems(clip) : kSuccess;
}

} // namespace

[[nodiscard]] ErrorCode MoveText(const UIDRef& source, const TextRange& range,
                                 const UIDRef& destination, int32 at) {
    return CopyOrMove(source, range, destination, at, true);
}

[[nodiscard]] ErrorCode CopyTextTo(const UIDRef& source, const TextRange& range,
                                   const UIDRef& destination, int32 at) {
    return CopyOrMove(source, range, destination, at, false);
}

} // namespace qhost::text
