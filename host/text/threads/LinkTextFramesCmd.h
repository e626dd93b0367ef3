#pragma once
// Links the last frame of one story to the first frame of another story of
// the same database: the second story's text joins the end of the first, its
// frames follow the first story's frames, and the second story goes.
// kInvalidParameterError for frames of one story (a frame linked to itself
// too), a frame that is not its story's last (first), or other databases.

#include "host/base/UID.h"
#include "host/command/ICommand.h"
#include "host/text/story/TextIDs.h"

class LinkTextFramesCmd : public ICommand {
public:
    LinkTextFramesCmd()
        : ICommand(PMString("Link Text Frames", PMString::kDontTranslateDuringCall),
                   kLinkTextFramesCmdBoss) {}
    // Frame objects (a text frame's ITextFrameColumn), not the page items.
    void SetFrames(const UIDRef& previousFrame, const UIDRef& nextFrame) {
        previous_ = previousFrame;
        next_ = nextFrame;
        if (previousFrame.IsValid()) SetItemList(UIDList(previousFrame));
    }
    [[nodiscard]] ErrorCode Do() override;

private:
    UIDRef previous_, next_;
};
