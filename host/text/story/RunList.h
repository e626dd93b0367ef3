#pragma once
// Runs of equal values over a length of text, neighbours with equal values
// merged. Lookups remember the last run found, so walking the text in order
// costs one step per run.

#include "host/text/story/Attributes.h"

#include <vector>

class IPMStream;

class RunList {
public:
    struct Run {
        int32 length = 0;
        TextAttributes value;
    };

    int32 Length() const { return total_; }
    int32 Count() const { return static_cast<int32>(runs_.size()); }
    const Run& At(int32 i) const { return runs_[static_cast<size_t>(i)]; }
    // The run holding the index (the last run for index == Length()); -1 when empty.
    int32 Find(int32 index, int32* runStart) const;

    // Inserts `length` units at `at` with the value, or, without one, with the
    // value of the run holding `inheritFrom`.
    void Insert(int32 at, int32 length, const TextAttributes* value, int32 inheritFrom);
    void Erase(int32 at, int32 length);
    // Changes the values over [start, start + length) with `change`.
    template <class F> void Modify(int32 start, int32 length, F change) {
        if (length <= 0) return;
        const int32 first = SplitAt(start);
        const int32 last = SplitAt(start + length);
        for (int32 i = first; i < last; ++i)
            change(runs_[static_cast<size_t>(i)].value);
        // The run before the change stays where it is through the merge: the
        // next lookup starts there, so that changes made in text order cost
        // one step each.
        const int32 before = first > 0 ? first - 1 : 0;
        const int32 beforeStart = first > 0 ? start - runs_[static_cast<size_t>(before)].length : 0;
        Merge(before, last + 1);
        hintRun_ = before;
        hintStart_ = beforeStart;
    }
    void Set(int32 start, int32 length, const TextAttributes& value) {
        Modify(start, length, [&value](TextAttributes& v) { v = value; });
    }
    // The runs over [start, end), cut to it; and runs so copied put in place
    // of [start, start + length). Equal neighbours merge, so copying a range
    // and putting it back leaves the list exactly as it was.
    std::vector<Run> Copy(int32 start, int32 end) const;
    void Splice(int32 start, int32 length, std::vector<Run> runs);
    // Puts `runs` (neighbours already merged, `length` units in all) in
    // place of [start, start + length) and hands back the runs that stood
    // there, cut to the range:
    // exchanging those back restores the list. It moves runs, never copies
    // them, and over most of the list it moves only the runs outside the range.
    std::vector<Run> Exchange(int32 start, int32 length, std::vector<Run> runs);
    // Appends `length` units of the value to runs built in text order: the
    // last run grows when it holds an equal value, so that the runs come out
    // merged as the list keeps its own. Nothing for a length of 0 or less.
    static void Append(std::vector<Run>& runs, int32 length, const TextAttributes& value);
    static void Append(std::vector<Run>& runs, int32 length, TextAttributes&& value);

    void ReadWrite(IPMStream* s);
    bool operator==(const RunList& o) const;

private:
    // Splits so that a run starts at `index`; returns that run's position
    // (Count() when index == Length()).
    int32 SplitAt(int32 index);
    void Merge(int32 from, int32 to);

    std::vector<Run> runs_;
    int32 total_ = 0;
    mutable int32 hintRun_ = 0;
    mutable int32 hintStart_ = 0;
};
