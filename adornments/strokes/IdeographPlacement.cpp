#include "adornments/strokes/IdeographPlacement.h"

#include "host/base/UnicodeClass.h"
#include "host/compose/IComposedRun.h"
#include "host/compose/IDrawingStyle.h"
#include "host/compose/IGlyphList.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/TextIterator.h"

namespace {

// The glyph matrix of a stroke-order glyph: the style's shape at its point
// size, turned for vertical text as the run's own glyphs are. A host that
// turns vertical glyphs a quarter turn gives glyph 0 that turn; this host
// sets them upright, and so must the stages' strokes and characters be, or
// they would lie on their side beside the stages.
PMMatrix IdeographFontMatrix(const IDrawingStyle& style, const IGlyphList& glyphs,
                             bool16 vertical) {
    const PMReal size = style.GetPointSize();
    PMMatrix m;
    style.GetFontMatrix(&m);
    if (!vertical) {
        m.ScaleTo(size * style.GetXScale(), size * style.GetYScale());
        return m;
    }
    const PMReal angle = m.GetRotationAngle(0);
    const PMReal skew = style.GetSkewAngle();
    const PMMatrix first = glyphs.GetGlyphMatrix(0);
    m.SkewTo(-skew);
    m.ScaleTo(size * style.GetXScale() * first.GetXScale(),
              size * style.GetYScale() * first.GetYScale());
    m.RotateTo(angle + first.GetRotationAngle() - skew);
    return m;
}

} // namespace

void GetRunIdeographPlacement(const IComposedRun* run, const IGlyphList* glyphs,
                              K2Vector<IdeographPlacement>& placements, WideString& fontName,
                              PMMatrix& fontMatrix) {
    if (!run || !glyphs) return;
    const IComposedLine* line = run->GetLine();
    if (!line) return;
    InterfacePtr<ITextModel> model(line->QueryTextModel());
    if (!model) return;
    InterfacePtr<IDrawingStyleLookup> styles(model, IID_IDRAWINGSTYLELOOKUP);
    if (!styles) return;
    InterfacePtr<IStoryOrientation> orientation(model, IID_ISTORYORIENTATION);
    const bool16 vertical = orientation && orientation->GetOrientation() != 0;

    const int32 start = run->GetTextIndex();
    const int32 count = run->GetCharCount();
    const PMPoint origin = run->GetOrigin();
    bool found = false;
    for (int32 i = 0; i < count; ++i) {
        const UTF32TextChar c = *TextIterator(model.get(), start + i);
        if (!UnicodeClass::IsCJKIdeograph(c)) continue;
        const IDrawingStyle* style = styles->GetDrawingStyle(start + i);
        if (!style) break;
        PMPoint offset;
        glyphs->GetGlyphTransform(i, nullptr, &offset);
        placements.push_back({i, {origin.X() + offset.X(), origin.Y() + offset.Y()}});
        if (found) continue;
        found = true;
        fontName = style->GetFontName().ToWideString();
        fontMatrix = IdeographFontMatrix(*style, *glyphs, vertical);
    }
}
