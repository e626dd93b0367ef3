#pragma once
// The host's PostScript-style drawing interface: what control views, adornments
// and page-item drawers paint on. Paths are built in user space (points, y
// growing downwards, transformed by the current matrix); fill and stroke paint
// the current path with the current colour and then clear it; clip narrows the
// clip region by the current path and keeps the path. gsave and grestore save
// and restore the whole graphics state: matrix, clip, colour, tint, line width,
// font and the current path.

#include "host/base/WideString.h"
#include "host/graphics/GraphicsIDs.h"
#include "host/graphics/PortMatrix.h"
#include "host/object/IPMUnknown.h"

#include <string>

class IGraphicsPort : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IGRAPHICSPORT;

    virtual void gsave() = 0;
    // Without a matching gsave, does nothing.
    virtual void grestore() = 0;

    virtual void newpath() = 0;
    virtual void moveto(PMReal x, PMReal y) = 0;
    virtual void lineto(PMReal x, PMReal y) = 0;
    virtual void curveto(PMReal x1, PMReal y1, PMReal x2, PMReal y2, PMReal x3, PMReal y3) = 0;
    virtual void closepath() = 0;
    // A closed rectangle subpath from (x, y), width w and height h.
    virtual void rectpath(PMReal x, PMReal y, PMReal w, PMReal h) = 0;

    // Components 0..1. The default colour is black, the default tint 1.
    virtual void setrgbcolor(PMReal r, PMReal g, PMReal b) = 0;
    virtual void setcmykcolor(PMReal c, PMReal m, PMReal y, PMReal k) = 0;
    virtual void setgray(PMReal level) = 0;
    // Tint 1 paints the colour as set, 0 paints white; the flag is kept with
    // the tint for the callers that pass one.
    virtual void settint(PMReal tint, bool16 flag) = 0;
    // In user space; the default is 1 point.
    virtual void setlinewidth(PMReal width) = 0;

    virtual void concat(const PortMatrix& m) = 0;

    virtual void fill() = 0;
    virtual void eofill() = 0;
    virtual void stroke() = 0;
    virtual void clip() = 0;
    virtual void eoclip() = 0;

    // A font by family and style, placed by its matrix (glyph space: one unit
    // per em, y growing downwards). A font that is not installed draws as boxes.
    virtual void selectfont(const std::string& family, const std::string& style,
                            const PortMatrix& fontMatrix) = 0;
    void selectfont(const std::string& family, const std::string& style, PMReal size) {
        selectfont(family, style, PortMatrix::Scale(size, size));
    }
    // `count` glyphs from (x, y) on the baseline. Without advances each glyph
    // moves the pen by the font's advance, else by advances[i] along x. The
    // current path is left as it was.
    virtual void show(PMReal x, PMReal y, int32 count, const uint32* glyphIDs,
                      const PMReal* advances = nullptr) = 0;
    // Text from (x, y) on the baseline, through the font's character map.
    virtual void showtext(PMReal x, PMReal y, const WideString& text) = 0;
    // A PNG or JPEG file scaled into the rectangle (x, y, w, h) of user space.
    virtual void drawimage(const std::string& path, PMReal x, PMReal y, PMReal w, PMReal h) = 0;
};
