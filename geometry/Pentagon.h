#pragma once
// A regular pentagon tile: vertex k at −18° − 72°k from the centre (vertex 1
// at the top), counter-clockwise on the page. Only the seed of a
// pentagon-seeded run grows; other pentagons add nothing.

#include "geometry/PenrosePic.h"

class Pentagon : public PenrosePic {
public:
    Pentagon(const PMPoint& center, const PMReal& size);
    // A boat beyond each edge, its middle tip pointing at the seed.
    void GrowPentagonSeed(const PMRect& bounds, TileQueue& queue) override;
};
