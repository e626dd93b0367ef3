#pragma once
// The glyphs of a composed run as the host draws them: one entry per text
// unit of the run (the second unit of a surrogate pair repeats the first's
// place with glyph 0). A glyph's matrix has the style's shape left out: its
// linear part is the identity and its translation is the glyph's offset from
// the run's origin.

#include "host/base/PMMatrix.h"
#include "host/base/Types.h"

class IDrawingStyle;

class IGlyphList {
public:
    virtual ~IGlyphList() = default;
    virtual int32 GetGlyphCount() const = 0;
    // The glyph ID in the run's font; 0 outside the list.
    virtual uint32 GetGlyphID(int32 i) const = 0;
    // The glyph's matrix; identity outside the list.
    virtual PMMatrix GetGlyphMatrix(int32 i) const = 0;
    // The glyph's matrix, and its origin (the matrix's translation).
    void GetGlyphTransform(int32 i, PMMatrix* matrix, PMPoint* origin) const {
        const PMMatrix m = GetGlyphMatrix(i);
        if (matrix) *matrix = m;
        if (origin) *origin = m.GetTranslation();
    }
    // The run's drawing style; never null for a list the host hands out.
    virtual const IDrawingStyle* GetDrawingStyle() const = 0;
};
