/*
 * Builds wave outlines from points at the crests and troughs, first in a unit space where half a
 * period is 1 wide, then mapped by a matrix. The sine builder starts and ends at an extreme. The
 * cosine builder asks it for one period more and cuts both ends back to the midline. With
 * subdivide set, the midline crossings become points too.
 */
#include "frame/document/WavePaths.h"

#include "host/base/PMMatrix.h"

#include <numbers>

namespace {
// The handle length that makes a quarter period of Bézier look like a sine.
constexpr PMReal kHandle = 1.0 - 2.0 / std::numbers::pi;
} // namespace

K2Vector<PMPathPoint> BuildSineWavePoints(const PMPoint& start, int32 periods, const PMReal& width,
                                          const PMReal& height, bool16 subdivide) {
    K2Vector<PMPathPoint> points;
    auto add = [&](PMReal x, PMReal y) {
        // The handles are level because the curve is flat at an extreme. Midway between two points
        // the slope is 2 / (1 - kHandle) = π, the same as sin(πx) there.
        points.push_back(PMPathPoint({x - kHandle, y}, {x, y}, {x + kHandle, y}));
    };
    for (int32 k = 0; k < periods; ++k) {
        add(2.0 * k + 0.5, -1);
        add(2.0 * k + 1.5, 1);
    }
    add(2.0 * std::max(periods, 0) + 0.5, -1);
    // A period is 2 units wide, hence half the width; y runs from -1 to 1, so height is half the
    // distance from trough to crest.
    const PMMatrix toPasteboard = PMMatrix().ScaleTo(start, width * 0.5, height);
    for (auto& p : points)
        p.TransformPoints(toPasteboard);
    if (!subdivide) return points;

    const int32 n = points.Length();
    if (n < 2) return {};
    std::vector<PMBezierCurve> curves;
    for (int32 i = 1; i < n; ++i) {
        PMBezierCurve first, second;
        PMBezierCurve(points[static_cast<size_t>(i - 1)], points[static_cast<size_t>(i)])
            .SubDivide(0.5, &first, &second);
        curves.push_back(first);
        curves.push_back(second);
    }
    K2Vector<PMPathPoint> out;
    // The path is open, so the outer handles of its first and last points collapse onto the
    // points.
    out.push_back(PMPathPoint(curves[0][0], curves[0][0], curves[0][1]));
    for (size_t j = 1; j < curves.size(); ++j)
        out.push_back(PMPathPoint(curves[j - 1][2], curves[j - 1][3], curves[j][1]));
    const PMBezierCurve& last = curves.back();
    out.push_back(PMPathPoint(last[2], last[3], last[3]));
    return out;
}

PMPathPoint SplitPathSegment(PMPathPoint& a, PMPathPoint& b, const PMReal& t) {
    PMBezierCurve first, second;
    PMBezierCurve(a, b).SubDivide(t, &first, &second);
    a.SetRightDirPoint(first[1]);
    b.SetLeftDirPoint(second[2]);
    return PMPathPoint(first[2], first[3], second[1]);
}

K2Vector<PMPathPoint> BuildCosineWavePoints(const PMPoint& start, int32 periods,
                                            const PMReal& width, const PMReal& height,
                                            bool16 subdivide) {
    K2Vector<PMPathPoint> pts = BuildSineWavePoints(start, periods + 1, width, height, subdivide);
    const int32 m = pts.Length();
    // The cut starts at unit x = 2 and the shift is 1.5 units, so the first point lands at 0.5,
    // where the sine path starts too.
    const PMMatrix shift = PMMatrix().Translate(-0.75 * width, 0);
    auto at = [&](int32 i) { return pts[static_cast<size_t>(i)]; };
    K2Vector<PMPathPoint> out;
    auto emit = [&](PMPathPoint p) {
        p.TransformPoints(shift);
        out.push_back(p);
    };
    if (subdivide) {
        if (m - 1 < 4) return {};
        // Subdivided points lie half a unit apart from 0.5, so index 3 is the crossing at x = 2.
        for (int32 i = 3; i <= m - 2; ++i)
            emit(at(i));
        return out;
    }
    if (m < 3) return {}; // a sine of no period: nothing to cut
    // These are copies: the splits shorten handles of b and c here, and a and d are dropped.
    PMPathPoint a = at(1), b = at(2), c = at(m - 2), d = at(m - 1);
    const PMPathPoint m1 = SplitPathSegment(a, b, 0.5);
    const PMPathPoint m2 = SplitPathSegment(c, d, 0.5);
    emit(m1);
    emit(b);
    for (int32 i = 3; i <= m - 3; ++i)
        emit(at(i));
    emit(c);
    emit(m2);
    return out;
}
