/*
 * Keeps attribute values as consecutive runs whose lengths add up to total_. The edits share one
 * path: SplitAt makes run borders at the ends of the stretch, whole runs are then put in, taken
 * out or exchanged, and Merge joins equal neighbours again at the seams. Find serves lookups and
 * SplitAt alike and leaves a hint of the run it found. The hint holds only while the runs before
 * it stand still, so Merge, which closes an edit, drops it.
 */
#include "host/text/story/RunList.h"

#include "host/object/IPMStream.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <limits>
#include <numeric>
#include <utility>

int32 RunList::Find(int32 index, int32* runStart) const {
    if (runs_.empty()) {
        if (runStart) *runStart = 0;
        return -1;
    }
    index = std::clamp(index, 0, total_);
    int32 i = 0, start = 0;
    // A hint past the index is no use, because the walk from it only goes forward.
    const bool hinted = hintRun_ < Count() && hintStart_ <= index;
    // From the nearest of the last run found, the first run and the last.
    if (total_ - index < std::min(index, hinted ? index - hintStart_ : index)) {
        // With runs of 3, 4 and 5 units and index 10, the end is 2 units away and the first run
        // 10, so the walk starts at the last run, at 12 - 5 = 7.
        i = Count() - 1;
        start = total_ - runs_[static_cast<size_t>(i)].length;
        while (i > 0 && start > index) {
            --i;
            start -= runs_[static_cast<size_t>(i)].length;
        }
    } else if (hinted) {
        i = hintRun_;
        start = hintStart_;
    }
    // An index on a border belongs to the run that starts there: with runs of 3 and 4, index 3
    // finds the second.
    while (i + 1 < Count() && start + runs_[static_cast<size_t>(i)].length <= index) {
        start += runs_[static_cast<size_t>(i)].length;
        ++i;
    }
    hintRun_ = i;
    hintStart_ = start;
    if (runStart) *runStart = start;
    return i;
}

// Adds a border without changing a unit's value, so equal neighbours may stand side by side until
// Merge runs. A run of 10 starting at 20 and split at 23 keeps 3 units and leaves a tail of 20 +
// 10 - 23 = 7.
int32 RunList::SplitAt(int32 index) {
    if (index <= 0) return 0;
    if (index >= total_) return Count();
    int32 start = 0;
    const int32 i = Find(index, &start);
    if (start == index) return i;
    Run tail = runs_[static_cast<size_t>(i)];
    tail.length = start + tail.length - index;
    runs_[static_cast<size_t>(i)].length = index - start;
    runs_.insert(runs_.begin() + i + 1, std::move(tail));
    return i + 1;
}

// Takes run positions, not text indexes. A pair is compared only when both runs lie in [from, to),
// so callers widen the span to take in the neighbours of what they changed.
void RunList::Merge(int32 from, int32 to) {
    hintRun_ = 0;
    hintStart_ = 0;
    from = std::clamp(from, 0, Count());
    to = std::clamp(to, from, Count());
    // Runs of no length come only from a damaged file, which is merged whole;
    // looking beyond the span would make every edit cost the whole list.
    const auto spanEnd = runs_.begin() + to;
    const auto kept =
        std::remove_if(runs_.begin() + from, spanEnd, [](const Run& r) { return r.length <= 0; });
    to -= static_cast<int32>(spanEnd - kept);
    runs_.erase(kept, spanEnd);
    // After a join i stays put, so the grown run meets the next one too and three equal runs
    // become one.
    for (int32 i = from; i + 1 < to;) {
        auto& a = runs_[static_cast<size_t>(i)];
        auto& b = runs_[static_cast<size_t>(i + 1)];
        if (a.value == b.value) {
            a.length += b.length;
            runs_.erase(runs_.begin() + i + 1);
            --to;
        } else {
            ++i;
        }
    }
}

void RunList::Insert(int32 at, int32 length, const TextAttributes* value, int32 inheritFrom) {
    if (length <= 0) return;
    at = std::clamp(at, 0, total_);
    if (runs_.empty()) {
        runs_.push_back({length, value ? *value : TextAttributes{}});
        total_ = length;
        return;
    }
    // The value is copied before SplitAt, which inserts into runs_ and can move the run it came
    // from.
    TextAttributes v;
    if (value) {
        v = *value;
    } else {
        const int32 i = Find(std::clamp(inheritFrom, 0, std::max(total_ - 1, 0)), nullptr);
        v = runs_[static_cast<size_t>(i)].value;
    }
    const int32 pos = SplitAt(at);
    runs_.insert(runs_.begin() + pos, Run{length, std::move(v)});
    total_ += length;
    // The span holds the new run and both neighbours: inserting a run's own value in its middle
    // splits it, and all three pieces join again here.
    Merge(pos > 0 ? pos - 1 : 0, pos + 2);
}

void RunList::Erase(int32 at, int32 length) {
    if (length <= 0 || at >= total_) return;
    length = std::min(length, total_ - at);
    const int32 first = SplitAt(at);
    const int32 last = SplitAt(at + length);
    runs_.erase(runs_.begin() + first, runs_.begin() + last);
    total_ -= length;
    Merge(first > 0 ? first - 1 : 0, first + 1);
}

std::vector<RunList::Run> RunList::Copy(int32 start, int32 end) const {
    std::vector<Run> out;
    start = std::clamp(start, 0, total_);
    end = std::clamp(end, start, total_);
    if (start == end) return out;
    int32 runStart = 0;
    // Only the first and last runs can be cut: over runs of 3 and 4, [2, 5) gives lengths 1 and 2.
    for (int32 i = Find(start, &runStart); i < Count() && runStart < end; ++i) {
        const Run& run = runs_[static_cast<size_t>(i)];
        const int32 from = std::max(runStart, start);
        const int32 to = std::min(runStart + run.length, end);
        out.push_back({to - from, run.value});
        runStart += run.length;
    }
    return out;
}

