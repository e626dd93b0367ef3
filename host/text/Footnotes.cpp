/*
 * Maps footnote markers in a story's primary text to the threads that hold the notes, and moves or
 * copies text between places. No table of notes is kept: ListFootnotes derives the pairs from the
 * order of the anchors, and the lookups by marker and by thread both rely on it. Moving and
 * copying share one routine that takes a clipping, deletes the source for a move, and then pastes.
 */
#include "host/text/Footnotes.h"

#include "host/command/CmdUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/text/ITextModelCmds.h"
#include "host/text/TextInternal.h"
#include "host/text/TextOps.h"

#include <algorithm>

namespace qhost::text {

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
        // Tables and footnotes share one count of anchors. With a table at 3 and a marker at 7, a
        // range starting at 5 begins with ordinal 1, so the marker takes groups[1].
        auto k = static_cast<size_t>(m->AnchorOrdinal(start));
        for (int32 i = start; i < end; ++i) {
            const char16_t u = text.UnitAt(i);
            if (!IsAnchorChar(u)) continue;
            if (u == kTextChar_FootnoteMarker && k < groups.size()) notes.push_back({i, groups[k]});
            // Every anchor advances the ordinal, including a table that yields no record;
            // otherwise later notes would get the wrong thread.
            ++k;
        }
        return notes;
    }
    const WideString& text = model->GetText();
    const int32 end = std::min(range.end, model->GetPrimaryStoryThreadSpan());
    // Footnote threads follow the primary thread in the order of their
    // references; tables' cell threads lie between them.
    int32 thread = 1;
    // The walk starts at 0 even when the range starts later, because a note's thread number
    // depends on all the anchors before it.
    for (int32 i = 0; i < end; ++i) {
        const char16_t u = text.UnitAt(i);
        if (u == kTextChar_Table) {
            const int32 first = thread;
            UID owner = model->GetThread(first).owner;
            // Skips the cells of this table only; the owner test stops at a neighbouring table's
            // cells. A table with four cells at threads 1 to 4 leaves the next note at thread 5.
            while (thread < model->GetThreadCount() &&
                   model->GetThread(thread).kind == TextThread::kCell &&
                   model->GetThread(thread).owner == owner)
                ++thread;
        } else if (u == kTextChar_FootnoteMarker) {
            // Markers before the range are not recorded but still use up a thread.
            if (i >= range.start) notes.push_back({i, thread});
            ++thread;
        }
    }
    return notes;
}

int32 FootnoteThreadAt(const ITextModel* model, int32 anchor) {
    if (!model || anchor < 0 || anchor >= model->GetPrimaryStoryThreadSpan() ||
        model->GetText().UnitAt(anchor) != kTextChar_FootnoteMarker)
        return -1;
    const auto notes = ListFootnotes(model, TextRange(anchor, anchor + 1));
    return notes.empty() ? -1 : notes.front().thread;
}

// The reverse lookup lists the notes of the whole primary text and searches for the thread; -1 if
// it is no footnote thread or no marker leads to it.
int32 FootnoteAnchorOf(const ITextModel* model, int32 thread) {
    if (!model || thread <= 0 || thread >= model->GetThreadCount() ||
        model->GetThread(thread).kind != TextThread::kFootnote)
        return -1;
    for (const auto& note : ListFootnotes(model, TextRange(0, model->TotalLength())))
        if (note.thread == thread) return note.anchor;
    return -1;
}

int32 FootnotePrefixLength(const ITextModel*, int32) {
    return 0;
}

// Counts the markers up to and including the anchor, so numbers start at 1. With markers at 4 and
// 9, anchor 9 gives 2 and anchor 6 gives 1.
int32 FootnoteNumber(const ITextModel* model, int32 anchor) {
    if (!model) return 0;
    int32 n = 0;
    const WideString& text = model->GetText();
    for (int32 i = 0; i <= anchor && i < model->GetPrimaryStoryThreadSpan(); ++i)
        if (text.UnitAt(i) == kTextChar_FootnoteMarker) ++n;
    return n;
}

namespace {

[[nodiscard]] ErrorCode CopyOrMove(const UIDRef& source, const TextRange& range,
                                   const UIDRef& destination, int32 at, bool move) {
    InterfacePtr<ITextModel> from(source, IID_ITEXTMODEL);
    InterfacePtr<ITextModel> to(destination, IID_ITEXTMODEL);
    InterfacePtr<ITextModelCmds> cmds(source, IID_ITEXTMODELCMDS);
    if (!from || !to || !cmds) return kFailure;
    // An empty range succeeds before its bounds or the destination index are checked.
    if (range.IsEmpty()) return kSuccess;
    if (range.start < 0 || range.end > from->TotalLength() || at < 0 || at >= to->TotalLength())
        return kInvalidParameterError;
    // The thread's final paragraph end never leaves it.
    const TextRange thread = from->GetThreadRange(range.start);
    // Also keeps the range within a single thread: in a thread from 0 to 10, the range may end at
    // 9 at most.
    if (range.end > thread.end - 1) return kInvalidParameterError;
    const bool sameStory = source == destination;
    // A move into the inside of its own range has no place left to land. Both edges are allowed.
    if (move && sameStory && at > range.start && at < range.end) return kInvalidParameterError;
    TextClipping clip;
    // The clipping must be taken before the deletion, since a move pastes from it after the source
    // text is gone.
    if (ErrorCode e = CopyText(from, range, clip); e != kSuccess) return e;
    int32 target = at;
    if (move) {
        auto del = cmds->DeleteCmd(range.start, range.Length());
        if (!del) return kFailure;
        if (ErrorCode e = CmdUtils::ProcessCommand(del.get()); e != kSuccess) return e;
        // Deleting shifts what follows: moving 2 to 5 to index 8 pastes at 5. A target at or
        // before the start stays as it is.
        if (sameStory && at >= range.end) target -= range.Length();
    }
    if (ErrorCode e = PasteText(to, target, clip); e != kSuccess) return e;
    // After a move, the items the clipping refers to are deleted only once the paste has
    // succeeded; a copy leaves them in place.
    return move ? DeleteClippedItems(clip) : kSuccess;
}

} // namespace

ErrorCode MoveText(const UIDRef& source, const TextRange& range, const UIDRef& destination,
                   int32 at) {
    return CopyOrMove(source, range, destination, at, true);
}

ErrorCode CopyTextTo(const UIDRef& source, const TextRange& range, const UIDRef& destination,
                     int32 at) {
    return CopyOrMove(source, range, destination, at, false);
}

} // namespace qhost::text
