#pragma once
// The undo record of a change of one attribute strand's runs over a range
// that leaves the text as it is, such as ruby put over a whole story. It
// keeps the runs the range does not hold now, and the strand's last group
// number; undo and redo both exchange them with the strand's. Neither copies
// a run or images the strand, and each costs what the other does.

#include "host/object/UndoDelta.h"
#include "host/text/story/RunList.h"
#include "host/text/story/TextTypes.h"

#include <vector>

namespace qhost::text {

class StrandRunsDelta : public UndoDelta {
public:
    StrandRunsDelta(UID story, UID strand, const TextRange& range);
    // The change itself: `runs` go in place of the range's, which the delta
    // keeps with the last group number the strand had before the change.
    void Change(IDataBase* db, std::vector<RunList::Run> runs, int32 lastGroupBefore);

    void Undo(IDataBase* db) override { Exchange(db); }
    void Redo(IDataBase* db) override { Exchange(db); }
    std::vector<UID> Covered() const override { return {strand_}; }

private:
    void Exchange(IDataBase* db);

    UID story_, strand_;
    TextRange range_;
    std::vector<RunList::Run> runs_;
    int32 lastGroup_ = 0;
};

// Puts `runs` in place of a strand's runs over [start, start + length) and
// returns those (see RunList::Exchange).
std::vector<RunList::Run> ExchangeStrandRuns(IDataBase* db, UID strand, int32 start, int32 length,
                                             std::vector<RunList::Run> runs);
// A strand's last group number.
int32 StrandLastGroup(IDataBase* db, UID strand);
// Sets a strand's last group number; returns the one it had.
int32 ExchangeStrandLastGroup(IDataBase* db, UID strand, int32 lastGroup);

} // namespace qhost::text
