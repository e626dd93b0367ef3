#pragma once
// Points and rectangles in points; y grows downwards (pasteboard coordinates).

#include "host/base/Types.h"

class IPMStream;

class PMPoint {
public:
    constexpr PMPoint() = default;
    constexpr PMPoint(PMReal x, PMReal y) : x_(x), y_(y) {}
    constexpr PMReal X() const { return x_; }
    constexpr PMReal Y() const { return y_; }
    void X(PMReal x) { x_ = x; }
    void Y(PMReal y) { y_ = y; }
    constexpr PMPoint operator+(const PMPoint& o) const { return {x_ + o.x_, y_ + o.y_}; }
    constexpr PMPoint operator-(const PMPoint& o) const { return {x_ - o.x_, y_ - o.y_}; }
    constexpr PMPoint operator*(PMReal f) const { return {x_ * f, y_ * f}; }
    constexpr bool operator==(const PMPoint&) const = default;
    // Streams x then y as 8-byte reals.
    void ReadWrite(IPMStream* s);

private:
    PMReal x_ = 0;
    PMReal y_ = 0;
};
