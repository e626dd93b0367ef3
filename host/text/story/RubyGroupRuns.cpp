#include "host/text/story/RubyGroupRuns.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

namespace qhost::text {

namespace {

// The values of ruby runs over one run of other values: one list per reading,
// so that a story's characters share the few hundred readings there are.
class RubyValueLists {
public:
    const AttributeBossList& Get(const AttributeBossList& base, const WideString& reading) {
        if (!(base == base_)) {
            base_ = base;
            lists_.clear();
        }
        auto [it, fresh] = lists_.try_emplace(reading.Units(), base);
        // As the flag and the string of a ruby application, in their order.
        if (fresh) {
            it->second.ApplyAttribute({kTextAttrRubyFlagBoss, true});
            it->second.ApplyAttribute({kTextAttrRubyStringBoss, reading});
        }
        return it->second;
    }

private:
    AttributeBossList base_;
    std::unordered_map<std::u16string, AttributeBossList> lists_;
};

// An upper bound of the runs the groups make: one per group, one per gap
// before or after a group, and one more per run of `before` cut by a group.
size_t RunsMade(const std::vector<RunList::Run>& before, int32 start,
                const std::vector<ITextModelCmds::RubyGroup>& groups) {
    size_t runs = before.size() + 1;
    int32 end = start;
    for (const auto& g : groups) {
        if (g.range.IsEmpty()) continue;
        runs += g.range.start > end ? 2 : 1;
        end = g.range.end;
    }
    return runs;
}

} // namespace

std::vector<RunList::Run> WriteRubyGroups(const std::vector<RunList::Run>& before, int32 start,
                                          const std::vector<ITextModelCmds::RubyGroup>& groups,
                                          int32 firstGroup) {
    std::vector<RunList::Run> after;
    after.reserve(RunsMade(before, start, groups));
    RubyValueLists lists;
    size_t run = 0;
    int32 runStart = start;
    int32 pos = start;
    // Puts the runs of [pos, to), with the reading and group when there is a reading.
    auto copyTo = [&](int32 to, const WideString* reading, int32 group) {
        while (pos < to && run < before.size()) {
            const RunList::Run& base = before[run];
            const int32 runEnd = runStart + base.length;
            const int32 end = std::min(runEnd, to);
            if (reading)
                RunList::Append(after, end - pos,
                                TextAttributes{base.value.style,
                                               lists.Get(base.value.overrides, *reading), group});
            else
                RunList::Append(after, end - pos, TextAttributes(base.value));
            pos = end;
            if (end == runEnd) {
                runStart = runEnd;
                ++run;
            }
        }
    };
    int32 group = firstGroup;
    for (const auto& g : groups) {
        if (g.range.IsEmpty()) continue;
        copyTo(g.range.start, nullptr, 0);
        copyTo(g.range.end, &g.ruby, group++);
    }
    return after;
}

} // namespace qhost::text
