#pragma once
// A boat tile: a star without two neighbouring arms, tips 0, 2 and 4 and the
// straight base from vertex 5 to vertex 6; its centre is the centre of the
// star it was cut from. A boat attaches a pentagon at each notch and beyond
// its middle tip, the thin rhombuses between them, and a star beyond the
// right rhombus.

#include "geometry/PenrosePic.h"

class Boat : public PenrosePic {
public:
    Boat(const PMPoint& center, const PMReal& size);
    void GrowStarTiling(const PMRect& bounds, TileQueue& queue) override;
    // As the star-seeded step, with a star below the base and no flanking
    // pentagon on the seed's place.
    void GrowPentagonTiling(const PMRect& bounds, TileQueue& queue) override;

private:
    void Grow(const PMRect& bounds, TileQueue& queue, bool pentagonSeeded) const;
};
