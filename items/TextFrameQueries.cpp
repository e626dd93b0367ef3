/*
 * Answers questions about threads by going from a page item to its text frame, from there to the
 * story, and from the story to its frame list, whose order is the thread's order. Lookups that
 * start from a text frame share one helper for reaching that list, and the neighbour queries add a
 * step to the frame's index in it. Two further routines build on this view of the text: one
 * gathers the distinct stories found in a set of items and their nested contents, the other
 * deletes a given character from a range.
 */
#include "items/TextFrameQueries.h"

#include "items/FrameServices.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "host/command/CmdUtils.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/PageItemUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/ITextModelCmds.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/TextIterator.h"

#include <unordered_set>
#include <vector>

namespace {

InterfacePtr<IFrameList> FrameListOf(IDataBase* db, const UID& textFrame) {
    if (!db) return {};
    InterfacePtr<ITextFrameColumn> column(db, textFrame, IID_ITEXTFRAMECOLUMN);
    if (!column) return {};
    return InterfacePtr<IFrameList>(db, column->GetStoryUID(), IID_IFRAMELIST);
}

UID NeighbourInThread(IDataBase* db, const UID& textFrame, int32 step) {
    auto frames = FrameListOf(db, textFrame);
    if (!frames) return kInvalidUID;
    const int32 index = frames->GetFrameIndex(textFrame);
    // An unknown frame has to be stopped here: index -1 with a step of 1 would otherwise name
    // frame 0. The other end is not checked, so stepping back from frame 0 asks the list for frame
    // -1.
    return index < 0 ? kInvalidUID : frames->GetFrameUID(index + step);
}

IDataBase* FrontDataBase() {
    IDocument* doc = GetFrontDocument();
    return doc ? doc->GetDocDataBase() : nullptr;
}

} // namespace

bool IsTextFrameHolder(const UIDRef& item) {
    return item.GetDataBase() && PageItemUtils::IsTextFrame(item);
}

UID GetTextFrameOfItem(const UIDRef& item) {
    if (!item.GetDataBase()) return kInvalidUID;
    InterfacePtr<IGraphicFrameData> data(item, IID_IGRAPHICFRAMEDATA);
    if (!data || !data->IsTextFrame()) return kInvalidUID;
    InterfacePtr<ITextFrameColumn> column(item.GetDataBase(), data->GetTextContentUID(),
                                          IID_ITEXTFRAMECOLUMN);
    // The content UID is handed out only after it has opened as a text frame column, so callers
    // can use it as one.
    return column ? data->GetTextContentUID() : kInvalidUID;
}

UID GetFirstFrameOfStory(const UIDRef& item) {
    const UIDRef story = GetFrameStory(item, nullptr, nullptr);
    InterfacePtr<IFrameList> frames(story, IID_IFRAMELIST);
    if (!story.GetDataBase() || !frames || frames->GetFrameCount() == 0) return kInvalidUID;
    return frames->GetFrameUID(0);
}

UID GetLastFrameOfStory(IDataBase* db, const UID& textFrame) {
    auto frames = FrameListOf(db, textFrame);
    if (!frames || frames->GetFrameCount() == 0) return kInvalidUID;
    return frames->GetFrameUID(frames->GetFrameCount() - 1);
}

UID GetPreviousFrameOfThread(IDataBase* db, const UID& textFrame) {
    return NeighbourInThread(db, textFrame, -1);
}

UID GetNextFrameOfThread(IDataBase* db, const UID& textFrame) {
    return NeighbourInThread(db, textFrame, +1);
}

bool IsLastFrameOfThread(const UID& textFrame) {
    IDataBase* db = FrontDataBase();
    auto frames = FrameListOf(db, textFrame);
    return frames && frames->GetFrameIndex(textFrame) == frames->GetFrameCount() - 1;
}

UID GetTextFrameParent(const UID& textFrame) {
    IDataBase* db = FrontDataBase();
    if (!db) return kInvalidUID;
    InterfacePtr<ITextFrameColumn> column(db, textFrame, IID_ITEXTFRAMECOLUMN);
    return column ? column->GetPageItemUID() : kInvalidUID;
}

