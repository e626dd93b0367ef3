#pragma once
// What the two stroke-order adornments draw over a run of stroke-order text
// (stages of one ideograph set in one of the six stroke-order fonts):
//   background: the ideograph's own glyph g under every stage;
//   foreground: over stage k (glyph g+N+k) the stroke glyph g+k, found by
//               taking the ideograph's stroke count N from the stage's glyph.
// The values come from the adornment's data object; the colour is set on the
// port by the caller's swatch setter, so that swatches become colours in one
// place only. Nothing is kept between calls.

#include "host/base/UID.h"
#include "host/base/WideString.h"

class GraphicsData;
class IComposedRun;
class IGlyphList;
class IGraphicsPort;

enum class StrokeOrderLayer { kBackground, kForeground };

struct StrokeOrderValues {
    UIDRef color;    // a swatch
    PMReal tint = 1; // a fraction, handed to the port as it is
    WideString ws;   // its first character is the ideograph
};

// Makes the swatch the port's current colour; leaves the colour as it was
// for a reference that names no usable swatch.
using PortSwatchSetter = void (*)(IGraphicsPort* port, const UIDRef& swatch);

class StrokeOrderDrawing {
public:
    StrokeOrderDrawing(StrokeOrderLayer layer, PortSwatchSetter setColor)
        : layer_(layer), setColor_(setColor) {}

    // Below the background glyph adornment's, and below the foreground one's.
    PMReal GetDrawPriority() const;

    // Draws at every ideograph of the run. Draws nothing, and leaves the port
    // as it was, for a run in another font, an empty or out-of-range
    // ideograph, a font that is not installed, or a glyph that the
    // arithmetic would put before the font's first glyph.
    void Draw(GraphicsData* gd, const IComposedRun* run, const IGlyphList* glyphs,
              const StrokeOrderValues& values) const;

private:
    StrokeOrderLayer layer_;
    PortSwatchSetter setColor_;
};
