#include "host/text/threads/ThreadCommands.h"

#include "host/text/threads/LinkTextFramesCmd.h"
#include "host/text/threads/MoveStoryTextCmd.h"
#include "host/text/threads/UnthreadTextFrameCmd.h"

#include "host/command/CmdUtils.h"
#include "host/model/ModelOps.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/AnchoredItems.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/TextEditDelta.h"
#include "host/text/story/TextInternal.h"
#include "host/text/story/TextOpsSupport.h"
#include "host/text/story/TextStoryOps.h"
#include "host/text/table/TextClipping.h"
#include "host/text/threads/StoryTextMove.h"
#include "host/text/threads/TextThreadOps.h"

#include <algorithm>

namespace qhost::text {

namespace {

InterfacePtr<IAttributeStrand> ParaStrand(const ITextModel& model) {
    return InterfacePtr<IAttributeStrand>(static_cast<IAttributeStrand*>(
        model.QueryStrand(kParaAttrStrandBoss, IID_IATTRIBUTESTRAND)));
}

struct FramePlace {
    InterfacePtr<ITextFrameColumn> column;
    InterfacePtr<IFrameList> frames;
    TextModelImpl* model = nullptr;
    UID story;
    int32 index = -1;
};

FramePlace Locate(const UIDRef& frame) {
    FramePlace p;
    if (!frame.GetDataBase()) return p;
    p.column = InterfacePtr<ITextFrameColumn>(frame, IID_ITEXTFRAMECOLUMN);
    if (!p.column) return p;
    p.story = p.column->GetStoryUID();
    p.frames = InterfacePtr<IFrameList>(frame.GetDataBase(), p.story, IID_IFRAMELIST);
    p.model = GetTextModelImpl(frame.GetDataBase(), p.story);
    p.index = p.frames ? p.frames->GetFrameIndex(frame.GetUID()) : -1;
    return p;
}

[[nodiscard]] ErrorCode DoLinkFrames(const UIDRef& previousFrame, const UIDRef& nextFrame) {
    IDataBase* db = previousFrame.GetDataBase();
    FramePlace a = Locate(previousFrame), b = Locate(nextFrame);
    if (!db || db != nextFrame.GetDataBase() || !a.model || !b.model || a.story == b.story)
        return kInvalidParameterError;
    if (a.index != a.frames->GetFrameCount() - 1 || b.index != 0) return kInvalidParameterError;
    const int32 secondLength = b.model->GetPrimaryStoryThreadSpan();

    TextClipping clip;
    if (ErrorCode e = CopyText(b.model, {0, secondLength}, clip); e != kSuccess) return e;
    const int32 oldEnd = a.model->GetPrimaryStoryThreadSpan() - 1;
    if (ErrorCode e = PasteText(a.model, oldEnd, clip); e != kSuccess) return e;
    // The second story's final paragraph end now ends the joined thread. The
    // deletion records itself: linking a book's frames in one step must not
    // image the growing story once per link. It is recorded as the two
    // paragraph ends becoming one, since an undo cannot put text back after
    // the story's last unit.
    const int32 surplus = oldEnd + secondLength;
    RecordedEdit(*a.model, surplus - 1, 2, surplus - 1, surplus + 1, [&] {
        a.model->RawDelete(surplus, 1);
        return 1;
    });
    a.model->Damage(oldEnd, surplus);

    const K2Vector<UID> moving = b.frames->GetFrames();
    for (UID frame : moving)
        if (ErrorCode e = ThreadFrame(UIDRef(db, a.story), frame, -1); e != kSuccess) return e;
    return DeleteStory(UIDRef(db, b.story));
}

[[nodiscard]] ErrorCode DoUnthreadAfter(const UIDRef& frame) {
    IDataBase* db = frame.GetDataBase();
    FramePlace p = Locate(frame);
    if (!p.model || p.index < 0 || p.index >= p.frames->GetFrameCount() - 1)
        return kInvalidParameterError;
    InterfacePtr<IStoryOrientation> orientation(db, p.story, IID_ISTORYORIENTATION);
    const UID story = NewStory(db, orientation ? orientation->GetOrientation() : 0);
    TextModelImpl* fresh = GetTextModelImpl(db, story);
    if (!fresh) return kFailure;
    // The new story's only paragraph is the continuation of the old story's last.
    auto from = ParaStrand(*p.model);
    auto to = ParaStrand(*fresh);
    const AttributeRun last =
        from ? from->GetRunAt(p.model->GetPrimaryStoryThreadSpan() - 1) : AttributeRun{};
    if (to && last.value) {
        to->SetRuns(0, 1, *last.value);
        fresh->Damage(0, 1);
    }
    const K2Vector<UID> all = p.frames->GetFrames();
    for (size_t i = static_cast<size_t>(p.index) + 1; i < all.size(); ++i)
        if (ErrorCode e = ThreadFrame(UIDRef(db, story), all[i], -1); e != kSuccess) return e;
    return kSuccess;
}

// Text whose anchors are tables goes from one story to the other as one
// recorded change: the text and the tables move, nothing is copied, and the
// emptied source holds no table left to delete. Observers of both stories
// hear of it as of a paste and a deletion.
[[nodiscard]] ErrorCode MoveBetweenStories(const UIDRef& source, const TextRange& range,
                                           const UIDRef& destination, int32 at) {
    const TextRange pasted(at, at + range.Length());
    return ops::RunTextEdit("Paste", destination, pasted, [=]() {
        return ops::RunTextEdit("Delete Text", source, TextRange(range.start, range.start), [=]() {
            IDataBase* db = source.GetDataBase();
            TextModelImpl* from = GetTextModelImpl(db, source.GetUID());
            TextModelImpl* to = GetTextModelImpl(db, destination.GetUID());
            if (!from || !to) return kFailure;
            MoveStoryTextRecorded(*from, range, *to, at);
            return kSuccess;
        });
    });
}

[[nodiscard]] ErrorCode DoMoveStoryText(const UIDRef& source, const TextRange& range,
                                        const UIDRef& destination, int32 at) {
    IDataBase* db = source.GetDataBase();
    TextModelImpl* from = GetTextModelImpl(db, source.GetUID());
    TextModelImpl* to = GetTextModelImpl(destination.GetDataBase(), destination.GetUID());
    if (!db || db != destination.GetDataBase() || !from || !to) return kInvalidParameterError;
    const int32 sourceEnd = from->GetPrimaryStoryThreadSpan() - 1;
    const int32 destinationEnd = to->GetPrimaryStoryThreadSpan() - 1;
    if (range.start < 0 || range.end > sourceEnd || range.end < range.start || at < 0 ||
        at > destinationEnd)
        return kInvalidParameterError;
    if (range.IsEmpty()) return kSuccess;
    const bool sameStory = from == to;
    if (sameStory && at > range.start && at < range.end) return kInvalidParameterError;

    if (!sameStory && MovableByTransfer(*from, range))
        return MoveBetweenStories(source, range, destination, at);

    TextClipping clip;
    if (ErrorCode e = CopyText(from, range, clip); e != kSuccess) return e;
    const int32 n = range.Length();
    if (sameStory && at >= range.end) {
        // The paste copies the items anchored in the moved text: deleting it
        // first must leave them for DeleteClippedItems.
        const KeepAnchoredItems keep;
        if (ErrorCode e = from->Delete(range.start, n); e != kSuccess) return e;
        if (ErrorCode e = PasteText(to, at - n, clip); e != kSuccess) return e;
    } else {
        if (ErrorCode e = PasteText(to, at, clip); e != kSuccess) return e;
        const int32 shifted = sameStory ? range.start + n : range.start;
        if (ErrorCode e = from->Delete(shifted, n); e != kSuccess) return e;
    }
    // The moved text's items now stand in the pasted text as copies.
    return DeleteClippedItems(clip);
}

// Takes a text frame item's frame object out of its story, and the story out
// of the document once it has no frame left.
[[nodiscard]] ErrorCode DetachTextFrame(const UIDRef& item) {
    IDataBase* db = item.GetDataBase();
    InterfacePtr<IGraphicFrameData> data(item, IID_IGRAPHICFRAMEDATA);
    if (!data || !data->IsTextFrame()) return kSuccess;
    const UIDRef frame(db, data->GetTextContentUID());
    InterfacePtr<ITextFrameColumn> column(frame, IID_ITEXTFRAMECOLUMN);
    if (!column) return kSuccess;
    const UIDRef story = column->GetTextModelRef();
    column.reset();
    if (ErrorCode e = UnthreadFrame(frame); e != kSuccess) return e;
    data->SetTextContentUID(kInvalidUID);
    if (ErrorCode e = db->DeleteUID(frame.GetUID()); e != kSuccess) return e;
    InterfacePtr<IFrameList> rest(story, IID_IFRAMELIST);
    if (rest && rest->GetFrameCount() == 0) {
        rest.reset();
        return DeleteStory(story);
    }
    return kSuccess;
}

struct DeleteHookRegistrar {
    DeleteHookRegistrar() { qhost::model::ItemDeleteHooks().push_back(DetachTextFrame); }
} deleteHookRegistrar;

} // namespace

} // namespace qhost::text

