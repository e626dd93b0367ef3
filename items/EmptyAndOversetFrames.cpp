// Removing the text frames that show no text, fitting the last frames of
// overset stories, and fitting a frame to its lines without changing where
// they break.

#include "items/EmptyAndOversetFrames.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "frame/document/ItemGeometry.h"
#include "host/command/CmdUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/editing/TextSelection.h"
#include "host/text/frames/FitTextFrameCmd.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/TextIterator.h"
#include "host/ui/Alerts.h"
#include "items/FrameServices.h"
#include "items/TextFrameQueries.h"

#include <unordered_set>
#include <vector>

namespace {

InterfacePtr<IComposedLineStrand> QueryLines(const ITextModel* model) {
    if (!model) return {};
    return InterfacePtr<IComposedLineStrand>(static_cast<IComposedLineStrand*>(
        model->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
}

// The stories of the text, table and layout selections; an invalid entry for
// a selected item without a story. False when the table selection's story is missing.
bool CollectSelectedStories(IDataBase* db, UIDList& stories) {
    const UIDList text = GetSelectedItems(IID_ITEXTSELECTION);
    if (!text.IsEmpty()) stories.Append(text[0]);
    const UIDList table = GetSelectedItems(IID_ITABLESELECTION);
    if (!table.IsEmpty()) {
        if (!table[0].IsValid()) return false;
        stories.Append(table[0]);
    }
    const UIDList layout = GetSelectedItems(IID_ILAYOUTSELECTION);
    for (UID uid : layout)
        stories.Append(GetFrameStory(UIDRef(db, uid), nullptr, nullptr).GetUID());
    return true;
}

// A frame shows no text when the story's text has all been shown before it. A
// frame that shows nothing because it is too small for the next line still
// has text to show: taking it away would take the text with it.
bool ShowsNoText(const ITextFrameColumn& column, int32 primaryLength) {
    return column.TextSpan() == 0 && column.TextStart() >= primaryLength;
}

// The text frames showing no text: all frames of an empty story, else the
// frames past the end of its text.
bool MarkEmptyFrames(IDataBase* db, UID story, std::vector<UID>& marked,
                     std::unordered_set<UID>& seen) {
    InterfacePtr<ITextModel> model(db, story, IID_ITEXTMODEL);
    InterfacePtr<IFrameList> frames(db, story, IID_IFRAMELIST);
    if (!story.IsValid() || !model || !frames) return false;
    const int32 primaryLength = model->GetPrimaryStoryThreadSpan();
    const bool emptyStory = primaryLength == 1;
    for (UID frame : frames->GetFrames()) {
        InterfacePtr<ITextFrameColumn> column(db, frame, IID_ITEXTFRAMECOLUMN);
        const bool empty = emptyStory || (column && ShowsNoText(*column, primaryLength));
        if (empty && seen.insert(frame).second) marked.push_back(frame);
    }
    return true;
}

} // namespace

int32 RemoveEmptyFrames() {
    IDocument* doc = GetFrontDocument();
    if (!doc) return kFailure;
    IDataBase* db = doc->GetDocDataBase();
    UIDList stories(db);
    if (!CollectSelectedStories(db, stories)) return kFailure;
    if (stories.IsEmpty()) return kFailure;
    std::vector<UID> marked;
    std::unordered_set<UID> seen;
    for (UID story : stories)
        if (!MarkEmptyFrames(db, story, marked, seen)) return kFailure;
    RangeProgressBar progress(PMString("deleteitem", PMString::kDontTranslateDuringCall), 0,
                              static_cast<int32>(marked.size()), kTrue, kTrue);
    UIDList deletion(db);
    int32 position = 0;
    for (UID frame : marked) {
        progress.SetPosition(position++);
        if (progress.WasCancelled()) return kFailure;
        InterfacePtr<ITextFrameColumn> column(db, frame, IID_ITEXTFRAMECOLUMN);
        if (column && column->GetPageItemUID().IsValid()) deletion.Append(column->GetPageItemUID());
    }
    progress.SetPosition(progress.GetMaximum());
    return DeleteItems(deletion);
}

int32 FitOverflowFrames() {
    IDocument* doc = GetFrontDocument();
    if (!doc) return kFailure;
    IDataBase* db = doc->GetDocDataBase();
    InterfacePtr<IStoryList> stories(doc, IID_ISTORYLIST);
    if (!stories) return kFailure;
    const int32 count = stories->GetUserAccessibleStoryCount();
    RangeProgressBar progress(PMString("chuli", PMString::kDontTranslateDuringCall), 0, count,
                              kTrue, kFalse);
    for (int32 i = 0; i < count; ++i) {
        progress.SetPosition(i);
        const UIDRef story = stories->GetNthUserAccessibleStoryUID(i);
        if (!story.GetDataBase()) continue;
        InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
        InterfacePtr<IFrameList> frames(story, IID_IFRAMELIST);
        if (!model || !frames || frames->GetFrameCount() == 0) continue;
        auto lines = QueryLines(model.get());
        if (!lines || !lines->IsOverset()) continue;
        InterfacePtr<ITextFrameColumn> last(db, frames->GetFrameUID(frames->GetFrameCount() - 1),
                                            IID_ITEXTFRAMECOLUMN);
        if (!last || !last->GetPageItemUID().IsValid()) continue;
        if (ErrorCode e = FitFrameToContent(UIDRef(db, last->GetPageItemUID()), kFalse);
            e != kSuccess)
            return e;
    }
    progress.SetPosition(progress.GetMaximum());
    return kSuccess;
}

K2Vector<int32> CollectLineEnds(const UIDRef& item) {
    K2Vector<int32> ends;
    const UID frame = GetTextFrameOfItem(item);
    InterfacePtr<ITextFrameColumn> column(item.GetDataBase(), frame, IID_ITEXTFRAMECOLUMN);
    if (!column) return ends;
    InterfacePtr<ITextModel> model(column->GetTextModelRef(), IID_ITEXTMODEL);
    auto lines = QueryLines(model.get());
    if (!lines) return ends;
    // Asking for the lines composes whatever is out of date, so they are current here.
    const int32 start = column->TextStart();
    for (int32 i = 0; i < lines->GetLineCount(); ++i)
        if (const ComposedLine* line = lines->GetLine(i); line && line->start >= start)
            ends.push_back(line->End());
    return ends;
}

[[nodiscard]] ErrorCode ApplyFitCommand(const UIDList& items, int32 option) {
    FitTextFrameCmd cmd;
    cmd.SetOption(option);
    cmd.SetItemList(items);
    return CmdUtils::ProcessCommand(&cmd);
}

[[nodiscard]] ErrorCode BreakLinesAtLineEnds(const UIDRef& item) {
    if (!IsTextFrameHolder(item)) return kSuccess;
    const UIDRef story = GetFrameStory(item, nullptr, nullptr);
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!story.GetDataBase() || !model) return kFailure;
    const K2Vector<int32> ends = CollectLineEnds(item);
    const int32 total = model->TotalLength();
    const int32 primary = model->GetPrimaryStoryThreadSpan();
    const WideString lineBreak(std::u16string(1, u'\n'));
    std::vector<int32> inserted;
    for (auto it = ends.rbegin(); it != ends.rend(); ++it) {
        const int32 e = *it;
        if (e == primary || (e > primary && e >= total)) continue;
        const UTF32TextChar before = *TextIterator(model, e - 1);
        if (before == kTextChar_CR || before == kTextChar_LF) continue;
        if (model->Insert(e, &lineBreak) != kSuccess) return kFailure;
        inserted.push_back(e);
    }
    const UIDList one(item);
    if (ApplyFitCommand(one, FitTextFrameCmd::kFitToContent) != kSuccess) return kFailure;
    if (ApplyFitCommand(one, FitTextFrameCmd::kFitToLines) != kSuccess) return kFailure;
    // Every break stands behind the ones at smaller indices, so deleting from
    // the smallest recorded index up removes exactly the inserted breaks.
    for (auto it = inserted.rbegin(); it != inserted.rend(); ++it)
        if (model->Delete(*it, 1) != kSuccess) return kFailure;
    return kSuccess;
}
