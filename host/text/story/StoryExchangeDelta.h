#pragma once
// The undo record of a change that put a stretch of a story's text, threads
// and attribute runs in place at once: it keeps the side the story does not
// hold now, moved rather than imaged, and undo and redo both exchange it with
// the story's. Each kind says what it keeps and how it is exchanged.

#include "host/object/UndoDelta.h"

#include <utility>
#include <vector>

namespace qhost::text {

class StoryExchangeDelta : public UndoDelta {
public:
    void Undo(IDataBase* db) override { Exchange(db); }
    void Redo(IDataBase* db) override { Exchange(db); }
    std::vector<UID> Covered() const override {
        std::vector<UID> uids{story_};
        uids.insert(uids.end(), strands_.begin(), strands_.end());
        return uids;
    }

protected:
    StoryExchangeDelta(UID story, std::vector<UID> strands)
        : story_(story), strands_(std::move(strands)) {}
    virtual void Exchange(IDataBase* db) = 0;

    UID story_;
    std::vector<UID> strands_;
};

} // namespace qhost::text
