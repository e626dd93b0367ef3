#pragma once
// Fitting text frames to their text: the host's fitting command with its
// options, and the text model's answer to the layout's fit-frame-to-content.
// A frame that is the last of an overset story grows until the story's text
// fits; other frames fit the lines they show now.

#include "host/base/PMRect.h"
#include "host/command/ICommand.h"
#include "host/object/HostIDs.h"
#include "host/text/TextIDs.h"

constexpr ClassID kFitTextFrameCmdBoss = qhost::ids::T + 0x73;

namespace qhost::text {

enum FitTextFrameOption : int32 {
    // The frame's depth (height; width for vertical text) takes its lines' extent.
    kFitFrameToContent = 2,
    // The frame's measure (width; height for vertical text) takes its longest line's.
    kFitFrameToLines = 8
};

// The inner bounds that fit the text frame (a text-frame page item) by the
// option; false when it is no text frame, the option is unknown, or its text
// cannot be made to fit. May change the frame's shape while measuring: run it
// inside a command.
bool FitTextFrameBounds(const UIDRef& item, int32 option, PMRect* bounds);

// Fits every text frame of its item list by the option (any other item fails).
class FitTextFrameCmd : public ICommand {
public:
    FitTextFrameCmd()
        : ICommand(PMString("Fit Text Frame", PMString::kDontTranslateDuringCall),
                   kFitTextFrameCmdBoss) {}
    void SetOption(int32 option) { option_ = option; }
    [[nodiscard]] ErrorCode Do() override;

private:
    int32 option_ = kFitFrameToContent;
};

} // namespace qhost::text
