#pragma once
// The drawing style of composed text, made from what the composer resolved.

#include "host/compose/FontManager.h"
#include "host/compose/IDrawingStyle.h"

namespace qhost::compose {

class DrawingStyle : public IDrawingStyle {
public:
    DrawingStyle() = default;
    DrawingStyle(const Font* font, PMReal pointSize, PMReal xScale, PMReal yScale, PMReal skew)
        : font_(font), pointSize_(pointSize), xScale_(xScale), yScale_(yScale), skew_(skew) {}

    PMString GetFontName() const override;
    PMString GetFontFamilyName() const override;
    PMString GetFontStyleName() const override;
    PMReal GetPointSize() const override { return pointSize_; }
    PMReal GetXScale() const override { return xScale_; }
    PMReal GetYScale() const override { return yScale_; }
    PMReal GetSkewAngle() const override { return skew_; }
    // Scale, then a skew of −GetSkewAngle(): user space grows downwards, so
    // a glyph's top (negative y) moves right for a positive skew.
    void GetFontMatrix(PMMatrix* m) const override;

    const Font* GetFont() const { return font_; }

private:
    const Font* font_ = nullptr;
    PMReal pointSize_ = 12, xScale_ = 1, yScale_ = 1, skew_ = 0;
};

} // namespace qhost::compose
