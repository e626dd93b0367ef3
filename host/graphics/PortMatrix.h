#pragma once
// An affine transform as the graphics port takes it: a point (x, y) maps to
// (a x + c y + tx, b x + d y + ty), the PostScript and cairo convention.

#include "host/base/Types.h"

struct PortMatrix {
    PMReal a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr PortMatrix Translate(PMReal x, PMReal y) { return {1, 0, 0, 1, x, y}; }
    static constexpr PortMatrix Scale(PMReal sx, PMReal sy) { return {sx, 0, 0, sy, 0, 0}; }
    bool operator==(const PortMatrix&) const = default;
};