ErrorCode LinkTextFramesCmd::Do() {
    return qhost::text::DoLinkFrames(previous_, next_);
}

ErrorCode UnthreadTextFrameCmd::Do() {
    const UIDList& items = GetItemList();
    return items.Length() == 1 ? qhost::text::DoUnthreadAfter(items.GetRef(0))
                               : kInvalidParameterError;
}

ErrorCode MoveStoryTextCmd::Do() {
    const UIDList& items = GetItemList();
    return items.Length() == 1 ? qhost::text::DoMoveStoryText(source_, range_, items.GetRef(0), at_)
                               : kInvalidParameterError;
}

namespace qhost::text {

[[nodiscard]] ErrorCode LinkFrames(const UIDRef& previousFrame, const UIDRef& nextFrame) {
    LinkTextFramesCmd cmd;
    cmd.SetFrames(previousFrame, nextFrame);
    return CmdUtils::ProcessCommand(&cmd);
}

[[nodiscard]] ErrorCode UnthreadAfter(const UIDRef& frame) {
    UnthreadTextFrameCmd cmd;
    cmd.SetItemList(UIDList(frame));
    return CmdUtils::ProcessCommand(&cmd);
}

[[nodiscard]] ErrorCode MoveStoryText(const UIDRef& source, const TextRange& range,
                                      const UIDRef& destination, int32 at) {
    MoveStoryTextCmd cmd;
    cmd.SetData(source, range, destination, at);
    return CmdUtils::ProcessCommand(&cmd);
}

} // namespace qhost::text
