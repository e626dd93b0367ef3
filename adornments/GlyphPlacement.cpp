/*
 * Walks a composed run one character at a time and turns each visible glyph's origin into an
 * adornment point. The first such character also fixes the matrix, through one of two builders
 * chosen by the story's orientation. Both builders start from the style's font matrix, and they
 * differ in the order of their steps and in their final turn. A run of white space alone adds no
 * points and leaves the caller's matrix as it came in.
 */
#include "adornments/GlyphPlacement.h"

#include "frame/document/FrontDocumentUtils.h"
#include "host/base/UnicodeClass.h"
#include "host/compose/IComposedRun.h"
#include "host/compose/IDrawingStyle.h"
#include "host/compose/IGlyphList.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/TextIterator.h"

namespace {

// The scale is applied before the skew here and after it in VerticalGlyphMatrix. With unequal x
// and y scales the two orders give different shapes, so the calls cannot be swapped freely.
PMMatrix HorizontalGlyphMatrix(const IDrawingStyle& style, PMReal size, PMReal xScale,
                               PMReal yScale, PMReal rotation, PMReal skew) {
    PMMatrix t;
    style.GetFontMatrix(&t);
    t.ScaleTo(size * xScale, size * yScale);
    t.SkewTo(-skew);
    t.RotateTo(-rotation);
    return t;
}

// Takes the glyph's own scales into account as well as the adornment's. With rotation 0 and skew
// 10 the last turn is 0 - 90 - 10 = -100 degrees.
PMMatrix VerticalGlyphMatrix(const IDrawingStyle& style, const IGlyphList* glyphs, PMReal size,
                             PMReal xScale, PMReal yScale, PMReal rotation, PMReal skew) {
    PMMatrix t;
    style.GetFontMatrix(&t);
    PMMatrix h;
    PMPoint p(0, 0);
    if (glyphs) glyphs->GetGlyphTransform(0, &h, &p);
    t.SkewTo(-skew);
    t.ScaleTo(size * xScale * h.GetXScale(), size * yScale * h.GetYScale());
    // A vertical line sets its glyphs a quarter turn from its own direction.
    t.RotateTo(rotation - 90 - skew);
    return t;
}

} // namespace

void GetRunGlyphPlacement(const IComposedRun* run, const IGlyphList* glyphs,
                          K2Vector<PMPoint>& points, PMMatrix& matrix, bool samesize,
                          const PMReal& fontsize, const PMReal& xScale, const PMReal& yScale,
                          const PMReal& xOffset, const PMReal& yOffset, const PMReal& rotation,
                          const PMReal& skew) {
    const IComposedLine* line = run ? run->GetLine() : nullptr;
    if (!line) return;
    InterfacePtr<ITextModel> model(line->QueryTextModel());
    if (!model) return;
    InterfacePtr<IDrawingStyleLookup> styles(model, IID_IDRAWINGSTYLELOOKUP);
    if (!styles) return;
    const bool vertical = GetStoryOrientation(model.get()) != 0;
    const int32 start = run->GetTextIndex();
    const PMPoint origin = run->GetOrigin();
    const int32 count = run->GetCharCount();
    bool placedOne = false;
    // By whole characters: the second unit of a pair gets no point of its own.
    for (int32 i = 0, units = 1; i < count; i += units) {
        const TextIterator at(model.get(), start + i);
        // The fallback to one unit keeps the loop moving; a step of zero would never end it. A
        // pair at index 0 gives 2 units, so the next character read is at index 2.
        units = at.Units() > 0 ? at.Units() : 1;
        if (UnicodeClass::IsWhiteSpace(*at)) continue;
        const IDrawingStyle* style = styles->GetDrawingStyle(start + i);
        // Ends the walk, not just this character; points already appended stay in the list.
        if (!style) break;
        PMPoint offset(0, 0);
        if (glyphs) glyphs->GetGlyphTransform(i, nullptr, &offset);
        const PMReal x = origin.X() + offset.X(), y = origin.Y() + offset.Y();
        // The offsets change axes with the line direction. For a glyph at (10, 20) with xOffset 3
        // and yOffset 2, a horizontal story gives (13, 18) and a vertical one (12, 23).
        points.push_back(vertical ? PMPoint(x + yOffset, y + xOffset)
                                  : PMPoint(x + xOffset, y - yOffset));
        if (placedOne) continue;
        placedOne = true;
        // Despite its name, samesize set means the adornment's own font size is used, and clear
        // means the text's point size.
        const PMReal size = samesize ? fontsize : style->GetPointSize();
        matrix = vertical
                     ? VerticalGlyphMatrix(*style, glyphs, size, xScale, yScale, rotation, skew)
                     : HorizontalGlyphMatrix(*style, size, xScale, yScale, rotation, skew);
    }
}
