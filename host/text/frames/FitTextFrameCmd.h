#pragma once
// Fits every text frame of its item list to its text by the option; any
// other item fails with kInvalidParameterError, a locked one with
// kCommandNotAllowed. A frame that is the last of an overset story grows
// until the story's text fits; other frames fit the lines they show now.

#include "host/command/ICommand.h"
#include "host/text/story/TextIDs.h"

class FitTextFrameCmd : public ICommand {
public:
    enum Option : int32 {
        // The frame's depth (height; width for vertical text) takes its lines' extent.
        kFitToContent = 2,
        // The frame's measure (width; height for vertical text) takes its longest line's.
        kFitToLines = 8
    };

    FitTextFrameCmd()
        : ICommand(PMString("Fit Text Frame", PMString::kDontTranslateDuringCall),
                   kFitTextFrameCmdBoss) {}
    void SetOption(int32 option) { option_ = option; }
    [[nodiscard]] ErrorCode Do() override;

private:
    int32 option_ = kFitToContent;
};
