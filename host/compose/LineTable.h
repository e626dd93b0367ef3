#pragma once
// A table in the line breaker: the table's anchor stands on a line of its
// own, as high as the table's rows.

#include "host/text/story/IComposedLineStrand.h"

class ITextModel;

namespace qhost::compose {

class LineBreaker;

// Sets the table anchored at `index` on `line` (its cells through
// ComposeTable); returns the table's thickness across the line: its height
// in a horizontal story. A vertical story's table stands upright in the
// column, as wide across the lines as its columns and as long down them as
// its rows grew (TableLength): its cells keep their own horizontal text.
PMReal ComposeTableLine(LineBreaker& breaker, const ITextModel& model, int32 index, bool vertical,
                        ComposedLine& line);
// How far the table's rows reach down the line's top.
PMReal TableLength(const ComposedLine& line);

} // namespace qhost::compose
