// Linking text frames: the selected frames in reading order (top to bottom),
// or every frame named "ALL_LINK" page by page, which are then removed but the
// first once their text has flowed into it.

#include "items/LinkTextFrames.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "frame/document/ItemGeometry.h"
#include "frame/document/NamedItems.h"
#include "host/command/CmdUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/ITextModel.h"
#include "host/text/threads/LinkTextFramesCmd.h"
#include "host/ui/Alerts.h"
#include "items/FrameServices.h"
#include "items/TextFrameQueries.h"

#include <unordered_set>

namespace {

const PMString kAllLinkName("ALL_LINK", PMString::kDontTranslateDuringCall);

// The first text frames of the frames' stories, each story once, in order of first meeting.
UIDList StoryHeads(const UIDList& frames) {
    UIDList heads(frames.GetDataBase());
    std::unordered_set<UID> seen;
    for (UID uid : frames) {
        const UID head = GetFirstFrameOfStory(UIDRef(frames.GetDataBase(), uid));
        if (head.IsValid() && seen.insert(head).second) heads.Append(head);
    }
    return heads;
}

// A story with text gets a paragraph return in front, so that it starts a
// paragraph of its own behind the story it joins. Whether its first frame is
// large enough to show any of that text does not matter.
[[nodiscard]] ErrorCode SeparateFromPrevious(const ITextFrameColumn& head) {
    InterfacePtr<ITextModel> model(head.GetTextModelRef(), IID_ITEXTMODEL);
    if (!model) return kFailure;
    if (model->GetPrimaryStoryThreadSpan() < 2) return kSuccess;
    const WideString paragraphReturn(std::u16string(1, u'\r'));
    return model->Insert(0, &paragraphReturn);
}

} // namespace

[[nodiscard]] ErrorCode LinkFrameList(const UIDList& frames) {
    IDataBase* db = frames.GetDataBase();
    const UIDList heads = StoryHeads(frames);
    if (!db || heads.Length() < 2) return kFailure;
    UID chainEnd = GetLastFrameOfStory(db, heads[0]);
    RangeProgressBar progress(PMString("", PMString::kDontTranslateDuringCall), 1,
                              heads.Length() - 1, kTrue, kTrue);
    for (int32 k = 1; k < heads.Length(); ++k) {
        progress.SetPosition(k);
        if (progress.WasCancelled()) return kFailure;
        InterfacePtr<ITextFrameColumn> last(db, chainEnd, IID_ITEXTFRAMECOLUMN);
        InterfacePtr<ITextFrameColumn> head(db, heads[k], IID_ITEXTFRAMECOLUMN);
        if (!last || !head) return kFailure;
        if (ErrorCode e = SeparateFromPrevious(*head); e != kSuccess) return e;
        LinkTextFramesCmd link;
        link.SetFrames(UIDRef(db, chainEnd), UIDRef(db, heads[k]));
        if (ErrorCode e = CmdUtils::ProcessCommand(&link); e != kSuccess) return e;
        chainEnd = GetLastFrameOfStory(db, heads[k]);
    }
    return kSuccess;
}

int32 LinkTextFrames() {
    const UIDList selection = GetSelectedItems(IID_ILAYOUTSELECTION);
    UIDList frames(selection.GetDataBase());
    for (UID uid : selection)
        if (IsTextFrameHolder(UIDRef(selection.GetDataBase(), uid))) frames.Append(uid);
    if (frames.IsEmpty()) return kFailure;
    // Top to bottom by the frames' top edge; equal tops keep the selection order.
    SortItemsByReferencePoint(frames, kFalse, PMRect::kTopMiddle, kFalse);
    return LinkFrameList(frames);
}

int32 LinkAllTextFrames() {
    IDocument* doc = GetFrontDocument();
    if (!doc) return kFailure;
    IDataBase* db = doc->GetDocDataBase();
    UIDList all(db);
    for (const K2Vector<UID>& page : CollectNamedItemsByPage(kAllLinkName)) {
        UIDList onPage(db);
        for (UID uid : page)
            onPage.Append(uid);
        SortItemsByReferencePoint(onPage, kFalse, PMRect::kTopLeft, kFalse);
        // Only text frames are linked, and so only they may be removed: a named
        // rectangle or group has no text to pass on, and a group would take
        // its unnamed frames with it.
        for (UID uid : onPage)
            if (IsTextFrameHolder(UIDRef(db, uid))) all.Append(uid);
    }
    if (ErrorCode e = LinkFrameList(all); e != kSuccess) return e;
    for (int32 i = 1; i < all.Length(); ++i)
        if (ErrorCode e = DeleteItems(UIDList(UIDRef(db, all[i]))); e != kSuccess) return e;
    return kSuccess;
}
