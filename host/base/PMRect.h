/*
 * Holds a rectangle as four independent edges and works out sizes, points and tests from them on
 * each call, so changing an edge leaves nothing stale. Only the two-point constructor sorts its
 * input; the edge setters and Inset can leave left beyond right or top beyond bottom, a state that
 * IsEmpty reports. Containment and intersection count the edges as inside, so a rectangle of zero
 * size still acts as a point or a line.
 */
#pragma once
// Rectangles in points: left, top, right, bottom, y growing downwards.

#include "host/base/Geometry.h"

#include <algorithm>

class IPMStream;

class PMRect {
public:
    // The host's numbering of a rectangle's nine points (the corners are 4 to 7).
    enum PointIndex : int32 {
        kTopMiddle = 0,
        kLeftMiddle = 1,
        kBottomMiddle = 2,
        kRightMiddle = 3,
        kTopLeft = 4,
        kTopRight = 5,
        kBottomRight = 6,
        kBottomLeft = 7,
        kCenter = 8,
    };

    constexpr PMRect() = default;
    constexpr PMRect(PMReal l, PMReal t, PMReal r, PMReal b) : l_(l), t_(t), r_(r), b_(b) {}
    // Takes two opposite corners in either order: (5, 1) and (2, 7) give left 2, top 1, right 5,
    // bottom 7.
    constexpr PMRect(const PMPoint& a, const PMPoint& b)
        : l_(std::min(a.X(), b.X())), t_(std::min(a.Y(), b.Y())), r_(std::max(a.X(), b.X())),
          b_(std::max(a.Y(), b.Y())) {}

    constexpr PMReal Left() const { return l_; }
    constexpr PMReal Top() const { return t_; }
    constexpr PMReal Right() const { return r_; }
    constexpr PMReal Bottom() const { return b_; }
    void Left(PMReal v) { l_ = v; }
    void Top(PMReal v) { t_ = v; }
    void Right(PMReal v) { r_ = v; }
    void Bottom(PMReal v) { b_ = v; }
    constexpr PMReal Width() const { return r_ - l_; }
    constexpr PMReal Height() const { return b_ - t_; }
    constexpr PMPoint LeftTop() const { return {l_, t_}; }
    constexpr PMPoint RightBottom() const { return {r_, b_}; }
    constexpr PMPoint GetCenter() const { return {(l_ + r_) / 2, (t_ + b_) / 2}; }
    // Also true for crossed edges, not just for zero width or height.
    constexpr bool IsEmpty() const { return r_ <= l_ || b_ <= t_; }

    // One of the nine points; an index outside 0..8 gives the centre.
    constexpr PMPoint GetPoint(PointIndex index) const {
        const PMReal cx = (l_ + r_) / 2, cy = (t_ + b_) / 2;
        switch (index) {
        case kTopMiddle:
            return {cx, t_};
        case kLeftMiddle:
            return {l_, cy};
        case kBottomMiddle:
            return {cx, b_};
        case kRightMiddle:
            return {r_, cy};
        case kTopLeft:
            return {l_, t_};
        case kTopRight:
            return {r_, t_};
        case kBottomRight:
            return {r_, b_};
        case kBottomLeft:
            return {l_, b_};
        default:
            return {cx, cy};
        }
    }

    constexpr bool PointIn(const PMPoint& p) const {
        return p.X() >= l_ && p.X() <= r_ && p.Y() >= t_ && p.Y() <= b_;
    }
    // Touching is enough: 0..10 and 10..20 on both axes meet at the point (10, 10).
    constexpr bool Intersects(const PMRect& o) const {
        return l_ <= o.r_ && o.l_ <= r_ && t_ <= o.b_ && o.t_ <= b_;
    }
    // The smallest rectangle holding both.
    constexpr PMRect Union(const PMRect& o) const {
        // Empty operands are not skipped: the default rectangle joined with (5, 5)..(9, 9) gives
        // (0, 0)..(9, 9). A running union must therefore start from its first real point or
        // rectangle.
        return {std::min(l_, o.l_), std::min(t_, o.t_), std::max(r_, o.r_), std::max(b_, o.b_)};
    }
    void MoveRel(PMReal dx, PMReal dy) {
        l_ += dx;
        r_ += dx;
        t_ += dy;
        b_ += dy;
    }
    // Moves both sides, so the width shrinks by twice dx: 0..10 inset by 3 is 3..7. Negative
    // amounts grow the rectangle.
    void Inset(PMReal dx, PMReal dy) {
        l_ += dx;
        r_ -= dx;
        t_ += dy;
        b_ -= dy;
    }
    constexpr bool operator==(const PMRect&) const = default;

    // Streams left, top, right, bottom as 8-byte reals.
    void ReadWrite(IPMStream* s);

private:
    PMReal l_ = 0, t_ = 0, r_ = 0, b_ = 0;
};
