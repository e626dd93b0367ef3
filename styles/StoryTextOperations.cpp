/*
 * Inserts footnotes, moves ranges into them, copies or moves text between stories and tells which
 * stories document loops pass over. The footnote functions test the place with CanInsertFootnoteAt
 * before they change the story through IStoryNotes; CopyStoryText and TransferStoryText hand their
 * ranges to the same interface, while CopyStoryRange and ProcessTextUtilityCommand run host
 * commands. No state is kept between calls, so indexes must fit the story as it stands at the
 * call. The recurring care is for final paragraph ends, which stay in their own thread.
 */
#include "styles/StoryTextOperations.h"

#include "host/command/CmdUtils.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/text/editing/PasteTextScrapCmd.h"
#include "host/text/story/IStoryNotes.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/ITextModelCmds.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/threads/MoveStoryTextCmd.h"

#include <algorithm>

namespace {

// Brings both ends into 0 to length and keeps the end at or after the start: with length 20, -3 to
// 50 becomes 0 to 20, and 30 to 25 becomes the empty range 20 to 20.
TextRange Clamped(const TextRange& r, int32 length) {
    const int32 start = std::clamp(r.start, 0, length);
    return TextRange(start, std::clamp(r.end, start, length));
}

// A range with no unit outside one thread and not its final paragraph end.
bool InsideOneThread(const ITextModel* model, const TextRange& range) {
    // The bounds are tested before GetThreadRange is asked about the start.
    if (range.start < 0 || range.end > model->TotalLength()) return false;
    const TextRange thread = model->GetThreadRange(range.start);
    // In a thread of 40 to 60 the range may end at 59 at most, which leaves out unit 59, the final
    // paragraph end.
    return range.end <= thread.end - 1;
}

// Indexes the text directly without checks of its own, so the range must already lie within the
// story. ConvertRangeToFootnote asks InsideOneThread first, and its || stops there on a refusal.
bool HoldsAnchor(const ITextModel* model, const TextRange& range) {
    const auto& units = model->GetText().Units();
    return std::any_of(units.begin() + range.start, units.begin() + range.end, [](char16_t u) {
        return u == kTextChar_Table || u == kTextChar_FootnoteMarker;
    });
}

} // namespace

bool16 CanInsertFootnoteAt(ITextModel* model, int32 index) {
    // An index equal to TotalLength is refused too: no unit stands there whose thread could be
    // looked up.
    if (!model || index < 0 || index >= model->TotalLength()) return kFalse;
    return model->GetThread(model->FindThread(index)).kind != TextThread::kFootnote;
}

[[nodiscard]] ErrorCode InsertFootnoteWithText(const WideString& text, int32 index,
                                               ITextModel* model) {
    if (!CanInsertFootnoteAt(model, index)) return kFailure;
    InterfacePtr<IStoryNotes> notes(model, IID_ISTORYNOTES);
    return notes && notes->InsertFootnote(index, text) == kSuccess ? kSuccess : kFailure;
}

[[nodiscard]] ErrorCode ConvertRangeToFootnote(ITextModel* model, const TextRange& range,
                                               int32* footnoteEnd) {
    if (!model || !CanInsertFootnoteAt(model, range.start)) return kFailure;
    // A note cannot hold another note or a table.
    if (range.end < range.start || !InsideOneThread(model, range) || HoldsAnchor(model, range))
        return kFailure;
    const UIDRef story = ::GetUIDRef(model);
    InterfacePtr<IStoryNotes> notes(model, IID_ISTORYNOTES);
    if (!notes || notes->InsertFootnote(range.start, WideString()) != kSuccess) return kFailure;
    const int32 thread = notes->GetFootnoteThread(range.start);
    if (thread < 0) return kFailure;
    // The new note's marker took one unit at range.start, so the text has moved up by one: a range
    // of 10 to 15 is now 11 to 16.
    const TextRange source(range.start + 1, range.end + 1);
    // The place just before the note's final paragraph end. Source and destination are both
    // counted after the insertion and before the move, as MoveTextTo needs within one story.
    const int32 destination = std::max(model->GetThread(thread).Range().end - 1, 0);
    if (notes->MoveTextTo(source, story, destination) != kSuccess) return kFailure;
    if (footnoteEnd) {
        // The move can shift thread bounds, so the note is looked up again through its marker,
        // which still stands at range.start because the moved text came after it.
        const int32 moved = notes->GetFootnoteThread(range.start);
        if (moved < 0) return kFailure;
        *footnoteEnd = model->GetThread(moved).Range().end;
    }
    return kSuccess;
}

