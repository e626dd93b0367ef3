#pragma once
// Moves a range of one story's primary thread (its final paragraph end
// excluded) to an index of another story's primary thread, or of the same
// story outside the range, with its attributes; tables, footnotes and
// anchored items travel with the text. Item list: the destination story.

#include "host/base/UID.h"
#include "host/command/ICommand.h"
#include "host/text/story/TextIDs.h"
#include "host/text/story/TextTypes.h"

class MoveStoryTextCmd : public ICommand {
public:
    MoveStoryTextCmd()
        : ICommand(PMString("Move Text", PMString::kDontTranslateDuringCall),
                   kMoveStoryTextCmdBoss) {}
    void SetData(const UIDRef& source, const TextRange& range, const UIDRef& destination,
                 int32 at) {
        source_ = source;
        range_ = range;
        at_ = at;
        SetItemList(UIDList(destination));
    }
    [[nodiscard]] ErrorCode Do() override;

private:
    UIDRef source_;
    TextRange range_;
    int32 at_ = 0;
};
