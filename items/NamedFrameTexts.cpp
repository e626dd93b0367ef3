/*
 * Fills the frames of one name with the cell texts of a table column, and fits such frames or sets
 * their width. InsertColumnTexts checks the table, the counts and the threading before it changes
 * the first frame; then it empties, fills and styles frame by frame, pairing frame and text by
 * index. FitNamedFrames and SetNamedItemsWidth run one operation over the same kind of list
 * through ForEachItem.
 */
#include "items/NamedFrameTexts.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemGeometry.h"
#include "frame/document/NamedItems.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/table/ITableModel.h"

#include <functional>

namespace {

const char kThreadedFrameAlert[] =
    "A frame of this name is threaded to other frames: its text runs on into them and would "
    "be lost. Break the thread and try again.";

void Alert(const char* text) {
    ShowInfoAlert(PMString(text, PMString::kDontTranslateDuringCall));
}

UIDList NamedItems(const PMString& name) {
    return FlattenNamedItems(CollectNamedItemsByPage(name), GetDatabaseOrFront(nullptr));
}

// The first failure stops the walk and is the result.
[[nodiscard]] ErrorCode ForEachItem(const UIDList& items,
                                    const std::function<ErrorCode(const UIDRef&)>& f) {
    for (int32 i = 0; i < items.Length(); ++i)
        if (f(items.GetRef(i)) != kSuccess) return kFailure;
    return kSuccess;
}

// A story without a frame list counts as not threaded. A named item without a story is therefore
// not refused here but fails later, when ClearFrameStoryText finds no text model.
bool StoryRunsOnIntoOtherFrames(const UIDRef& story) {
    InterfacePtr<IFrameList> frames(story, IID_IFRAMELIST);
    return frames && frames->GetFrameCount() > 1;
}

bool AnyThreadedFrame(const UIDList& items) {
    for (int32 i = 0; i < items.Length(); ++i)
        if (StoryRunsOnIntoOtherFrames(GetFrameStory(items.GetRef(i), nullptr, nullptr)))
            return true;
    return false;
}

} // namespace

K2Vector<WideString> GetTableColumnTexts(const UIDRef& table, int32 column) {
    K2Vector<WideString> texts;
    InterfacePtr<ITableModel> grid(table, IID_ITABLEMODEL);
    InterfacePtr<ITableTextContainer> cells(table, IID_ITABLETEXTCONTAINER);
    if (!grid || !cells) return texts;
    InterfacePtr<ITextModel> model(cells->GetTextModelRef(), IID_ITEXTMODEL);
    if (!model) return texts;
    if (column < 0 || column >= grid->GetTotalCols() || grid->GetTotalRows() == 0) return texts;
    for (int32 row = 0; row < grid->GetTotalRows(); ++row) {
        const GridAddress cell{row, column};
        // A row where GetCell finds nothing adds no entry, not an empty one: 5 rows with 3 cells
        // found give 3 texts, and InsertColumnTexts then wants exactly 3 frames.
        if (grid->GetCell(cell)) texts.push_back(GetCellText(cells, model, cell));
    }
    return texts;
}

[[nodiscard]] ErrorCode ClearFrameStoryText(const UIDRef& frame) {
    const UIDRef story = GetFrameStory(frame, nullptr, nullptr);
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!model) return kFailure;
    if (StoryRunsOnIntoOtherFrames(story)) return kThreadedFrameError;
    // Only the primary thread: the texts of the story's cells and footnotes
    // follow it and go with their anchors.
    const int32 span = model->GetPrimaryStoryThreadSpan();
    // The last character of the thread is kept: a span of 6 deletes 5 characters from index 0, and
    // a span of 1 is already empty.
    return span >= 2 ? model->Delete(0, span - 1) : kSuccess;
}

UIDList FlattenNamedItems(const K2Vector<K2Vector<UID>>& pages, IDataBase* db) {
    UIDList items(db);
    for (const auto& page : pages)
        for (UID uid : page)
            items.push_back(uid);
    return items;
}

[[nodiscard]] ErrorCode InsertColumnTexts(const PMString& name, const UIDRef& table, int32 column,
                                          const UID& paragraphStyle) {
    const UIDList items = NamedItems(name);
    InterfacePtr<ITableModel> grid(table, IID_ITABLEMODEL);
    if (!table.GetDataBase() || !grid) {
        Alert("No Contents");
        return kFailure;
    }
    const K2Vector<WideString> texts = GetTableColumnTexts(table, column);
    // Equal counts keep texts[k] in range in the loop below. No frames and no texts also match,
    // and the call then succeeds without a change.
    if (items.Length() != static_cast<int32>(texts.size())) {
        Alert("Wrong");
        return kFailure;
    }
    // Looking at the whole list first means that one threaded frame leaves the others untouched
    // too.
    if (AnyThreadedFrame(items)) {
        Alert(kThreadedFrameAlert);
        return kFailure;
    }
    for (int32 k = 0; k < items.Length(); ++k) {
        const UIDRef frame = items.GetRef(k);
        // Emptying comes first, since an insertion at index 0 would otherwise push the old text
        // along instead of replacing it.
        if (ClearFrameStoryText(frame) != kSuccess) return kFailure;
        if (InsertTextInFrame(frame, 0, &texts[static_cast<size_t>(k)]) != kSuccess)
            return kFailure;
        if (ApplyStyleToFrameStory(frame, paragraphStyle) != kSuccess) return kFailure;
    }
    return kSuccess;
}

[[nodiscard]] ErrorCode FitNamedFrames(const PMString& name) {
    return ForEachItem(NamedItems(name),
                       [](const UIDRef& item) { return FitFrameToContent(item, kTrue); });
}

[[nodiscard]] ErrorCode SetNamedItemsWidth(const PMString& name, const PMReal& width) {
    return ForEachItem(NamedItems(name), [&](const UIDRef& item) {
        const PMRect bounds = GetItemBounds(item, 0);
        return ResizeItem(item, bounds.LeftTop(), width, bounds.Bottom() - bounds.Top());
    });
}
