// Run lists against a plain value per unit: random changes, insertions and
// erasures in and out of text order must leave the same values, merged runs
// and correct lookups, whatever place the lookups remember.

#include "host/text/story/RunList.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <random>
#include <utility>
#include <vector>

namespace {

// Checks RunList by keeping a second, simpler record of the same text: a vector with one group
// number per unit. The two random tests make each change in both records and then call ExpectSame,
// which walks the runs against the vector and tries a few lookups with Find. Value builds
// attributes from a number, so that two values differ just by their group. The generators have
// fixed seeds, so a failing step or round can be repeated. The last test needs no list, since
// RunList::Append works on a plain vector of runs.
TextAttributes Value(int32 v) {
    TextAttributes a;
    a.group = v;
    return a;
}

// The lengths are compared first because the loops below index units by position. An ASSERT here
// leaves just this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
void ExpectSame(const RunList& runs, const std::vector<int32>& units) {
    ASSERT_EQ(runs.Length(), static_cast<int32>(units.size()));
    int32 at = 0;
    for (int32 i = 0; i < runs.Count(); ++i) {
        const RunList::Run& r = runs.At(i);
        ASSERT_GT(r.length, 0);
        if (i > 0) {
            EXPECT_FALSE(runs.At(i - 1).value == r.value) << "neighbours merged";
        }
        for (int32 k = 0; k < r.length; ++k)
            ASSERT_EQ(r.value.group, units[static_cast<size_t>(at + k)]) << at + k;
        at += r.length;
    }
    // Lookups from both ends, so that a stale remembered place shows.
    for (int32 index : {runs.Length() - 1, 0, runs.Length() / 2, 1}) {
        // Short lists make some of these indexes invalid: an empty list gives -1, 0, 0 and 1, all
        // skipped, and a list of one unit skips 1.
        if (index < 0 || index >= runs.Length()) continue;
        int32 start = -1;
        const int32 i = runs.Find(index, &start);
        // The run found must cover the index, so start <= index < start + length. With runs of 3
        // and 2 units, index 3 must give run 1 and start 3.
        EXPECT_LE(start, index);
        EXPECT_GT(start + runs.At(i).length, index);
        EXPECT_EQ(runs.At(i).value.group, units[static_cast<size_t>(index)]);
    }
}

// The two passes differ just in where Set is applied: sweeping forward through the text, or at
// random places. Insertions and erasures fall at random places in both.
TEST(RunListTest, RandomEditsMatchAValuePerUnit) {
    std::mt19937 random(7);
    for (bool inOrder : {true, false}) {
        RunList runs;
        std::vector<int32> units(200, 0);
        // No value is passed here, and the new units are expected to have group 0, as the vector
        // has.
        runs.Insert(0, 200, nullptr, 0);
        for (int step = 0; step < 2000; ++step) {
            const int32 length = static_cast<int32>(units.size());
            // Of ten kinds, 0 to 6 set a value, 7 and 8 insert two units and 9 erases two. The
            // list therefore tends to grow, and as erasing needs more than two units it never
            // becomes empty.
            const int32 kind = static_cast<int32>(random() % 10);
            if (kind < 7 && length > 0) {
                const int32 at = inOrder ? step % length : static_cast<int32>(random() % length);
                const int32 n = 1 + static_cast<int32>(random() % 3);
                // Cuts the range at the end of the text: with 200 units, at 199 and n 3, end is
                // 200 and one unit is set.
                const int32 end = std::min(length, at + n);
                // With three possible values, neighbours are often equal, so merging and splitting
                // both happen a lot.
                const int32 v = static_cast<int32>(random() % 3);
                runs.Set(at, end - at, Value(v));
                std::fill(units.begin() + at, units.begin() + end, v);
            } else if (kind < 9) {
                const int32 at = static_cast<int32>(random() % (length + 1));
                const TextAttributes v = Value(static_cast<int32>(random() % 3));
                runs.Insert(at, 2, &v, 0);
                units.insert(units.begin() + at, 2, v.group);
            } else if (length > 2) {
                // The modulus keeps both erased units inside the list: a length of 3 allows at 0
                // or 1.
                const int32 at = static_cast<int32>(random() % (length - 1));
                runs.Erase(at, 2);
                units.erase(units.begin() + at, units.begin() + at + 2);
            }
            ASSERT_NO_FATAL_FAILURE(ExpectSame(runs, units)) << "step " << step;
        }
    }
}

// Exchanging runs over a range and exchanging those back, over a few units
// (runs move in place) and over most of the list (the vectors trade places).
TEST(RunListTest, ExchangedRunsMatchAValuePerUnitAndExchangeBackExactly) {
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        RunList runs;
        std::vector<int32> units;
        for (int32 at = 0; at < 60;) {
            // The last run may pass 60, so the list ends up with 60 to 64 units.
            const int32 n = 1 + static_cast<int32>(random() % 5);
            const TextAttributes v = Value(static_cast<int32>(random() % 3));
            runs.Insert(at, n, &v, 0);
            units.insert(units.end(), static_cast<size_t>(n), v.group);
            at += n;
        }
        const RunList original = runs;
        const std::vector<int32> originalUnits = units;
        const bool most = round % 2 == 0;
        // In even rounds start is 0 to 2 and at most 2 units are left out at the end, so at least
        // 56 units are exchanged. In odd rounds the length may be anything from 0 to the rest of
        // the list.
        const int32 start = static_cast<int32>(random() % (most ? 3 : 50));
        const int32 length =
            most ? runs.Length() - start - static_cast<int32>(random() % 3)
                 : static_cast<int32>(random() % static_cast<uint32>(runs.Length() - start + 1));
        std::vector<RunList::Run> fresh;
        for (int32 at = 0; at < length;) {
            const int32 n = std::min(length - at, 1 + static_cast<int32>(random() % 4));
            // Values 3 to 5 do not occur in the list, so the new runs differ from their neighbours
            // outside the range unless the front one is changed below.
            const int32 v = 3 + static_cast<int32>(random() % 3);
            RunList::Append(fresh, n, Value(v));
            std::fill(units.begin() + start + at, units.begin() + start + at + n, v);
            at += n;
        }
        // A value of the list's own at the range's ends must merge with its neighbour.
        if (!fresh.empty() && start > 0 && random() % 2)
            fresh.front().value = Value(units[static_cast<size_t>(start - 1)]);
        // Brings the vector in line with the front run, whose value may just have changed. Append
        // may have merged several pieces into that run, so its own length is used.
        for (int32 k = 0; !fresh.empty() && k < fresh.front().length; ++k)
            units[static_cast<size_t>(start + k)] = fresh.front().value.group;
        SCOPED_TRACE(testing::Message()
                     << "round " << round << " [" << start << ", " << start + length << ")");

        // Exchange hands back the runs it replaced. Passing them in again for the same range must
        // restore the original list, and a third exchange must bring the change back.
        std::vector<RunList::Run> out = runs.Exchange(start, length, std::move(fresh));
        ASSERT_NO_FATAL_FAILURE(ExpectSame(runs, units));
        const RunList changed = runs;
        std::vector<RunList::Run> back = runs.Exchange(start, length, std::move(out));
        EXPECT_TRUE(runs == original);
        ASSERT_NO_FATAL_FAILURE(ExpectSame(runs, originalUnits));
        runs.Exchange(start, length, std::move(back));
        EXPECT_TRUE(runs == changed);
    }
}