[[nodiscard]] ErrorCode CopyStoryText(const UIDRef& sourceStory, const UIDRef& destinationStory,
                                      const TextRange& source, const TextRange& destination,
                                      bool16) {
    InterfacePtr<IStoryNotes> notes(sourceStory, IID_ISTORYNOTES);
    // Only destination.start is passed on; destination.end has no effect and nothing is deleted
    // first, unlike in CopyStoryRange.
    return notes ? notes->CopyTextTo(source, destinationStory, destination.start) : kFailure;
}

[[nodiscard]] ErrorCode TransferStoryText(const UIDRef& sourceStory, const UIDRef& destinationStory,
                                          const TextRange& source, const TextRange& destination,
                                          bool16) {
    InterfacePtr<IStoryNotes> notes(sourceStory, IID_ISTORYNOTES);
    // As with copying, destination.end is not used.
    return notes ? notes->MoveTextTo(source, destinationStory, destination.start) : kFailure;
}

[[nodiscard]] ErrorCode CopyStoryRange(const UIDRef& sourceStory, const UIDRef& destinationStory,
                                       const TextRange& source, const TextRange& destination,
                                       bool16) {
    InterfacePtr<ITextModel> from(sourceStory, IID_ITEXTMODEL);
    InterfacePtr<ITextModel> to(destinationStory, IID_ITEXTMODEL);
    InterfacePtr<ITextModelCmds> cmds(destinationStory, IID_ITEXTMODELCMDS);
    if (!from || !to || !cmds) return kFailure;
    const TextRange copied = Clamped(source, from->TotalLength());
    TextScrap scrap;
    // The scrap is filled before the deletion below, since both ranges may lie in one story and
    // overlap; deleting first could remove the text to be copied.
    if (!copied.IsEmpty() && scrap.CopyFrom(from, copied) != kSuccess) return kFailure;
    // The final paragraph end of a thread is never replaced.
    const TextRange replaced = Clamped(destination, to->TotalLength() - 1);
    if (!replaced.IsEmpty()) {
        auto cmd = cmds->DeleteCmd(replaced.start, replaced.Length());
        if (!cmd || CmdUtils::ProcessCommand(cmd.get()) != kSuccess) return kFailure;
    }
    if (scrap.IsEmpty()) return kSuccess;
    PasteTextScrapCmd paste;
    // The deletion began at replaced.start, so that index still marks where the old text stood.
    paste.SetData(destinationStory, replaced.start, scrap);
    return CmdUtils::ProcessCommand(&paste);
}

[[nodiscard]] ErrorCode ProcessTextUtilityCommand(const UIDRef& source, const UIDRef& targetStory,
                                                  bool16) {
    InterfacePtr<ITextModel> from(source, IID_ITEXTMODEL);
    InterfacePtr<ITextModel> to(targetStory, IID_ITEXTMODEL);
    if (!from || !to) return kFailure;
    // The primary thread's span leaves out cell and note threads, which travel with their anchors.
    // A source span of 12 moves 0 to 11, and a target span of 30 receives it at 29.
    const TextRange whole(0, from->GetPrimaryStoryThreadSpan() - 1);
    MoveStoryTextCmd move;
    move.SetData(source, whole, targetStory, to->GetPrimaryStoryThreadSpan() - 1);
    return CmdUtils::ProcessCommand(&move);
}

bool16 IsStoryExcluded(const UIDRef& story) {
    InterfacePtr<IFrameList> frames(story, IID_IFRAMELIST);
    // A story without frames is not excluded, and neither is one whose first frame or page item
    // cannot be reached: exclusion needs a page item that is found and has no parent.
    if (!frames || frames->GetFrameCount() == 0) return kFalse;
    IDataBase* db = story.GetDataBase();
    // Only the first frame is examined; its answer stands for the whole story.
    InterfacePtr<ITextFrameColumn> column(db, frames->GetFrameUID(0), IID_ITEXTFRAMECOLUMN);
    if (!column) return kFalse;
    InterfacePtr<IHierarchy> item(db, column->GetPageItemUID(), IID_IHIERARCHY);
    return item && !item->GetParentUID().IsValid();
}
