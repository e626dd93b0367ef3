/*
 * Creates text frame objects and moves them into and out of stories. Membership is held on two
 * sides: the story's IFrameList has the frames in order, and the frame's ITextFrameColumn names
 * the story, so threading and unthreading write both. The work runs inside Run, which makes it a
 * command and passes on the error code of the lambda. Interfaces are looked up and tested before
 * the first list is touched.
 */
#include "host/text/threads/TextThreadOps.h"

#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/TextOpsSupport.h"

namespace qhost::text {

using ops::Run;

UID NewTextFrameObject(IDataBase* db, UID pageItem, const PMRect& fallback) {
    if (!db) return kInvalidUID;
    UID frame;
    const ErrorCode e = Run("New Text Frame", kStoryFramesChangedMessage, {}, [&]() {
        frame = db->NewUID(kTextFrameColumnBoss);
        InterfacePtr<ITextFrameColumn> column(db, frame, IID_ITEXTFRAMECOLUMN);
        if (!column) return kFailure;
        column->SetPageItemUID(pageItem);
        column->SetFallbackBounds(fallback);
        return kSuccess;
    });
    // NewUID may have filled `frame` before a later step failed, so the error code decides what is
    // returned, not the UID.
    return e == kSuccess ? frame : kInvalidUID;
}

[[nodiscard]] ErrorCode UnthreadFrame(const UIDRef& frameObject) {
    return Run("Unthread Frame", kStoryFramesChangedMessage, frameObject, [=]() {
        InterfacePtr<ITextFrameColumn> column(frameObject, IID_ITEXTFRAMECOLUMN);
        if (!column) return kInvalidParameterError;
        // The column is the only way to the old story here, so its list must be found before
        // SetStoryUID clears the name. Without a list the call still succeeds.
        InterfacePtr<IFrameList> old(frameObject.GetDataBase(), column->GetStoryUID(),
                                     IID_IFRAMELIST);
        if (old) old->RemoveFrame(frameObject.GetUID());
        column->SetStoryUID(kInvalidUID);
        return kSuccess;
    });
}

[[nodiscard]] ErrorCode ThreadFrame(const UIDRef& story, UID frameObject, int32 at) {
    return Run("Thread Frame", kStoryFramesChangedMessage, story, [=]() {
        IDataBase* db = story.GetDataBase();
        InterfacePtr<IFrameList> frames(story, IID_IFRAMELIST);
        InterfacePtr<ITextFrameColumn> column(db, frameObject, IID_ITEXTFRAMECOLUMN);
        if (!frames || !column) return kInvalidParameterError;
        // The frame leaves its old list before it enters the new one. In a move within one story
        // `at` therefore counts the frames that remain: with A, B, C, moving A behind C takes 2,
        // not 3.
        if (InterfacePtr<IFrameList> old(db, column->GetStoryUID(), IID_IFRAMELIST); old)
            old->RemoveFrame(frameObject);
        frames->InsertFrame(frameObject, at);
        column->SetStoryUID(story.GetUID());
        return kSuccess;
    });
}

UID AttachTextFrame(const UIDRef& pageItem, const UIDRef& story, int32 at) {
    UID frame;
    const ErrorCode e = Run("Attach Text Frame", kStoryFramesChangedMessage, story, [&]() {
        IDataBase* db = pageItem.GetDataBase();
        InterfacePtr<IGraphicFrameData> data(pageItem, IID_IGRAPHICFRAMEDATA);
        InterfacePtr<IFrameList> frames(story, IID_IFRAMELIST);
        if (!data || !frames || db != story.GetDataBase()) return kInvalidParameterError;
        frame = db->NewUID(kTextFrameColumnBoss);
        InterfacePtr<ITextFrameColumn> column(db, frame, IID_ITEXTFRAMECOLUMN);
        if (!column) return kFailure;
        column->SetPageItemUID(pageItem.GetUID());
        column->SetStoryUID(story.GetUID());
        // The item and its frame object must name each other: SetPageItemUID above is the other
        // half of this link.
        data->SetTextContentUID(frame);
        frames->InsertFrame(frame, at);
        return kSuccess;
    });
    return e == kSuccess ? frame : kInvalidUID;
}

} // namespace qhost::text
