#pragma once
// The tiles of the pentagon tiling that grows outward from one seed tile:
// pentagons, five-pointed stars, boats (a star with two arms cut off) and
// thin rhombuses, all with one edge length. A tile knows its outline and, in
// its growth steps, which neighbours to attach around itself; the steps
// append the neighbours that meet the container to the back of the queue.
//
// A growth run shares two values between its tiles: the vertices of every
// star, boat and rhombus placed so far (so that none is placed twice), and
// the centre of the container, where the pentagon-seeded run's seed sits.

#include "geometry/PointMultimap.h"
#include "host/base/K2Vector.h"
#include "host/base/PMRect.h"

#include <cstdint>
#include <deque>
#include <memory>

class PenrosePic;
using TileQueue = std::deque<std::shared_ptr<PenrosePic>>;

class PenrosePic {
public:
    enum Kind : int16_t { kNoKind = -1, kPentagon = 0, kStar = 1, kBoat = 2, kRhombus = 3 };

    PenrosePic(const PMPoint& center, const PMReal& size, K2Vector<PMPoint> outline);
    virtual ~PenrosePic() = default;

    // The first step of a star-seeded run, on the seed.
    virtual void GrowStarSeed(const PMRect& bounds, TileQueue& queue);
    // The first step of a pentagon-seeded run, on the seed.
    virtual void GrowPentagonSeed(const PMRect& bounds, TileQueue& queue);
    // The step of a star-seeded run on every tile taken from the queue.
    virtual void GrowStarTiling(const PMRect& bounds, TileQueue& queue);
    // The step of a pentagon-seeded run on every tile taken from the queue.
    virtual void GrowPentagonTiling(const PMRect& bounds, TileQueue& queue);

    // Degrees, counter-clockwise on the page, about `center`; remembered as `rotation`.
    void Rotate(const PMReal& angle);
    void MoveBy(const PMPoint& delta);

    PMPoint center;
    PMReal size = 0;
    K2Vector<PMPoint> points; // the outline, not closed
    double rotation = 0;
    int16_t kind = kNoKind;
};

// The ten vertices of a star of edge `size`: tips at even indices, vertex k
// at −18° − 36°k from the centre.
K2Vector<PMPoint> StarPoints(const PMPoint& center, const PMReal& size);
// The star's vertices 0 to 5 and 9: tips 0, 2 and 4, the base from 5 to 6.
K2Vector<PMPoint> BoatPoints(const PMPoint& center, const PMReal& size);
// Right, bottom, left, top (clockwise on the page) or right, top, left,
// bottom; the acute angle (an obtuse one is taken as its supplement) lies
// at the top and the bottom.
K2Vector<PMPoint> RhombusPoints(const PMPoint& center, const PMReal& size, const PMReal& angle,
                                bool clockwise);

// A pentagon is always new; another tile is new when none of its vertices
// has been placed.
bool IsNewTile(const PenrosePic& tile);
// The container's centre in a pentagon-seeded run.
PMPoint& TilingCenter();
