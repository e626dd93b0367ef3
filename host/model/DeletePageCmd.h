#pragma once
// Deletes the pages of its item list with the items whose centre lies on
// them. A spread keeps at least one page, so the last page of a spread (and of
// the document) cannot go: kInvalidParameterError.

#include "host/command/ICommand.h"
#include "host/model/ModelIDs.h"

class DeletePageCmd : public ICommand {
public:
    DeletePageCmd()
        : ICommand(PMString("Delete Pages", PMString::kDontTranslateDuringCall),
                   kDeletePageCmdBoss) {}
    // Unless kept together, every spread that lost a page keeps only its first
    // remaining page; the others move to spreads of their own that follow it.
    void SetKeepSpreadsTogether(bool16 keep) { keep_ = keep; }
    [[nodiscard]] ErrorCode Do() override;

private:
    bool16 keep_ = kTrue;
};
