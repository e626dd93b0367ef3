/*
 * Computes kite and dart outlines, golden section points, arc centres and turn directions from
 * plain coordinates. The functions share only constants and the degree conversion and keep no
 * state.
 */
#include "geometry/ShapeHelpers.h"

#include "geometry/RobinsonTriangle.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kSin72 = 0.9510565162951535;
constexpr double kCos72 = 0.3090169943749474;
constexpr double kSin36 = 0.5877852522924731;

double Radians(double degrees) {
    return degrees * kPi / 180;
}

} // namespace

double CosDegrees(const double& degrees) {
    return std::cos(Radians(degrees));
}

double SinDegrees(const double& degrees) {
    return std::sin(Radians(degrees));
}

K2Vector<PMPoint> BuildPenroseKite(const PMPoint& centre, const double& size) {
    const double w = size * kSin72, h = size * kCos72;
    const double cx = centre.X(), cy = centre.Y();
    // sin 72° / sin 36° is the golden ratio, and the minus sign puts the tip above: size 10 gives
    // corners 9.51 aside and 3.09 up, and a tip 16.18 up.
    return {{cx + w, cy - h}, {cx, cy + (size * kSin72) / -kSin36}, {cx - w, cy - h}, {cx, cy}};
}

K2Vector<PMPoint> BuildPenroseDart(const PMPoint& centre, const double& size) {
    const double w = size * kSin72, h = size * kCos72;
    const double cx = centre.X(), cy = centre.Y();
    return {{cx + w, cy - h}, {cx, cy}, {cx - w, cy - h}, {cx, cy + size}};
}

PMPoint GoldenSectionPoint(const PMPoint& a, const PMPoint& b) {
    return {b.X() + (a.X() - b.X()) / kGoldenRatio, b.Y() + (a.Y() - b.Y()) / kGoldenRatio};
}

PMPoint GetArcCenter(const PMPoint& p0, const PMPoint& p1, const double& degrees) {
    // Half the chord times this cotangent is the centre's distance from the chord's midpoint. From
    // (0, 0) to (2, 0) at 90° the centre is (1, -1); beyond 180° the factor turns negative and the
    // centre changes sides.
    const double k = 1 / std::tan(degrees * 0.5 * kPi / 180);
    const double dx = p1.X() - p0.X(), dy = p1.Y() - p0.Y();
    return {p0.X() + (dx + dy * k) / 2, p0.Y() + (dy - dx * k) / 2};
}

bool IsPositiveTurn(const PMPoint& a, const PMPoint& b, const PMPoint& c) {
    return (b.X() - a.X()) * (c.Y() - a.Y()) - (b.Y() - a.Y()) * (c.X() - a.X()) > 1e-8;
}
