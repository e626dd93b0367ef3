#pragma once
// Where the ideographs of a composed run stand, and the font and matrix at
// which a glyph of the run's font must be drawn to match the run's own glyphs:
// what the stroke-order adornments draw their extra glyphs with.

#include "host/base/Geometry.h"
#include "host/base/K2Vector.h"
#include "host/base/PMMatrix.h"
#include "host/base/WideString.h"

class IComposedRun;
class IGlyphList;

struct IdeographPlacement {
    int32 index = 0;  // of the character in the run, from 0
    PMPoint position; // where its glyph is drawn, in the run's drawing coordinates
};

// Appends one placement per CJK ideograph of the run, in run order, up to the
// first character without a drawing style. The font name (the drawing style's
// font name) and the matrix are written from the first ideograph's style, and
// left as passed when the run has none.
void GetRunIdeographPlacement(const IComposedRun* run, const IGlyphList* glyphs,
                              K2Vector<IdeographPlacement>& placements, WideString& fontName,
                              PMMatrix& fontMatrix);
