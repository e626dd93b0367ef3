/*
 * Works in two passes over the item list: the first resolves each item to its text column object
 * and tests lock and fit, the second sets the columns. The resolved pointers are kept between the
 * passes, so the second has no lookup left that could fail.
 */
#include "host/text/frames/SetTextFrameColumnsCmd.h"

#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/StoryInterfaces.h"

#include <vector>

namespace {

// Goes from the page item through its graphic frame data to the text content object, which holds
// the columns. An empty pointer means the item is no text frame.
InterfacePtr<ITextFrameColumn> TextFrameOf(const UIDRef& item) {
    InterfacePtr<IGraphicFrameData> data(item, IID_IGRAPHICFRAMEDATA);
    if (!data || !data->IsTextFrame()) return {};
    return InterfacePtr<ITextFrameColumn>(item.GetDataBase(), data->GetTextContentUID(),
                                          IID_ITEXTFRAMECOLUMN);
}

// Orientation belongs to the story, not the frame; a frame whose story gives none counts as
// horizontal.
bool IsVertical(const ITextFrameColumn& frame) {
    InterfacePtr<IStoryOrientation> orientation(::GetDataBase(&frame), frame.GetStoryUID(),
                                                IID_ISTORYORIENTATION);
    return orientation && orientation->GetOrientation() != 0;
}

} // namespace

ErrorCode SetTextFrameColumnsCmd::Do() {
    const UIDList& items = GetItemList();
    IDataBase* db = items.GetDataBase();
    if (!db || items.IsEmpty()) return kInvalidParameterError;
    // Every frame is checked before any changes.
    std::vector<InterfacePtr<ITextFrameColumn>> frames;
    for (UID uid : items) {
        const UIDRef item(db, uid);
        InterfacePtr<ILockPosition> lock(item, IID_ILOCKPOSITION);
        if (lock && lock->IsLocked()) return kCommandNotAllowed;
        InterfacePtr<ITextFrameColumn> frame = TextFrameOf(item);
        if (!frame || !ITextFrameColumn::ColumnsFit(frame->GetContentBounds(), IsVertical(*frame),
                                                    count_, gutter_))
            return kInvalidParameterError;
        frames.push_back(std::move(frame));
    }
    for (auto& frame : frames)
        frame->SetColumns(count_, gutter_);
    return kSuccess;
}
