#pragma once
// The vector artworks of the drawn buttons: closed subpaths of straight and
// cubic segments, every point a fraction (u to the right, v downwards) of the
// unit square the artwork is drawn into.

#include "host/base/Types.h"

#include <span>
#include <vector>

class IGraphicsPort;

struct ArtworkPoint {
    PMReal u = 0, v = 0;
};

struct ArtworkSegment {
    bool curve = false;
    // A line uses only the last point; a curve its two handles and end.
    ArtworkPoint c1, c2, end;
};

struct ArtworkSubpath {
    ArtworkPoint start;
    std::vector<ArtworkSegment> segments;
};

using ArtworkLayer = std::vector<ArtworkSubpath>;

// Where an artwork goes: the square of side s with its top-left corner at (x0, y0).
struct ArtworkSquare {
    PMReal x0 = 0, y0 = 0, s = 0;
};

// The rounded square behind a button under the pointer or pressed.
const ArtworkLayer& ButtonBackground();
// The layers of artwork `index` (0 to 4) in painting order; artwork 0 has
// three (accent disc, black disc, accent emblem), the others one.
std::span<const ArtworkLayer> ButtonArtworkLayers(uint32 index);
constexpr uint32 kButtonArtworkCount = 5;

// Emits the layer's subpaths, each filled on its own with the current colour.
void PaintArtworkLayer(IGraphicsPort& port, const ArtworkLayer& layer, const ArtworkSquare& at);
