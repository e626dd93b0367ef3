#pragma once
// Incremental reuse: what a composition pass keeps from the last one. Lines
// before the paragraph of the first change stay; lines after the change are
// taken over, moved to where their text now stands, when the pass reaches
// their paragraph at the place they were set.

#include "host/compose/ComposeDamage.h"
#include "host/text/IComposedLineStrand.h"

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

// The lines from `restart` on, taken out of `lines` for the pass to reuse.
// Before that, the lines kept have the cells of their tables moved when
// the edit moved the cells' threads.
ComposedLines TakeOutLinesFrom(const ITextModel& model, const ComposeDamage& damage, int32 restart,
                               ComposedLines& lines);

// Where the pass stands in the frames: `slot` indexes the frames' columns
// as the pass lists them (FrameInfo).
struct PassPosition {
    int32 pos = 0;
    int32 slot = 0;
    PMReal advance = 0;
};

// The position after the last kept line.
PassPosition PositionAfter(const ComposedLines& lines, const std::vector<FrameInfo>& frames,
                           bool vertical);

// When the old line that set the text now at `at.pos` starts where the pass
// stands, moves it and every later old line into `lines` and returns true.
bool TakeOverOldLines(ComposedLines& old, const PassPosition& at, const FrameInfo& frame,
                      bool vertical, int32 delta, ComposedLines& lines);

// Gives each frame column its text start and span from the lines. The first
// `keptFrames` columns, whose lines were all kept, take their old figures, so
// that an edit near the end costs no walk of every line; frames past the text
// start where it ends.
void CountFrameSpans(const ComposedLines& lines, const std::vector<FrameInfo>& old,
                     size_t keptFrames, std::vector<FrameInfo>& frames);

} // namespace qhost::compose
