#pragma once
// Golden triangles, the decagon around a box that the Penrose tilings start
// from, and one pass of golden-ratio subdivision.

#include "geometry/PointMultimap.h"
#include "host/base/K2Vector.h"
#include "host/base/PMRect.h"

#include <cstdint>

extern const double kGoldenRatio;

// Thin (36°, 72°, 72°) for kinds 0 and 2, thick (108°, 36°, 36°) otherwise;
// the kind also tells which parent position made the triangle.
struct RobinsonTriangle {
    int16_t kind = 0;
    PMPoint a; // apex
    PMPoint b; // first base corner
    PMPoint c; // second base corner
    PMPoint key;
};

inline bool IsThinTriangle(const RobinsonTriangle& t) {
    return t.kind == 0 || t.kind == 2;
}

using TriangleMap = PointMultimap<RobinsonTriangle>;
using PointTriangleMultimap = TriangleMap;

// Half the box diagonal over cos 18°: the decagon's inscribed circle passes
// through the box corners.
double EnclosingDecagonRadius(const PMRect& box);
K2Vector<PMPoint> EnclosingDecagon(const PMRect& box);
// Ten thin triangles of kind 0 filling the decagon around the box centre.
K2Vector<RobinsonTriangle> BuildSeedWheel(const PMRect& box);
K2Vector<RobinsonTriangle> SubdivideRobinsonTriangles(const K2Vector<RobinsonTriangle>& records);
// The seed wheel subdivided `passes` times.
K2Vector<RobinsonTriangle> SubdividedSeedWheel(const PMRect& box, int passes);
// Records after that many passes: 10 × F(2n + 1).
uint64_t RecordsAfterPasses(int passes);
