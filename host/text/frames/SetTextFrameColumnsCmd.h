#pragma once
// Gives every text frame of its item list a number of columns and a gutter.
// kInvalidParameterError for an item that is no text frame, a count outside
// 1 to kMaxFrameColumns, a gutter outside 0 to kMaxColumnGutter points, or
// gutters that leave a frame's columns no room; kCommandNotAllowed for a
// locked frame. Nothing changes unless every frame can take the columns.

#include "host/command/ICommand.h"
#include "host/text/story/TextIDs.h"

class SetTextFrameColumnsCmd : public ICommand {
public:
    SetTextFrameColumnsCmd()
        : ICommand(PMString("Text Frame Columns", PMString::kDontTranslateDuringCall),
                   kSetTextFrameColumnsCmdBoss) {}
    void SetColumns(int32 count, PMReal gutter) {
        count_ = count;
        gutter_ = gutter;
    }
    [[nodiscard]] ErrorCode Do() override;

private:
    int32 count_ = 1;
    PMReal gutter_ = 12;
};
