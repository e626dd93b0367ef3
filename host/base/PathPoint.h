#pragma once
// Path points and cubic Bézier curves.

#include "host/base/Geometry.h"
#include "host/base/PMRect.h"

class IPMStream;
class PMMatrix;

// One point of a path: its anchor and two direction points, the left one
// towards the previous point and the right one towards the next.
class PMPathPoint {
public:
    constexpr PMPathPoint() = default;
    constexpr explicit PMPathPoint(const PMPoint& anchor) : l_(anchor), a_(anchor), r_(anchor) {}
    constexpr PMPathPoint(const PMPoint& left, const PMPoint& anchor, const PMPoint& right)
        : l_(left), a_(anchor), r_(right) {}

    constexpr const PMPoint& GetAnchor() const { return a_; }
    constexpr const PMPoint& GetLeftDirPoint() const { return l_; }
    constexpr const PMPoint& GetRightDirPoint() const { return r_; }
    void SetAnchor(const PMPoint& p) { a_ = p; }
    void SetLeftDirPoint(const PMPoint& p) { l_ = p; }
    void SetRightDirPoint(const PMPoint& p) { r_ = p; }
    // True when both direction points sit on the anchor (a corner of straight lines).
    constexpr bool IsCorner() const { return l_ == a_ && r_ == a_; }

    void TransformPoints(const PMMatrix& m);
    constexpr bool operator==(const PMPathPoint&) const = default;
    void ReadWrite(IPMStream* s);

private:
    PMPoint l_, a_, r_;
};

// A cubic Bézier curve with control points P0..P3.
class PMBezierCurve {
public:
    constexpr PMBezierCurve() = default;
    constexpr PMBezierCurve(const PMPoint& p0, const PMPoint& p1, const PMPoint& p2,
                            const PMPoint& p3)
        : p_{p0, p1, p2, p3} {}
    // The segment from a to b: (a.anchor, a.right, b.left, b.anchor).
    PMBezierCurve(const PMPathPoint& a, const PMPathPoint& b)
        : PMBezierCurve(a.GetAnchor(), a.GetRightDirPoint(), b.GetLeftDirPoint(), b.GetAnchor()) {}

    constexpr const PMPoint& operator[](int32 i) const { return p_[i]; }
    PMPoint& operator[](int32 i) { return p_[i]; }
    PMPoint GetPoint(PMReal t) const;
    // Splits at t into the curve before t and the curve after it.
    void SubDivide(PMReal t, PMBezierCurve* first, PMBezierCurve* second) const;
    // The tight bounds of the curve itself (not of its control polygon).
    PMRect GetBounds() const;

private:
    PMPoint p_[4];
};
