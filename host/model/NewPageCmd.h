#pragma once
// Adds pages to a spread. Item list: the spread; after processing, the new
// pages in order.

#include "host/command/ICommand.h"
#include "host/model/ModelIDs.h"

class NewPageCmd : public ICommand {
public:
    NewPageCmd()
        : ICommand(PMString("New Pages", PMString::kDontTranslateDuringCall), kNewPageCmdBoss) {}
    // `count` pages before the spread's page `position` (its page count: at the end).
    void SetData(int32 count, int32 position) {
        count_ = count;
        position_ = position;
    }
    [[nodiscard]] ErrorCode Do() override;

private:
    int32 count_ = 1;
    int32 position_ = 0;
};
