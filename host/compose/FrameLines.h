#pragma once
// The lines a frame shows. A frame that shows only a later part of a table
// starts at a line that holds no text, which a search by text index does not
// find: the lines are found by their frame.

#include "host/text/story/IComposedLineStrand.h"

namespace qhost::compose {

// The first line set in the frame; -1 when the frame shows none.
int32 FirstLineOfFrame(const IComposedLineStrand& lines, int32 frameIndex);

// The anchor index of the table whose part a table's line shows: a later
// part starts after the anchor.
inline int32 TableAnchorOf(const ComposedLine& line) {
    return line.tablePart > 0 ? line.start - 1 : line.start;
}

} // namespace qhost::compose
