/*
 * Swaps a strand's runs over a fixed range with those the delta holds, so a second swap restores
 * the first state. Change must run before undo. It takes the old group number from the caller and
 * leaves the strand's own number alone.
 */
#include "host/text/story/StrandRunsDelta.h"

#include "host/text/story/TextInternal.h"

#include <utility>

namespace qhost::text {

StrandRunsDelta::StrandRunsDelta(UID story, UID strand, const TextRange& range)
    : story_(story), strand_(strand), range_(range) {}

void StrandRunsDelta::Change(IDataBase* db, std::vector<RunList::Run> runs, int32 lastGroupBefore) {
    runs_ = ExchangeStrandRuns(db, strand_, range_.start, range_.Length(), std::move(runs));
    lastGroup_ = lastGroupBefore;
}

void StrandRunsDelta::Exchange(IDataBase* db) {
    runs_ = ExchangeStrandRuns(db, strand_, range_.start, range_.Length(), std::move(runs_));
    lastGroup_ = ExchangeStrandLastGroup(db, strand_, lastGroup_);
    if (TextModelImpl* model = GetTextModelImpl(db, story_))
        model->Damage(range_.start, range_.end);
}

} // namespace qhost::text
