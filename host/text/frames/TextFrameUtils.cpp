/*
 * Wraps CreateTextFrameCmd in a single call that sets up the command, processes it and hands back
 * the new item; columns get the default gutter.
 */
#include "host/text/frames/TextFrameUtils.h"

#include "host/command/CmdUtils.h"
#include "host/text/frames/CreateTextFrameCmd.h"
#include "host/text/story/ITextFrameColumn.h"

namespace TextFrameUtils {

[[nodiscard]] ErrorCode CreateTextFrame(const UIDRef& parent, const PMRect& bounds,
                                        int32 boundsSpace, int32 columns, int32 orientation,
                                        bool16 newStory, ClassID frameClass, UIDRef* frame) {
    // Refused before the command runs, so no frame is made that the caller can't be told about.
    if (!frame) return kInvalidParameterError;
    CreateTextFrameCmd cmd;
    cmd.SetColumns(columns, kDefaultColumnGutter);
    cmd.SetData(parent, bounds, boundsSpace);
    cmd.SetOrientation(orientation);
    cmd.SetNewStory(newStory);
    cmd.SetFrameClass(frameClass);
    // On an error `*frame` keeps its old value.
    if (ErrorCode e = CmdUtils::ProcessCommand(&cmd); e != kSuccess) return e;
    *frame = cmd.GetItemList().GetRef(0);
    return kSuccess;
}

} // namespace TextFrameUtils
