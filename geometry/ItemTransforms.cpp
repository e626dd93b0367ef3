#include "geometry/ItemTransforms.h"

#include "frame/document/ItemGeometry.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

// The item's up direction (towards smaller y) turned to run from base to target.
int32 AlignItem(const PMPoint& target, const PMPoint& base, const UIDRef& item,
                const PMPoint& reference) {
    const double angle =
        -(std::atan2(target.Y() - base.Y(), target.X() - base.X()) * 180 / kPi + 90);
    if (SetItemRotation(item, reference, angle) != kSuccess) return 1;
    return MoveItemBy(item, target.X() - reference.X(), target.Y() - reference.Y(), target) !=
                   kSuccess
               ? 1
               : 0;
}

} // namespace

int32 AlignItemToPoints20(const K2Vector<PMPoint>& points, const UIDRef& item,
                          const PMPoint& reference) {
    if (points.size() < 3) return 1;
    return AlignItem(points[0], points[2], item, reference);
}

int32 AlignItemToPoints13(const K2Vector<PMPoint>& points, const UIDRef& item,
                          const PMPoint& reference) {
    if (points.size() < 4) return 1;
    return AlignItem(points[3], points[1], item, reference);
}

double GetDirectionAngle(const PMPoint& a, const PMPoint& b) {
    return std::atan2(b.Y() - a.Y(), b.X() - a.X()) * 180 / kPi;
}