void RunList::Splice(int32 start, int32 length, std::vector<Run> runs) {
    start = std::clamp(start, 0, total_);
    length = std::clamp(length, 0, total_ - start);
    const int32 first = SplitAt(start);
    const int32 last = SplitAt(start + length);
    runs_.erase(runs_.begin() + first, runs_.begin() + last);
    runs_.insert(runs_.begin() + first, std::make_move_iterator(runs.begin()),
                 std::make_move_iterator(runs.end()));
    total_ -= length;
    // Moving the runs out left their lengths and the vector's size as they were, so both still
    // serve here and in the merge. The new runs may add up to more or less than `length`.
    for (const Run& run : runs)
        total_ += run.length;
    Merge(first > 0 ? first - 1 : 0, first + static_cast<int32>(runs.size()) + 1);
}

std::vector<RunList::Run> RunList::Exchange(int32 start, int32 length, std::vector<Run> runs) {
    start = std::clamp(start, 0, total_);
    length = std::clamp(length, 0, total_ - start);
    const int32 first = SplitAt(start);
    const int32 last = SplitAt(start + length);
    const auto count = static_cast<int32>(runs.size());
    assert(std::accumulate(runs.begin(), runs.end(), int64{0},
                           [](int64 sum, const Run& run) { return sum + run.length; }) == length);
    // Counts the runs outside the range. When 95 of 100 runs give way to 90, the 5 kept are moved;
    // when 2 give way to 3, 98 are kept and the range is changed in place.
    const int32 kept = Count() - (last - first);
    std::vector<Run> out;
    if (kept <= std::max(last - first, count)) {
        // Few runs stay: they join the new runs' vector and the old vector
        // leaves whole, so that no vector the size of the range is made.
        if (runs.capacity() < static_cast<size_t>(kept + count)) runs.reserve(kept + count);
        runs.insert(runs.end(), std::make_move_iterator(runs_.begin() + last),
                    std::make_move_iterator(runs_.end()));
        runs.insert(runs.begin(), std::make_move_iterator(runs_.begin()),
                    std::make_move_iterator(runs_.begin() + first));
        // The tail is erased first, since erasing the head would shift `last`. What stays in runs_
        // is the old range, which the swaps hand to `out`.
        runs_.erase(runs_.begin() + last, runs_.end());
        runs_.erase(runs_.begin(), runs_.begin() + first);
        out.swap(runs_);
        runs_.swap(runs);
    } else {
        const auto from = runs_.begin() + first, to = runs_.begin() + last;
        const auto common = std::min<std::ptrdiff_t>(to - from, count);
        out.assign(std::make_move_iterator(from), std::make_move_iterator(to));
        std::move(runs.begin(), runs.begin() + common, from);
        if (common < to - from)
            runs_.erase(from + common, to);
        else
            runs_.insert(to, std::make_move_iterator(runs.begin() + common),
                         std::make_move_iterator(runs.end()));
    }
    // Only the runs at the range's two ends can equal their outer neighbours.
    Merge(first + count - 1, first + count + 1);
    // The left seam comes second, because a join there would shift the right seam's position by
    // one. total_ needs no change, as the new runs add up to `length`.
    Merge(first - 1, first + 1);
    return out;
}

namespace {

// Copies or moves the value in only when it starts a run of its own.
template <class Value>
void GrowOrPush(std::vector<RunList::Run>& runs, int32 length, Value&& value) {
    if (length <= 0) return;
    if (!runs.empty() && runs.back().value == value)
        runs.back().length += length;
    else
        runs.push_back({length, std::forward<Value>(value)});
}

} // namespace

void RunList::Append(std::vector<Run>& runs, int32 length, const TextAttributes& value) {
    GrowOrPush(runs, length, value);
}

void RunList::Append(std::vector<Run>& runs, int32 length, TextAttributes&& value) {
    GrowOrPush(runs, length, std::move(value));
}

void RunList::ReadWrite(IPMStream* s) {
    int32 n = s->XferCount(Count(), 4 + 4 + 4 + 4);
    if (s->IsReading()) runs_.assign(static_cast<size_t>(n), Run{});
    total_ = 0;
    for (auto& r : runs_) {
        s->XferInt32(r.length);
        r.value.ReadWrite(s);
        // A total past 2^31 cannot be a text's length: the file is damaged.
        if (r.length < 0 || total_ > std::numeric_limits<int32>::max() - r.length) {
            // At a total of 2147483000 a run of 1000 fails, since 2147483647 - 1000 is below the
            // total; subtracting keeps the test itself from overflowing. With its length set to 0,
            // the run is dropped by the merge after reading.
            s->SetFailed();
            r.length = 0;
        }
        total_ += r.length;
    }
    hintRun_ = 0;
    hintStart_ = 0;
    if (s->IsReading()) Merge(0, Count());
}

// Comparing run by run is enough while equal neighbours are kept merged: the same values over the
// same text then make the same runs. The hints play no part.
bool RunList::operator==(const RunList& o) const {
    if (total_ != o.total_ || runs_.size() != o.runs_.size()) return false;
    for (size_t i = 0; i < runs_.size(); ++i)
        if (runs_[i].length != o.runs_[i].length || !(runs_[i].value == o.runs_[i].value))
            return false;
    return true;
}