// Does not rewind to the thread's head: starting from the second of three frames gives two items.
// SplitTextFrames therefore passes the first frame, and it relies on the list's order when it
// walks back from the end.
void CollectThreadItems(const UIDRef& textFrame, UIDList& items) {
    IDataBase* db = textFrame.GetDataBase();
    UID current = textFrame.GetUID();
    while (db && current.IsValid()) {
        InterfacePtr<ITextFrameColumn> column(db, current, IID_ITEXTFRAMECOLUMN);
        // What was collected up to here stays in the list.
        if (!column) return;
        items.Append(UIDRef(db, column->GetPageItemUID()));
        current = GetNextFrameOfThread(db, current);
    }
}

namespace {

// The items whose children can hold text frames: groups, and frames holding
// pasted-in content.
bool IsContainer(const UIDRef& item) {
    if (PageItemUtils::IsGroup(item)) return true;
    InterfacePtr<IHierarchy> h(item, IID_IHIERARCHY);
    InterfacePtr<IGraphicFrameData> frame(item, IID_IGRAPHICFRAMEDATA);
    // A text frame is not a container even if it has children, so the search does not go down into
    // it.
    return h && frame && !frame->IsTextFrame() && h->GetChildCount() > 0;
}

} // namespace

// Searches nested items with an explicit stack instead of recursion. The given items are visited
// first, in order; then containers are opened from the last one found, so for groups G1 and G2 the
// stories inside G2 are listed before those inside G1.
void CollectStoriesOfItems(const UIDList& items, UIDList& stories) {
    IDataBase* db = items.GetDataBase();
    if (!db) return;
    // Starts empty and does not look at what `stories` already holds, so duplicates are caught
    // only within one call.
    std::unordered_set<UID> seen;
    std::vector<UID> stack;
    auto visit = [&](UID uid) {
        const UIDRef item(db, uid);
        if (IsTextFrameHolder(item)) {
            const UIDRef story = GetFrameStory(item, nullptr, nullptr);
            if (story.GetDataBase() && seen.insert(story.GetUID()).second)
                stories.Append(story.GetUID());
        }
        if (IsContainer(item)) stack.push_back(uid);
    };
    for (UID uid : items)
        visit(uid);
    while (!stack.empty()) {
        const UID uid = stack.back();
        stack.pop_back();
        InterfacePtr<IHierarchy> h(db, uid, IID_IHIERARCHY);
        if (!h) continue;
        for (UID child : K2Vector<UID>(h->GetChildren()))
            visit(child);
    }
}

[[nodiscard]] ErrorCode DeleteCharInRange(ITextModel* model, const TextRange& range,
                                          const UTF32TextChar& ch) {
    if (!model) return kFailure;
    InterfacePtr<ITextModelCmds> cmds(model, IID_ITEXTMODELCMDS);
    if (!cmds) return kFailure;
    int32 position = range.start;
    int32 end = range.end;
    while (position < end) {
        // Built anew on each pass, because a deletion changes the text under the iterator.
        const TextIterator it(model, position);
        const int32 units = it.Units();
        // A thread's final paragraph end cannot go; asking would delete the
        // return before it instead.
        const bool threadEnd = model->GetThreadRange(position).end == position + 1;
        if (*it == ch && !threadEnd) {
            // A character beyond the basic plane takes two units; both go.
            auto cmd = cmds->DeleteCmd(position, units);
            // A failure ends the loop, and characters deleted before it stay deleted.
            if (!cmd || CmdUtils::ProcessCommand(cmd.get()) != kSuccess) return kFailure;
            // The position stays put because the following text slides into it, and the end moves
            // in by the same amount. Deleting the hyphens of "a-b-c" over 0 to 5 removes position
            // 1 (end 4), then position 2 (end 3), and stops at 3 with "abc".
            end -= units;
        } else {
            position += units;
        }
    }
    return kSuccess;
}
