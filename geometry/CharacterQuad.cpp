/*
 * Maps a text index to the four corners of its glyph on the pasteboard. The index leads to a
 * composed line, then to a run and its font, whose glyph box is carried through the glyph's and
 * the run's matrices. A step that finds nothing ends in the empty polygon.
 */
#include "geometry/GeometryServices.h"

#include "host/compose/ComposedGlyphs.h"
#include "host/compose/FontManager.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextModel.h"

#include <cmath>

namespace {

constexpr PMReal kTolerance = 1e-8;

// Tests the edges, not the size: a box with all edges at 5 has no area but is not a zero box.
bool IsZeroBox(const PMRect& r) {
    return std::fabs(r.Left()) < kTolerance && std::fabs(r.Top()) < kTolerance &&
           std::fabs(r.Right()) < kTolerance && std::fabs(r.Bottom()) < kTolerance;
}

InterfacePtr<IComposedLineStrand> QueryComposedLines(const ITextModel& model) {
    return InterfacePtr<IComposedLineStrand>(static_cast<IComposedLineStrand*>(
        model.QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
}

} // namespace

PMPolygon4 GetCharacterQuad(const ITextModel* model, int32 index) {
    const PMPolygon4 empty;
    if (!model || index < 0 || index >= model->GetText().Length()) return empty;
    InterfacePtr<IComposedLineStrand> lines = QueryComposedLines(*model);
    if (!lines) return empty;
    const ComposedLine* line = lines->GetLine(lines->FindLine(index));
    const ComposedRun* run = line ? FindComposedRun(*line, index) : nullptr;
    if (!run || !run->font) return empty;
    // Counts from the run's start: index 12 in a run starting at 10 gives 2.
    const int32 offset = index - run->start;

    const PMRect box = run->font->GlyphBounds(model->GetText().CharAt(index));
    if (IsZeroBox(box)) return empty;

    PMMatrix runToPasteboard;
    if (!GetRunToPasteboardMatrix(::GetDataBase(model), *line, *run, &runToPasteboard))
        return empty;
    const PMMatrix glyphToPasteboard =
        GetGlyphMatrix(model->GetText(), *line, *run, offset) * runToPasteboard;
    return glyphToPasteboard.Transform(PMPolygon4(box));
}
