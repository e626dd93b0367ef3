#pragma once
// Fitting a line into its measure: what each character takes along the line,
// and the last place the line may end, to go back to when the next character
// does not fit (the characters after it are pushed to the next line).

#include "host/compose/LinePlacement.h"
#include "host/compose/RubyLayout.h"
#include "host/text/story/IComposedLineStrand.h"

#include <vector>

class ITextModel;

namespace qhost::compose {

class AttrCursor;
class ReferenceCounter;
struct RunStyle;

// What one character takes along the line: its glyph's advance with the
// run's tracking, an inline item's length, a footnote reference's number.
struct CharacterMeasure {
    PMReal advance = 0;
    PendingInline anchored; // valid wrapper: an anchored item stands here
};

CharacterMeasure MeasureCharacter(const ITextModel& model, const RunStyle& style, char32_t c,
                                  int32 index, bool vertical, ReferenceCounter& references);

// Whether something `length` long overruns the measure.
inline bool Overruns(PMReal length, PMReal measure) {
    return length > measure + kFitSlack;
}

// The line as it stood where it may end.
class LineBreakPoint {
public:
    bool IsAfter(int32 pos) const { return index_ > pos; }
    void Remember(const ComposedLine& line, const std::vector<PendingInline>& inlines,
                  const RubyPiece& piece, int32 index, PMReal x);
    // Takes the line back to the remembered place; the index and length
    // there. A ruby piece open there is open again, with its characters up
    // to that place.
    void Restore(ComposedLine& line, std::vector<PendingInline>& inlines, RubyPiece& piece,
                 AttrCursor& attrs, const WideString& text, int32& index, PMReal& x) const;

private:
    int32 index_ = -1;
    PMReal x_ = 0;
    size_t runs_ = 0, ruby_ = 0, inlines_ = 0;
    RubyPiece::Mark piece_;
    ComposedRun last_;
};

} // namespace qhost::compose
