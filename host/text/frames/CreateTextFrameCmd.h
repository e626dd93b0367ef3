#pragma once
// Makes a text frame in front of the children of its parent (a spread layer
// or a group), with its columns (one unless told otherwise) and, unless told
// otherwise, a story of its own threaded through it. Item list: the parent;
// after processing, the new frame page item. kInvalidParameterError for a
// parent that holds no items, empty or unbounded bounds, a bounds space that
// is neither of TextFrameUtils's, an orientation other than 0 (horizontal)
// or 1 (vertical), a class that is no text frame, or columns the frame cannot
// hold (as SetTextFrameColumnsCmd refuses them; a frame without a story of
// its own takes its columns once it is threaded).

#include "host/base/PMRect.h"
#include "host/command/ICommand.h"
#include "host/model/ModelIDs.h"
#include "host/text/frames/TextFrameUtils.h"
#include "host/text/story/TextIDs.h"

class CreateTextFrameCmd : public ICommand {
public:
    CreateTextFrameCmd()
        : ICommand(PMString("New Text Frame", PMString::kDontTranslateDuringCall),
                   kCreateTextFrameCmdBoss) {}
    // The bounds in the parent's space or on the pasteboard (TextFrameUtils::BoundsSpace).
    void SetData(const UIDRef& parent, const PMRect& bounds,
                 int32 boundsSpace = TextFrameUtils::kPasteboardBounds) {
        SetItemList(UIDList(parent));
        bounds_ = bounds;
        boundsSpace_ = boundsSpace;
    }
    // The new story's orientation.
    void SetOrientation(int32 orientation) { orientation_ = orientation; }
    // Without a story of its own the frame shows no text until it is threaded.
    void SetNewStory(bool16 newStory) { newStory_ = newStory; }
    void SetColumns(int32 count, PMReal gutter) {
        columns_ = count;
        gutter_ = gutter;
    }
    // kTextFrameItemBoss or a class derived from it.
    void SetFrameClass(ClassID frameClass) { frameClass_ = frameClass; }
    [[nodiscard]] ErrorCode Do() override;

private:
    PMRect bounds_;
    int32 boundsSpace_ = TextFrameUtils::kPasteboardBounds;
    int32 orientation_ = 0;
    bool16 newStory_ = kTrue;
    ClassID frameClass_ = kTextFrameItemBoss;
    int32 columns_ = 1;
    PMReal gutter_ = 12;
};
