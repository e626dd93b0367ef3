#include "geometry/PolygonTests.h"

#include "geometry/PointHash.h"

// Boost 1.74's rescale policy trips a false maybe-uninitialized warning in GCC 12.
#pragma GCC diagnostic push
#if !defined(__clang__) // clang has no such warning, and would warn of the unknown name
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <boost/geometry/algorithms/area.hpp>
#include <boost/geometry/algorithms/correct.hpp>
#include <boost/geometry/algorithms/intersection.hpp>
#include <boost/geometry/algorithms/within.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/multi_point.hpp>

#include <cmath>
#include <exception>

namespace bg = boost::geometry;

namespace {

constexpr double kDegenerateArea = 1e-8;

GeoPolygon RingAsGiven(const K2Vector<PMPoint>& points) {
    GeoPolygon polygon;
    auto& ring = polygon.outer();
    ring.reserve(points.size());
    for (const PMPoint& p : points)
        ring.emplace_back(p.X(), p.Y());
    return polygon;
}

int OrientationClass(PMReal area) {
    if (area > kDegenerateArea) return 1;
    if (area < -kDegenerateArea) return -1;
    return 0;
}

// A ring shorter than a closed triangle has no inside.
bool HasArea(const GeoPolygon& p) {
    return p.outer().size() >= 4;
}

using GeoLine = bg::model::linestring<GeoPoint>;

// Crossings, single-point touches and the ends of shared stretches.
bool OutlinesMeet(const GeoPolygon& a, const GeoPolygon& b) {
    const GeoLine la(a.outer().begin(), a.outer().end());
    const GeoLine lb(b.outer().begin(), b.outer().end());
    bg::model::multi_point<GeoPoint> meeting;
    bg::intersection(la, lb, meeting);
    return !meeting.empty();
}

} // namespace

GeoPolygon MakePolygon(const K2Vector<PMPoint>& points) {
    GeoPolygon polygon = RingAsGiven(points);
    if (!points.empty() && !PointEqual(points.front(), points.back()))
        polygon.outer().emplace_back(points.front().X(), points.front().Y());
    return polygon;
}

bool IsPointInPolygon(const K2Vector<PMPoint>& ring, const PMPoint& p) {
    if (ring.size() < 4) return false;
    return bg::within(GeoPoint(p.X(), p.Y()), RingAsGiven(ring));
}

PMReal ComputePolygonArea(const K2Vector<PMPoint>& points) {
    const GeoPolygon polygon = MakePolygon(points);
    if (polygon.outer().size() < 4) return 0;
    return bg::area(polygon);
}

bool IsPointInShape(const K2Vector<K2Vector<PMPoint>>& lists, const K2Vector<PMReal>& areas,
                    const PMPoint& p) {
    if (lists.empty()) return false;
    if (lists.size() == 1) return IsPointInPolygon(lists.front(), p);
    const int first = areas.empty() ? 0 : OrientationClass(areas.front());
    const int outline = first == 0 ? -1 : first;
    bool inside = false;
    for (size_t i = 0; i < lists.size() && i < areas.size(); ++i) {
        const int orientation = OrientationClass(areas[i]);
        if (orientation == 0) continue;
        if (IsPointInPolygon(lists[i], p)) inside = orientation == outline;
    }
    return inside;
}

bool PolygonWithinEither(const GeoPolygon& a, const GeoPolygon& b) {
    // Rings without an inside meet nothing: Boost's relations expect areal rings.
    if (!HasArea(a) || !HasArea(b)) return false;
    try {
        if (OutlinesMeet(a, b)) return true;
        // Tiles come in both directions; the within relation needs rings running
        // the way the polygon type declares.
        GeoPolygon ca = a, cb = b;
        bg::correct(ca);
        bg::correct(cb);
        return bg::within(cb, ca) || bg::within(ca, cb);
    } catch (const std::exception&) {
        // Boost's rescaling throws for coordinates near the range of double,
        // far beyond any pasteboard: such polygons are not related.
        return false;
    }
}

#pragma GCC diagnostic pop
