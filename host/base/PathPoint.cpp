/*
 * Evaluates, splits and bounds cubic Bézier curves, and maps path points through a matrix. The
 * bounds start from the two end points and grow by the points, found with GetPoint, where a
 * coordinate turns back inside the curve.
 */
#include "host/base/PathPoint.h"

#include "host/base/PMMatrix.h"

#include <cmath>

void PMPathPoint::TransformPoints(const PMMatrix& m) {
    l_ = m.Transform(l_);
    a_ = m.Transform(a_);
    r_ = m.Transform(r_);
}

PMPoint PMBezierCurve::GetPoint(PMReal t) const {
    const PMReal u = 1 - t;
    return p_[0] * (u * u * u) + p_[1] * (3 * u * u * t) + p_[2] * (3 * u * t * t) +
           p_[3] * (t * t * t);
}

// Repeated interpolation between neighbouring points (de Casteljau) yields the control points of
// both halves, which share mid and so meet exactly. Either output may be null.
void PMBezierCurve::SubDivide(PMReal t, PMBezierCurve* first, PMBezierCurve* second) const {
    auto lerp = [t](const PMPoint& a, const PMPoint& b) { return a + (b - a) * t; };
    const PMPoint p01 = lerp(p_[0], p_[1]), p12 = lerp(p_[1], p_[2]), p23 = lerp(p_[2], p_[3]);
    const PMPoint p012 = lerp(p01, p12), p123 = lerp(p12, p23);
    const PMPoint mid = lerp(p012, p123);
    if (first) *first = PMBezierCurve(p_[0], p01, p012, mid);
    if (second) *second = PMBezierCurve(mid, p123, p23, p_[3]);
}

PMRect PMBezierCurve::GetBounds() const {
    PMRect box(p_[0], p_[3]);
    // Extremes of each coordinate where the derivative's quadratic is zero.
    auto extremes = [&](auto coord) {
        const PMReal p0 = coord(p_[0]), p1 = coord(p_[1]), p2 = coord(p_[2]), p3 = coord(p_[3]);
        // Coefficients of a*t*t + b*t + c, the derivative divided by 3. Coordinates 0, 1, 1, 0
        // give a = 0, b = -2, c = 1, so the turn is at t = 0.5 with value 0.75.
        const PMReal a = -p0 + 3 * p1 - 3 * p2 + p3, b = 2 * (p0 - 2 * p1 + p2), c = p1 - p0;
        auto take = [&](PMReal t) {
            if (t > 0 && t < 1) {
                const PMPoint q = GetPoint(t);
                box = box.Union(PMRect(q, q));
            }
        };
        // With a near zero the quadratic formula would divide by almost nothing, so the linear
        // equation is solved instead.
        if (std::abs(a) < 1e-12) {
            if (std::abs(b) > 1e-12) take(-c / b);
            return;
        }
        const PMReal disc = b * b - 4 * a * c;
        if (disc < 0) return;
        const PMReal root = std::sqrt(disc);
        take((-b + root) / (2 * a));
        take((-b - root) / (2 * a));
    };
    extremes([](const PMPoint& p) { return p.X(); });
    extremes([](const PMPoint& p) { return p.Y(); });
    return box;
}
