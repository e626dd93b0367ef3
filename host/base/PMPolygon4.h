#pragma once
// A quadrilateral of four points, as a rectangle becomes under any matrix.
// The default one has all four points at the origin: the empty polygon.

#include "host/base/PMRect.h"

#include <array>

class PMPolygon4 {
public:
    constexpr PMPolygon4() = default;
    constexpr PMPolygon4(const PMPoint& p0, const PMPoint& p1, const PMPoint& p2, const PMPoint& p3)
        : points_{p0, p1, p2, p3} {}
    // The corners in the order top-left, top-right, bottom-right, bottom-left.
    constexpr explicit PMPolygon4(const PMRect& r)
        : points_{r.GetPoint(PMRect::kTopLeft), r.GetPoint(PMRect::kTopRight),
                  r.GetPoint(PMRect::kBottomRight), r.GetPoint(PMRect::kBottomLeft)} {}

    constexpr const PMPoint& operator[](int32 i) const { return points_[static_cast<size_t>(i)]; }
    constexpr PMPoint& operator[](int32 i) { return points_[static_cast<size_t>(i)]; }
    static constexpr int32 Length() { return 4; }

    // The smallest axis-aligned rectangle holding the four points.
    constexpr PMRect GetContainingRect() const {
        PMRect r(points_[0], points_[0]);
        for (const PMPoint& p : points_)
            r = r.Union(PMRect(p, p));
        return r;
    }
    constexpr bool operator==(const PMPolygon4&) const = default;

private:
    std::array<PMPoint, 4> points_{};
};
