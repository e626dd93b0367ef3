#pragma once
// The composed state of a story: the lines of its primary thread laid into
// its frames. The composer runs on demand, when a query finds the text, its
// attributes, the frame list or a frame's size changed since it last ran, and
// it recomposes from the first paragraph an edit touched, reusing the lines
// after the edit when they come out at the same place.

#include "host/base/PMRect.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/RareVector.h"
#include "host/text/story/TextIDs.h"
#include "host/text/story/TextTypes.h"

#include <memory>
#include <vector>

class Font;
// What plug-ins put on runs (host/compose/RunAdornment.h).
struct RunAttributes;
struct RunAdornmentList;

struct ComposedRun {
    int32 start = 0;
    int32 span = 0;
    PMReal offset = 0; // along the line from its start
    PMReal width = 0;  // along the line
    PMReal pointSize = 12;
    const Font* font = nullptr;
    // The glyphs' shape: horizontal and vertical scale (fractions) and skew
    // (degrees); advances along the line are scaled by the scale along it
    // (`advanceScale`: xScale on horizontal lines, yScale on vertical ones).
    PMReal xScale = 1, yScale = 1, skew = 0, advanceScale = 1;
    // The plug-in attributes the run was composed with (null: none): valid
    // only while its line is being set, for the composer to compare. Then
    // what their reports put on the run.
    const RunAttributes* attributes = nullptr;
    std::shared_ptr<RunAdornmentList> adornments; // null: none
};

struct ComposedLine;

// One reading of a group set over its own character: `offset` along the
// line, `extent` long.
struct ComposedRubyItem {
    WideString text;
    PMReal offset = 0;
    PMReal extent = 0;
};

// One ruby group as set on its line: over the base characters [start,
// start + span), which stand from `offset` along the line over `width`.
struct ComposedRuby {
    int32 start = 0;
    int32 span = 0;
    PMReal offset = 0;
    PMReal width = 0;
    WideString text;
    const Font* font = nullptr;
    PMReal pointSize = 6;
    PMReal xScale = 1, yScale = 1; // along and across the line
    PMReal shift = 0;              // along the line
    PMReal extent = 0;             // the ruby's own length along the line
    // Each reading over its own character; empty: `text` centred over the group.
    std::vector<ComposedRubyItem> items;
    PMReal depth = 0; // the room across the line; 0: the ruby font's height
};

// One cell of a composed table: its thread set in the cell's width.
struct ComposedCell {
    GridAddress cell;                // the cell's anchor address
    PMRect bounds;                   // from the top-left corner of the table's part
    std::vector<ComposedLine> lines; // in the same coordinates as `bounds`
    // A header or footer row shown again in another part of the table: its
    // text is drawn there too, but its notes and anchored items stand only
    // where the row itself is laid out.
    bool repeated = false;
};

// An item anchored at an anchored-object character of the line, and the box
// it is drawn in (the item's size), in the same coordinates as the line's
// bounds.
struct ComposedInline {
    int32 index = 0;
    UID wrapper;
    PMRect bounds;
};

struct ComposedLine {
    int32 start = 0;
    int32 span = 0;
    int32 frameIndex = 0;
    int32 column = 0; // the frame's column that holds the line, 0 the first
    UID frame;        // the text frame object
    // In the frame's inner coordinates: the line's thickness across, and the
    // measure it was composed in (the column's width, or height when vertical)
    // along, however far its glyphs reach.
    PMRect bounds;
    PMReal textExtent = 0; // how far along the line its glyphs reach
    PMReal baseline = 0;   // y of the baseline (horizontal); x of the centre line (vertical)
    PMReal ascent = 0, descent = 0, leading = 0;
    bool vertical = false;
    bool endsParagraph = false;
    bool isTable = false; // the line of one part of a table
    // A table's line shows one part of the table in its frame: the rows it
    // shows from the top (`tableRows`: header rows, repeated in every part,
    // some body rows, footer rows), their heights as composed (each at least
    // its set height, grown to fit its cells' text) and their cells. The
    // first part (`tablePart` 0) holds the anchor character; a later part
    // starts after it and holds no text but, in the last part, what follows
    // the anchor on its line. `tableContinues`: rows follow in a later part,
    // or are overset.
    RareVector<int32> tableRows;
    RareVector<PMReal> rowHeights;
    RareVector<ComposedCell> cells;
    int32 tablePart = 0;
    bool tableContinues = false;
    std::vector<ComposedRun> runs;
    // A numbered paragraph's first line: its number with the list's
    // separator, set before the text in the first run's font, `numberWidth`
    // long; the runs start after it.
    WideString number;
    PMReal numberWidth = 0;
    RareVector<ComposedRuby> ruby;
    RareVector<ComposedInline> inlines;
    PMReal rubyDepth = 0; // room for ruby above (horizontal) or right of (vertical) the text
    int32 End() const { return start + span; }
};

class IComposedLineStrand : public IStrand {
public:
    static constexpr PMIID kDefaultIID = IID_ICOMPOSEDLINESTRAND;

    // Composes what changed; queries below call it themselves.
    virtual void Recompose() = 0;
    virtual int32 GetLineCount() const = 0;
    virtual const ComposedLine* GetLine(int32 i) const = 0;
    // The line holding the text index; -1 for overset text or outside the primary thread.
    virtual int32 FindLine(int32 index) const = 0;
    virtual int32 GetFrameTextStart(int32 frameIndex) const = 0;
    virtual int32 GetFrameTextSpan(int32 frameIndex) const = 0;
    // The frame showing the index; -1 when overset or not in the primary thread.
    virtual int32 GetFrameIndexOfTextIndex(int32 index) const = 0;
    // Whether primary text is left over after the last frame, and where it starts.
    virtual bool IsOverset() const = 0;
    virtual int32 GetOversetStart() const = 0;
    // The indices at which composed lines end (each line's last index + 1).
    virtual std::vector<int32> GetLineEnds(int32 frameIndex = -1) const = 0;
    // The box of one character in its frame's inner coordinates; empty when not composed.
    virtual PMRect GetCharacterBounds(int32 index) const = 0;

    // Host-internal: attributes changed over [start, end).
    virtual void DamageRange(int32 start, int32 end) = 0;
    // Units composed by the last recomposition (benchmarks report it).
    virtual int32 GetLastComposedUnits() const = 0;
};
