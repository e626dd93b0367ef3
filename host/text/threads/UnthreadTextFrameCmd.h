#pragma once
// Cuts the thread behind the frame object of its item list: the frames after
// it keep flowing together, in order, through a new story of the same
// orientation; the text stays in the old story. kInvalidParameterError when
// the frame is the last of its story.

#include "host/command/ICommand.h"
#include "host/text/story/TextIDs.h"

class UnthreadTextFrameCmd : public ICommand {
public:
    UnthreadTextFrameCmd()
        : ICommand(PMString("Unthread Text Frame", PMString::kDontTranslateDuringCall),
                   kUnthreadTextFrameCmdBoss) {}
    [[nodiscard]] ErrorCode Do() override;
};
