#pragma once
// Tables across frames: a table's rows are laid into the story's frames from
// where the pass stands, one part per frame, broken between rows and never
// between rows a merged cell joins. Every part shows the header rows at its
// top and the footer rows at its foot, and at least one body row: rows that
// fit in no frame are overset, with everything after them, and never cut.

#include "host/compose/LineReuse.h"
#include "host/text/story/IComposedLineStrand.h"

#include <optional>
#include <vector>

class ITableModel;

namespace qhost::compose {

class AttrCursor;
class LineBreaker;
struct FrameInfo;

// Where a pass puts the parts it lays: the frame keeps room for its notes.
class PartSink {
public:
    virtual ~PartSink() = default;
    // Whether the part, `advance` into frame column `slot`, leaves room for
    // the notes of that column.
    virtual bool Fits(const ComposedLine& part, int32 slot, PMReal advance) = 0;
    virtual void Accept(ComposedLine part) = 0;
};

// A pass that sets a table again from one of its parts, after its cells
// changed: `part` is that part's line as last set, taken out of the story's
// lines; its rows above `fromRow` keep their cells and heights, and the
// rows from `fromRow` on are set again.
struct TableResume {
    int32 anchor = 0; // the table's anchor index
    ComposedLine part;
    int32 fromRow = 0;
    int32 thread = -1; // the edited cell's thread, in row `fromRow`
};

// When only the text of one cell changed, over [first, lastNew), the part from which to lay the
// table again: the part that shows the first changed row as a body row, or the part before it when
// that row opens its part (it may now fit at the foot of the one before).
// `partLine`: the index in `lines` of that part's line. Nothing when the
// change is in a header or footer row (every part shows those), or the
// table's parts are not where they were. The caller moves the part's line
// into the resume.
std::optional<TableResume> FindTableResume(const ITextModel& model, const ComposedLines& lines,
                                           int32 first, int32 lastNew, size_t* partLine);

// Lays the table whose anchor is at `at.pos` (or, with `resume`, the rest
// of it from that part, whose cells it takes) into the frames' columns,
// handing each part to `sink`.
// Afterwards `at` stands after the table's line in the column of its last
// part; when rows are left over, it stands past the last column, after the
// anchor when a part was laid and at the anchor when none was. Returns the
// units of text set in the cells.
int32 FlowTable(LineBreaker& breaker, AttrCursor& attrs, const ITableModel& table,
                const std::vector<FrameInfo>& frames, PassPosition& at, PartSink& sink,
                TableResume* resume);

} // namespace qhost::compose
