#pragma once
// Gives the page of its item list a new width and height, keeping a
// pasteboard point in place; the pages after it in its spread, with the items
// whose centre lies on them, move sideways by the change of width.

#include "host/base/PMRect.h"
#include "host/command/ICommand.h"
#include "host/model/ModelIDs.h"

class ResizePageCmd : public ICommand {
public:
    ResizePageCmd()
        : ICommand(PMString("Resize Page", PMString::kDontTranslateDuringCall),
                   kResizePageCmdBoss) {}
    void SetData(const PMPoint& fixed, PMReal width, PMReal height) {
        fixed_ = fixed;
        width_ = width;
        height_ = height;
    }
    [[nodiscard]] ErrorCode Do() override;

private:
    PMPoint fixed_;
    PMReal width_ = 0, height_ = 0;
};
