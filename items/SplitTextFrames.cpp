// Splitting a thread into one story per frame, and breaking a thread in front
// of a frame.

#include "items/SplitTextFrames.h"

#include "frame/document/FrontDocumentUtils.h"
#include "host/command/CmdUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/TextIterator.h"
#include "host/text/threads/MoveStoryTextCmd.h"
#include "host/text/threads/UnthreadTextFrameCmd.h"
#include "host/ui/Alerts.h"
#include "items/FrameServices.h"
#include "items/TextFrameQueries.h"

namespace {

// An empty pointer stands for an item without a text frame, so callers test the result before
// using it.
InterfacePtr<ITextFrameColumn> QueryTextFrame(const UIDRef& item) {
    const UID frame = GetTextFrameOfItem(item);
    if (!frame.IsValid()) return {};
    return InterfacePtr<ITextFrameColumn>(item.GetDataBase(), frame, IID_ITEXTFRAMECOLUMN);
}

} // namespace

[[nodiscard]] ErrorCode UnthreadFrame(const UIDRef& item) {
    auto column = QueryTextFrame(item);
    if (!column) return kFailure;
    IDataBase* db = item.GetDataBase();
    const UID previous = GetPreviousFrameOfThread(db, ::GetUID(column.get()));
    if (!previous.IsValid()) return kFailure;
    UnthreadTextFrameCmd cmd;
    // The command gets the frame before the item's own, because the link to cut is the one that
    // runs out of that frame.
    cmd.SetItemList(UIDList(UIDRef(db, previous)));
    return CmdUtils::ProcessCommand(&cmd);
}

[[nodiscard]] ErrorCode DetachFrameText(const UIDRef& item) {
    if (!IsTextFrameHolder(item)) return kFailure;
    auto column = QueryTextFrame(item);
    if (!column) return kFailure;
    // Taken before the unthreading, because the item shows another story afterwards while the text
    // still has to be moved out of this one.
    const UIDRef former = column->GetTextModelRef();
    InterfacePtr<ITextModel> model(former, IID_ITEXTMODEL);
    if (!model) return kFailure;
    const int32 start = column->TextStart();
    if (start == 0) return kFailure; // the first frame of a story keeps it
    const int32 length = model->GetPrimaryStoryThreadSpan();
    // The length counts the final paragraph end, so 1 means no other text, and a start equal to
    // the length means that no text reaches this frame.
    if (length == 1 || start == length) return kFailure;

    if (ErrorCode e = UnthreadFrame(item); e != kSuccess) return e;
    // start is above 0 here, so start - 1 is a valid position.
    const bool afterReturn = *TextIterator(model, start - 1) == kTextChar_CR;
    const UIDRef story = GetFrameStory(item, nullptr, nullptr);
    if (!story.GetDataBase()) return kFailure;
    // The range stops before the former story's final paragraph end, which has to stay behind.
    // With start 40 and length 100 it runs from 40 up to, but not including, 99.
    const TextRange moving(start, std::max(start, length - 1), 0);
    MoveStoryTextCmd move;
    move.SetData(former, moving, story, 0);
    if (ErrorCode e = CmdUtils::ProcessCommand(&move); e != kSuccess) return e;
    if (!afterReturn) return kSuccess;
    // The paragraph return that ended the former story's text now stands just
    // before its final paragraph end, as an empty last paragraph: it goes. The
    // final paragraph end itself, at `start`, is never the one to delete.
    if (model->GetPrimaryStoryThreadSpan() != start + 1 ||
        *TextIterator(model, start - 1) != kTextChar_CR)
        return kFailure;
    // With start 40 the former story now spans 41: its paragraph end is at 40 and the spare return
    // at 39 is deleted.
    return model->Delete(start - 1, 1);
}

// Works from the thread's last frame to its second, so each move carries just one frame's text.
// With frames A, B and C, C is detached first, then B, and A keeps the original story. Frames
// already detached stay so when a later one fails or the user cancels.
int32 SplitTextFrames() {
    const UIDList selection = GetSelectedItems(IID_ILAYOUTSELECTION);
    if (selection.IsEmpty()) return kFailure;
    const UIDRef first = selection.GetRef(0);
    UIDList thread(first.GetDataBase());
    const UID head = GetFirstFrameOfStory(first);
    if (head.IsValid()) CollectThreadItems(UIDRef(first.GetDataBase(), head), thread);
    RangeProgressBar progress(PMString("", PMString::kDontTranslateDuringCall), 0, thread.Length(),
                              kTrue, kTrue);
    int32 position = 0;
    // Stops at index 1 because DetachFrameText refuses the first frame of a story.
    for (int32 i = thread.Length() - 1; i >= 1; --i) {
        progress.SetPosition(position++);
        if (progress.WasCancelled()) return kFailure;
        if (ErrorCode e = DetachFrameText(thread.GetRef(i)); e != kSuccess) return e;
    }
    progress.SetPosition(progress.GetMaximum());
    return kSuccess;
}

// Frames after the selected one stay linked to it and go along into the new story.
int32 BreakTextFrames() {
    const UIDList selection = GetSelectedItems(IID_ILAYOUTSELECTION);
    if (selection.IsEmpty()) return kFailure;
    return DetachFrameText(selection.GetRef(0));
}
