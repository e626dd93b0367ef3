#pragma once
// The fitting operations of the host's fit utility that move or scale a
// graphic frame's content inside the frame (fitting the frame to its content
// is FitFrameToContentCmd). Each takes graphic frames in its item list, or
// placed content, which stands for the frame that holds it; the frame's
// shape stays as it is. Failures: kInvalidParameterError for an item that is
// no graphic frame (or content of one) or content without extent,
// kCommandNotAllowed for locked content.

#include "host/model/ModelCommands.h"

constexpr ClassID kFitContentToFrameCmdBoss = qhost::ids::M + 0x94;
constexpr ClassID kFitContentPropCmdBoss = qhost::ids::M + 0x95;
constexpr ClassID kCenterContentInFrameCmdBoss = qhost::ids::M + 0x96;

class FittingCommand : public ModelCommand {
public:
    using ModelCommand::ModelCommand;
    [[nodiscard]] ErrorCode Do() override;

protected:
    // The content's new bounds in the frame's inner coordinates.
    virtual PMRect Target(const PMRect& content, const PMRect& frame) const = 0;
};

// Scales the content, width and height apart, to the frame's bounds.
class FitContentToFrameCmd : public FittingCommand {
public:
    FitContentToFrameCmd() : FittingCommand("Fit Content to Frame", kFitContentToFrameCmdBoss) {}

protected:
    PMRect Target(const PMRect& content, const PMRect& frame) const override;
};

// Scales the content by one factor so that it fits inside the frame whole,
// and centres it there.
class FitContentPropCmd : public FittingCommand {
public:
    FitContentPropCmd() : FittingCommand("Fit Content Proportionally", kFitContentPropCmdBoss) {}

protected:
    PMRect Target(const PMRect& content, const PMRect& frame) const override;
};

// Moves the content, unscaled, so that its centre meets the frame's.
class CenterContentInFrameCmd : public FittingCommand {
public:
    CenterContentInFrameCmd() : FittingCommand("Center Content", kCenterContentInFrameCmdBoss) {}

protected:
    PMRect Target(const PMRect& content, const PMRect& frame) const override;
};

namespace FittingUtils {
// The fit utility's operations by number: 0 content to frame, 1 content
// proportionally, 2 frame to content, 3 centre content. Each runs its command
// on the items; kInvalidParameterError for another number.
enum FitOperation : int32 {
    kFitContentToFrame = 0,
    kFitContentProportionally = 1,
    kFitFrameToContent = 2,
    kCenterContentInFrame = 3,
};
[[nodiscard]] ErrorCode Fit(const UIDList& items, int32 operation);
} // namespace FittingUtils
