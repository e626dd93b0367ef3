#pragma once
// Line breaking: takes the text from a position and sets as much of it as
// the frame's measure holds on one line. Where a line may end comes from
// BreakOpportunities (Unicode's rules with the Chinese ones), what fits from
// LineFitting, ruby from RubyPiece and tables from LineTable.

#include "host/compose/BreakOpportunities.h"
#include "host/text/story/IComposedLineStrand.h"

class ITextModel;
class WideString;

namespace qhost::compose {

class AttrCursor;
struct FrameInfo;

// Characters set on runs of their own: their width is not the font's.
bool StandsAlone(char16_t u);

// Counts footnote references in text order as the lines are set, so that each
// reference's number costs no walk from the story's start. A table counts the
// notes referenced in its cells where it stands, as the note area and the
// drawing number them.
class ReferenceCounter {
public:
    // The number of the reference at `index` (primary thread), counting from 1.
    int32 NumberAt(const ITextModel& model, int32 index);

private:
    // count_: the references in [0, next_).
    int32 next_ = 0, count_ = 0;
};

// Sets the lines of one composition pass, in text order.
class LineBreaker {
public:
    LineBreaker(const ITextModel& model, AttrCursor& attrs) : model_(model), attrs_(attrs) {}

    // Composes one line from `pos` (up to `end`, the end of the thread being
    // set) `advance` into the frame; false when the frame has no room for it
    // (the caller moves on to the next frame).
    bool ComposeLine(int32 pos, int32 end, const FrameInfo& frame, PMReal advance, bool vertical,
                     ComposedLine& line);

    const ITextModel& Model() const { return model_; }

private:
    const ITextModel& model_;
    AttrCursor& attrs_;
    ReferenceCounter references_;
    BreakOpportunities breaks_;
};

// The number a numbered paragraph shows before its text, with the
// separator a list of that script takes: 一、 after Chinese numerals, "1. "
// after others. Empty for a paragraph without a numbering format.
WideString ParagraphNumberText(const ITextModel& model, int32 paragraphStart);

} // namespace qhost::compose
