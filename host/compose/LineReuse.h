#pragma once
// Incremental reuse: what a composition pass keeps from the last one. Lines
// before the paragraph of the first change stay; lines after the change are
// taken over, moved to where their text now stands, when the pass reaches
// their paragraph at the place they were set.

#include "host/compose/ComposeDamage.h"
#include "host/text/story/IComposedLineStrand.h"

#include <deque>
#include <optional>
#include <vector>

class ITextModel;

namespace qhost::compose {

struct FrameInfo;

// A story's composed lines. Kept in small blocks rather than one array: a
// book's lines then never move as they grow, and they take the heap memory
// the process already holds, where one array of them would be fresh pages
// to map, which costs a first composition more than setting the lines.
using ComposedLines = std::deque<ComposedLine>;

// Moves a reused line, and the lines of its cells, to text that moved by `delta`.
void Shift(ComposedLine& line, int32 delta);

// Where the pass starts setting lines again: the start of the paragraph of
// the first change, or of a table whose cells changed (marking the damage so
// that no later line is taken over); nothing when only text after the
// primary thread changed and no line needs setting.
// `primaryLength`, `oversetStart`: the primary thread's length and where its
// overset text started when the lines were last set.
std::optional<int32> RestartPoint(const ITextModel& model, bool framesChanged, int32 primaryLength,
                                  int32 oversetStart, ComposeDamage& damage);

// A shift the lines from `from` on still owe: the text after an edit moved
// by `by`, and the lines taken over are moved only when they are read, so
// that an edit near the start of a book walks none of its later lines.
struct PendingShift {
    size_t from = 0;
    int32 by = 0;
    // Where line `i` starts in the text as it is now.
    int32 StartOf(const ComposedLines& lines, size_t i) const {
        return lines[i].start + (by != 0 && i >= from ? by : 0);
    }
    // Moves the lines before `upTo` to where their text stands.
    void SettleUpTo(ComposedLines& lines, size_t upTo);
};

// The first line from `first` on that starts at or after `index`.
size_t FirstLineFrom(const ComposedLines& lines, size_t first, const PendingShift& shift,
                     int32 index);

// How many lines stay before `restart` (they stay in `lines`, moved to where
// their text stands; the lines after them are the old lines the pass may
// take over). The kept lines have the cells of their tables moved when the
// edit moved the cells' threads. Nothing stays for a change of the whole
// story.
size_t KeepLinesBefore(const ITextModel& model, const ComposeDamage& damage, int32 restart,
                       ComposedLines& lines, PendingShift& shift);

// Where the pass stands in the frames: `slot` indexes the frames' columns
// as the pass lists them (FrameInfo).
struct PassPosition {
    int32 pos = 0;
    int32 slot = 0;
    PMReal advance = 0;
};

// The position after the first `kept` lines.
PassPosition PositionAfter(const ComposedLines& lines, size_t kept,
                           const std::vector<FrameInfo>& frames, bool vertical);

// The index of the old line (from `firstOld` on) that set the text now at
// `at.pos`, when it starts where the pass stands; nothing when there is none.
std::optional<size_t> FindOldLineAt(const ComposedLines& lines, size_t firstOld,
                                    const PendingShift& shift, const PassPosition& at,
                                    const FrameInfo& frame, bool vertical, int32 delta);

// Puts `fresh` in place of lines [begin, end).
void ReplaceLines(ComposedLines& lines, size_t begin, size_t end, ComposedLines& fresh);

// Gives each frame column its text start and span from the lines. The first
// `keptFrames` columns, whose lines were all kept, take their old figures, so
// that an edit near the end costs no walk of every line; so do the columns
// after `takenOverSlot`, whose lines were all taken over, moved by `delta`
// (-1: none was). Columns past the text start where it ends. `frames` may
// be `old` itself: each column's figures are read before they are written.
void CountFrameSpans(const ComposedLines& lines, const PendingShift& shift,
                     const std::vector<FrameInfo>& old, size_t keptFrames, int32 takenOverSlot,
                     int32 delta, std::vector<FrameInfo>& frames);

} // namespace qhost::compose
