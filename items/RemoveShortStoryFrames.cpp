/*
 * Walks the user-accessible stories from the highest index down and hands those that pass the
 * length test to a helper, which deletes the page items holding their frames. Both loops run
 * backwards because they index live lists that the deletions can shorten. The first failing delete
 * ends the run, and deletions already made stay for the caller to deal with.
 */
#include "items/ItemsServices.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/ui/Alerts.h"

namespace {

// The last frame of the thread goes first, so the thread shrinks from its end.
[[nodiscard]] ErrorCode DeleteThreadFrames(const UIDRef& story) {
    IDataBase* db = story.GetDataBase();
    InterfacePtr<IFrameList> frames(story, IID_IFRAMELIST);
    if (!frames) return kSuccess;
    for (int32 j = frames->GetFrameCount() - 1; j >= 0; --j) {
        InterfacePtr<ITextFrameColumn> column(db, frames->GetFrameUID(j), IID_ITEXTFRAMECOLUMN);
        // A frame without a column or a valid page item is passed over and does not fail the run.
        if (!column || !column->GetPageItemUID().IsValid()) continue;
        const ErrorCode result = DeleteItems(UIDList(UIDRef(db, column->GetPageItemUID())));
        if (result != kSuccess) return result;
    }
    return kSuccess;
}

} // namespace

[[nodiscard]] ErrorCode RemoveShortStoryFrames(int32 limit) {
    IDocument* doc = GetFrontDocument();
    if (!doc) return kFailure;
    InterfacePtr<IStoryList> stories(doc, IID_ISTORYLIST);
    if (!stories) return kFailure;
    const int32 count = stories->GetUserAccessibleStoryCount();
    RangeProgressBar progress(PMString("chuli", PMString::kDontTranslateDuringCall), 0, count,
                              kTrue, kTrue);
    for (int32 i = count - 1; i >= 0; --i) {
        // Counts up while i falls: with 5 stories, i = 4 reports 1 and i = 0 reports 5.
        progress.SetPosition(count - i);
        if (progress.WasCancelled()) return kFailure;
        const UIDRef story = stories->GetNthUserAccessibleStoryUID(i);
        if (!story.GetDataBase()) continue;
        InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
        if (!model || model->TotalLength() > limit) continue;
        const ErrorCode result = DeleteThreadFrames(story);
        if (result != kSuccess) return result;
    }
    return kSuccess;
}
