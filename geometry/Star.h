#pragma once
// A five-pointed star tile whose ten edges all have the tile edge: tips at
// even vertices. A star attaches a pentagon at each tip and in each notch,
// and a boat in front of notch pentagons.

#include "geometry/PenrosePic.h"

class Star : public PenrosePic {
public:
    Star(const PMPoint& center, const PMReal& size);
    void GrowStarSeed(const PMRect& bounds, TileQueue& queue) override;
    void GrowStarTiling(const PMRect& bounds, TileQueue& queue) override;
    void GrowPentagonTiling(const PMRect& bounds, TileQueue& queue) override;

private:
    // The pentagons round the star, turned by the star's rotation; a boat at
    // the notches `withBoat` (bit i for vertex i) of each notch pentagon that
    // was appended, fixed by boat vertex `boatAnchor` on pentagon vertex
    // `pentagonTarget`.
    void GrowAround(const PMRect& bounds, TileQueue& queue, unsigned withBoat, size_t boatAnchor,
                    size_t pentagonTarget) const;
};
