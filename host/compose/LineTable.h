#pragma once
// A table in the line breaker: the table's anchor stands on a line of its
// own, as high as the table's rows.

#include "host/text/IComposedLineStrand.h"

class ITextModel;

namespace qhost::compose {

class LineBreaker;

// Sets the table anchored at `index` on `line` (its cells through
// ComposeTable); returns the table's height across the line. Vertical
// stories keep their tables' set sizes: their cells are not set.
PMReal ComposeTableLine(LineBreaker& breaker, const ITextModel& model, int32 index, bool vertical,
                        ComposedLine& line);

} // namespace qhost::compose
