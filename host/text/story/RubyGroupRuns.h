#pragma once
// The ruby strand's runs once groups of ruby are written over them.

#include "host/text/story/ITextModelCmds.h"
#include "host/text/story/RunList.h"

#include <vector>

namespace qhost::text {

// `before`: the strand's runs over [start, end of the last group), cut to it;
// `groups`: valid, in order and not overlapping. Each group that is not
// empty gets the ruby flag, its reading and its own group number, from
// `firstGroup` on, as applying the groups one by one would. Runs with the
// same values besides ruby and the same reading share one list of values.
std::vector<RunList::Run> WriteRubyGroups(const std::vector<RunList::Run>& before, int32 start,
                                          const std::vector<ITextModelCmds::RubyGroup>& groups,
                                          int32 firstGroup);

} // namespace qhost::text
