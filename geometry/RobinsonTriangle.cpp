/*
 * Builds the triangles behind the Penrose tilings. A decagon around the box is cut into ten thin
 * triangles, and each pass replaces every triangle by two or three smaller ones whose legs are
 * shorter by the golden ratio. The record count can be computed without building anything, which
 * lets a caller refuse a request first.
 */
#include "geometry/RobinsonTriangle.h"

#include <cmath>
#include <numbers>

const double kGoldenRatio = 1.618033988749895;

namespace {

constexpr double kCos18 = 0.9510565162951535;

// The golden-ratio point from x towards y, formed as a division so that the
// triangles on either side of an edge compute it bit for bit alike.
PMPoint GoldenPoint(const PMPoint& x, const PMPoint& y) {
    return {x.X() + (y.X() - x.X()) / kGoldenRatio, x.Y() + (y.Y() - x.Y()) / kGoldenRatio};
}

double BoxDiagonal(const PMRect& box) {
    const double w = box.Width(), h = box.Height();
    // A flat box returns its length directly, with no squaring that could round or overflow.
    if (w == 0) return std::fabs(h);
    if (h == 0) return std::fabs(w);
    return std::sqrt(w * w + h * h);
}

void AppendChildren(const RobinsonTriangle& t, K2Vector<RobinsonTriangle>& out) {
    if (IsThinTriangle(t)) {
        // With legs of 1, p lies 0.618 from the apex and leaves 0.382 to b: the base of a thin
        // child with legs of 0.618.
        const PMPoint p = GoldenPoint(t.a, t.b);
        out.push_back({0, t.c, p, t.b, p});
        out.push_back({1, p, t.c, t.a, p});
        return;
    }
    // With legs of 1 the base is 1.618; q lies 0.618 and r lies 1 from b, so all three children
    // have legs of 0.618.
    const PMPoint q = GoldenPoint(t.b, t.a);
    const PMPoint r = GoldenPoint(t.b, t.c);
    out.push_back({3, r, t.c, t.a, r});
    out.push_back({2, r, q, t.a, q});
    out.push_back({4, q, r, t.b, q});
}

} // namespace

double EnclosingDecagonRadius(const PMRect& box) {
    return (BoxDiagonal(box) * 0.5) / kCos18;
}

K2Vector<PMPoint> EnclosingDecagon(const PMRect& box) {
    const double rho = EnclosingDecagonRadius(box);
    const PMPoint c = box.GetCenter();
    K2Vector<PMPoint> points;
    points.reserve(10);
    for (int j = 0; j < 10; ++j) {
        const double theta = -(2 * j + 1) * std::numbers::pi / 10;
        points.push_back({c.X() + rho * std::cos(theta), c.Y() + rho * std::sin(theta)});
    }
    // Corners 0 and 9 lie at -18° and -342°, whose cosines may differ by rounding; copying x makes
    // the edge between them exactly vertical.
    points[9].X(points[0].X());
    return points;
}

K2Vector<RobinsonTriangle> BuildSeedWheel(const PMRect& box) {
    const K2Vector<PMPoint> p = EnclosingDecagon(box);
    const PMPoint c = box.GetCenter();
    K2Vector<RobinsonTriangle> wheel;
    wheel.reserve(10);
    // Triangle i spans corners i - 1 and i, with b and c swapped at every other one, so neighbours
    // mirror each other. Thin triangles are cut only on the side from a to b, so both owners of a
    // spoke must agree whether it is that side.
    for (size_t i = 0; i < 10; ++i) {
        PMPoint b, cc;
        if (i == 0) {
            b = p[9];
            cc = p[0];
        } else if (i % 2 == 1) {
            b = p[i];
            cc = p[i - 1];
        } else {
            b = p[i - 1];
            cc = p[i];
        }
        wheel.push_back({0, c, b, cc, b});
    }
    return wheel;
}

K2Vector<RobinsonTriangle> SubdivideRobinsonTriangles(const K2Vector<RobinsonTriangle>& records) {
    K2Vector<RobinsonTriangle> out;
    out.reserve(records.size() * 3);
    for (const RobinsonTriangle& t : records)
        AppendChildren(t, out);
    return out;
}

K2Vector<RobinsonTriangle> SubdividedSeedWheel(const PMRect& box, int passes) {
    K2Vector<RobinsonTriangle> records = BuildSeedWheel(box);
    for (int i = 0; i < passes; ++i)
        records = SubdivideRobinsonTriangles(records);
    return records;
}

uint64_t RecordsAfterPasses(int passes) {
    uint64_t f0 = 0, f1 = 1; // F(k), F(k + 1)
    // Zero passes give 10 × F(1) = 10, one gives 20, two give 50. The result fits 64 bits up to 44
    // passes.
    for (int k = 0; k < 2 * passes + 1; ++k) {
        const uint64_t next = f0 + f1;
        f0 = f1;
        f1 = next;
    }
    return 10 * f0;
}
