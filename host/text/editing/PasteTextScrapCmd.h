#pragma once
// Pastes a text scrap before the unit at an index of a story. Pasted
// paragraphs keep their paragraph attributes; a last unfinished one joins the
// paragraph it lands in. A scrap holding tables, footnotes or anchored items
// goes only into the story's primary thread. kInvalidParameterError for an
// index outside the story. Item list: the story.

#include "host/command/ICommand.h"
#include "host/text/editing/TextScrap.h"
#include "host/text/story/TextIDs.h"

class PasteTextScrapCmd : public ICommand {
public:
    PasteTextScrapCmd()
        : ICommand(PMString("Paste Text", PMString::kDontTranslateDuringCall),
                   kPasteTextScrapCmdBoss) {}
    // The command keeps its own copy of the scrap.
    void SetData(const UIDRef& story, int32 at, const TextScrap& scrap) {
        SetItemList(UIDList(story));
        at_ = at;
        scrap_ = scrap;
    }
    [[nodiscard]] ErrorCode Do() override;

private:
    int32 at_ = 0;
    TextScrap scrap_;
};
