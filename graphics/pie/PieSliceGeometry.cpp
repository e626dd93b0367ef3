#include "graphics/pie/PieSliceGeometry.h"

#include "host/model/GeometryUtils.h"
#include "host/model/PageItemInterfaces.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;
constexpr double kFourThirds = 1.3333333333333333;
constexpr double kTolerance = 1e-8;
// One cubic per quarter turn strays up to 2.7e-4 of the radius from the
// circle and makes a quarter slice 2.8e-4 too large; two per quarter keep
// both below 5e-6, well inside what a chart's areas must show.
constexpr int32 kSegmentsPerPiece = 2;
constexpr int32 kCircleSegments = 4 * kSegmentsPerPiece;

// The point at fraction t of the circle of radius rho.
PMPoint OnCircle(const PMPoint& c, PMReal rho, PMReal t) {
    const double theta = kTwoPi * t;
    return PMPoint(c.X() - rho * std::cos(theta), c.Y() - rho * std::sin(theta));
}

// Unit vector along the circle at fraction t, towards increasing fractions.
PMPoint Forward(PMReal t) {
    const double theta = kTwoPi * t;
    return PMPoint(std::sin(theta), -std::cos(theta));
}

PMPoint Along(const PMPoint& p, const PMPoint& direction, PMReal length) {
    return PMPoint(p.X() + length * direction.X(), p.Y() + length * direction.Y());
}

// Handle length of an arc piece from fraction a to b on radius rho.
PMReal HandleLength(PMReal rho, PMReal a, PMReal b) {
    return rho * kFourThirds * std::tan(kPi * (b - a) / 2);
}

int32 PieceCount(PMReal share) {
    if (share <= 0.25000001) return 1;
    if (share <= 0.50000001) return 2;
    if (share <= 0.75000001) return 3;
    return 4;
}

// a_0 = s, a_j = s + j/4, a_n = e; each piece then cut into equal
// segments, one cubic each.
std::vector<PMReal> SplitPoints(PMReal s, PMReal e, int32 n) {
    std::vector<PMReal> pieces(static_cast<size_t>(n) + 1);
    for (int32 j = 0; j < n; ++j)
        pieces[static_cast<size_t>(j)] = s + 0.25 * j;
    pieces[static_cast<size_t>(n)] = e;
    std::vector<PMReal> a{pieces.front()};
    for (size_t j = 1; j < pieces.size(); ++j) {
        const PMReal from = pieces[j - 1], to = pieces[j];
        for (int32 k = 1; k < kSegmentsPerPiece; ++k)
            a.push_back(from + (to - from) * k / kSegmentsPerPiece);
        a.push_back(to);
    }
    return a;
}

// From a_n back to a_0 at radius rho.
void AppendOuterArc(K2Vector<PMPathPoint>& out, const PMPoint& c, PMReal rho,
                    const std::vector<PMReal>& a) {
    const size_t n = a.size() - 1;
    const auto h = [&](size_t j) { return HandleLength(rho, a[j - 1], a[j]); };
    for (size_t j = n + 1; j-- > 0;) {
        const PMPoint p = OnCircle(c, rho, a[j]);
        const PMPoint fwd = Forward(a[j]);
        const PMPoint back(-fwd.X(), -fwd.Y());
        const PMPoint left = j < n ? Along(p, fwd, h(j + 1)) : p;
        const PMPoint right = j > 0 ? Along(p, back, h(j)) : p;
        out.push_back(PMPathPoint(left, p, right));
    }
}

// From a_0 to a_n at radius rho.
void AppendInnerArc(K2Vector<PMPathPoint>& out, const PMPoint& c, PMReal rho,
                    const std::vector<PMReal>& a) {
    const size_t n = a.size() - 1;
    const auto h = [&](size_t j) { return HandleLength(rho, a[j - 1], a[j]); };
    for (size_t j = 0; j <= n; ++j) {
        const PMPoint p = OnCircle(c, rho, a[j]);
        const PMPoint fwd = Forward(a[j]);
        const PMPoint back(-fwd.X(), -fwd.Y());
        const PMPoint left = j > 0 ? Along(p, back, h(j)) : p;
        const PMPoint right = j < n ? Along(p, fwd, h(j + 1)) : p;
        out.push_back(PMPathPoint(left, p, right));
    }
}

} // namespace

void BuildPieSlicePath(K2Vector<PMPathPoint>& points, const PMPoint& centre, PMReal outerRadius,
                       PMReal s, PMReal e, PMReal innerRadius) {
    if (s < -kTolerance) return;
    const PMReal share = e - s;
    if (share > 1.00000001 || share <= kTolerance || share >= 0.99999999) return;
    const std::vector<PMReal> a = SplitPoints(s, e, PieceCount(share));
    AppendOuterArc(points, centre, outerRadius, a);
    if (innerRadius > kTolerance)
        AppendInnerArc(points, centre, innerRadius, a);
    else
        points.push_back(PMPathPoint(centre));
}

void BuildCirclePath(K2Vector<PMPathPoint>& points, const PMPoint& c, PMReal radius, bool reverse) {
    // Anchors at equal fractions from the left point (or, reversed, from the
    // bottom point backwards); the handles follow the direction of travel.
    const PMReal step = 1.0 / kCircleSegments;
    const PMReal h = HandleLength(radius, 0, step);
    for (int32 i = 0; i < kCircleSegments; ++i) {
        const PMReal t = reverse ? 0.75 - i * step : i * step;
        const PMPoint p = OnCircle(c, radius, t);
        PMPoint ahead = Forward(t);
        if (reverse) ahead = PMPoint(-ahead.X(), -ahead.Y());
        const PMPoint behind(-ahead.X(), -ahead.Y());
        points.push_back(PMPathPoint(Along(p, behind, h), p, Along(p, ahead, h)));
    }
}

void AddPathToGeometry(IPathGeometry* geometry, const K2Vector<PMPathPoint>& points, bool convert) {
    if (!geometry) return;
    std::vector<PMPathData> paths = geometry->GetPaths();
    PMPathData path;
    path.closed = true;
    const PMMatrix toInner = InnerToPasteboardMatrix(geometry).Inverse();
    for (PMPathPoint p : points) {
        if (convert) p.TransformPoints(toInner);
        path.points.push_back(p);
    }
    paths.push_back(std::move(path));
    geometry->SetPaths(std::move(paths));
}
