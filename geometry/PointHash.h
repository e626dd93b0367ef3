#pragma once
// Points that stand for one tiling vertex: equal when both coordinates differ
// by less than the tolerance, and hashed so that equal points always meet.
//
// A hash of truncated coordinates files two points a rounding error apart on
// either side of a truncation step under different keys, which loses tiles
// wherever such a step falls (far from the origin it falls often). So points
// are hashed by their cell of a grid coarser than the tolerance, and a lookup
// visits the cells that a point within the tolerance can fall into.

#include "host/base/Geometry.h"

#include <cstdint>

constexpr double kPointTolerance = 1e-8;

// Boost's 64-bit hash_combine mix, from a seed of 0 for the first value.
uint64_t PointHashCombine(uint64_t seed, int64_t value);

// Both |Δx| and |Δy| strictly below the tolerance.
bool PointEqual(const PMPoint& a, const PMPoint& b);

// The grid cell that holds a point; cells are larger than twice the tolerance.
struct PointCell {
    int64_t ix = 0;
    int64_t iy = 0;
    bool operator==(const PointCell&) const = default;
};

PointCell CellOfPoint(const PMPoint& p);
// The cells that points within the tolerance of `p` fall into (one to four).
int CellsNearPoint(const PMPoint& p, PointCell out[4]);

uint64_t PointHash(const PointCell& cell);
uint64_t PointHash(const PMPoint& p);