// Runs built in text order come out merged as the list keeps its own: equal
// neighbours join, also across an append of no length, which adds nothing.
TEST(RunListTest, AppendedRunsMergeEqualNeighboursAndSkipEmptyOnes) {
    struct Case {
        const char* name;
        std::vector<std::pair<int32, int32>> appends; // length, value
        std::vector<std::pair<int32, int32>> runs;
    };
    // In the last case the empty run of value 2 must not part the runs of value 1 around it: 1 + 2
    // units give one run of 3, and the run of -1 units leaves no trace before the final 1.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"no length", {{0, 1}, {-2, 1}}, {}},
        {"equal neighbours", {{1, 1}, {2, 1}, {3, 1}}, {{6, 1}}},
        {"different neighbours", {{1, 1}, {2, 2}, {1, 1}}, {{1, 1}, {2, 2}, {1, 1}}},
        {"across no length", {{1, 1}, {0, 2}, {2, 1}, {-1, 3}, {1, 3}}, {{3, 1}, {1, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool moved : {false, true}) {
            std::vector<RunList::Run> runs;
            for (const auto& [length, v] : c.appends) {
                TextAttributes value = Value(v);
                if (moved)
                    RunList::Append(runs, length, std::move(value));
                else
                    RunList::Append(runs, length, value);
            }
            std::vector<std::pair<int32, int32>> got;
            for (const RunList::Run& r : runs)
                got.emplace_back(r.length, r.value.group);
            EXPECT_EQ(got, c.runs) << (moved ? "moved in" : "copied in");
        }
    }
}

} // namespace
