#pragma once
// The drawing style of text: what the composer set a character with. A
// style's matrix is its glyphs' shape at one point: horizontal and vertical
// scale, then skew (PMMatrix's decomposition); the point size scales it.

#include "host/base/PMMatrix.h"
#include "host/base/PMString.h"
#include "host/compose/TextAdornmentIDs.h"
#include "host/object/IPMUnknown.h"

class IDrawingStyle {
public:
    virtual ~IDrawingStyle() = default;
    // The font's PostScript name, and its family and style names.
    virtual PMString GetFontName() const = 0;
    virtual PMString GetFontFamilyName() const = 0;
    virtual PMString GetFontStyleName() const = 0;
    virtual PMReal GetPointSize() const = 0;
    // Fractions: 1 is 100%.
    virtual PMReal GetXScale() const = 0;
    virtual PMReal GetYScale() const = 0;
    // Degrees; positive slants the glyphs' tops to the right.
    virtual PMReal GetSkewAngle() const = 0;
    // Writes the style's matrix into `m`.
    virtual void GetFontMatrix(PMMatrix* m) const = 0;
};

// On a story's text model.
class IDrawingStyleLookup : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IDRAWINGSTYLELOOKUP;
    // The drawing style at the text index; null outside the text. The style
    // belongs to the lookup and stays valid until its next call.
    virtual const IDrawingStyle* GetDrawingStyle(int32 textIndex) = 0;
};
