/*
 * Turns an outline's corner points into plain numbers that a test can compare with expected
 * values. Edges and angles come in corner order and treat the outline as closed by wrapping the
 * index, so the first point must not be repeated at the end: it would add an edge of length 0.
 * Angles and area both rest on ComputePolygonArea, one on its sign, the other on its magnitude.
 */
#pragma once
// Measures of outlines for the tiling tests: edges, interior angles whatever
// the direction of travel, areas.

#include "geometry/PolygonTests.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace gtest_geo {

inline double Length(const PMPoint& p, const PMPoint& q) {
    return std::hypot(q.X() - p.X(), q.Y() - p.Y());
}

inline std::vector<double> Edges(const K2Vector<PMPoint>& outline) {
    std::vector<double> edges;
    for (size_t i = 0; i < outline.size(); ++i)
        edges.push_back(Length(outline[i], outline[(i + 1) % outline.size()]));
    return edges;
}

// Interior angles in degrees, reflex corners above 180.
inline std::vector<double> InteriorAngles(const K2Vector<PMPoint>& outline) {
    const size_t n = outline.size();
    const double turn = ComputePolygonArea(outline) > 0 ? 1 : -1;
    std::vector<double> angles;
    for (size_t i = 0; i < n; ++i) {
        const PMPoint& prev = outline[(i + n - 1) % n];
        const PMPoint& p = outline[i];
        const PMPoint& next = outline[(i + 1) % n];
        const double a1 = std::atan2(prev.Y() - p.Y(), prev.X() - p.X());
        const double a2 = std::atan2(next.Y() - p.Y(), next.X() - p.X());
        // Reversing the outline swaps prev and next and flips turn, so the two signs cancel. A
        // difference of -270 becomes 90 below.
        double a = (a2 - a1) * turn * 180 / std::numbers::pi;
        while (a < 0)
            a += 360;
        while (a >= 360)
            a -= 360;
        angles.push_back(a);
    }
    return angles;
}

inline double Area(const K2Vector<PMPoint>& outline) {
    return std::fabs(ComputePolygonArea(outline));
}

} // namespace gtest_geo
