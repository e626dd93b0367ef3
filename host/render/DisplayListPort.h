/*
 * Implements the graphics-port interface by storing each call as a value instead of painting it.
 * Every override ends in Record, and list_ is the only state, so a recording can be read in place
 * or taken away and played later.
 */
#pragma once
// A graphics port that records every call into a display list, for the
// renderer to play later (pages, snapshots, previews, tool buttons).

#include "host/graphics/IGraphicsPort.h"
#include "host/render/DisplayList.h"

class DisplayListPort : public IGraphicsPort {
public:
    using IGraphicsPort::selectfont;

    void gsave() override;
    void grestore() override;
    void newpath() override;
    void moveto(PMReal x, PMReal y) override;
    void lineto(PMReal x, PMReal y) override;
    void curveto(PMReal x1, PMReal y1, PMReal x2, PMReal y2, PMReal x3, PMReal y3) override;
    void closepath() override;
    void rectpath(PMReal x, PMReal y, PMReal w, PMReal h) override;
    void setrgbcolor(PMReal r, PMReal g, PMReal b) override;
    void setcmykcolor(PMReal c, PMReal m, PMReal y, PMReal k) override;
    void setgray(PMReal level) override;
    void settint(PMReal tint, bool16 flag) override;
    void setlinewidth(PMReal width) override;
    void concat(const PortMatrix& m) override;
    void fill() override;
    void eofill() override;
    void stroke() override;
    void clip() override;
    void eoclip() override;
    // Overriding one overload hides the base class's others by that name; the using declaration
    // above keeps them callable.
    void selectfont(const std::string& family, const std::string& style,
                    const PortMatrix& fontMatrix) override;
    void show(PMReal x, PMReal y, int32 count, const uint32* glyphIDs,
              const PMReal* advances = nullptr) override;
    void showtext(PMReal x, PMReal y, const WideString& text) override;
    void drawimage(const std::string& path, PMReal x, PMReal y, PMReal w, PMReal h) override;

    // The reference is to the live list: later calls extend it and TakeDisplayList empties it.
    const qhost::DisplayList& GetDisplayList() const { return list_; }
    // Hands over what was recorded and starts an empty list.
    qhost::DisplayList TakeDisplayList();

private:
    // Taken by value and moved, so strings and glyph vectors are not copied again.
    void Record(qhost::DrawOp o) { list_.ops.push_back(std::move(o)); }
    qhost::DisplayList list_;
};
