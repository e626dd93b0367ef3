#include "geometry/PathFlattening.h"

#include "geometry/PointHash.h"
#include "host/model/GeometryUtils.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"

#include <cmath>

void PathToBezierCurves(const K2Vector<PMPathPoint>& path, K2Vector<PMBezierCurve>& curves) {
    if (path.size() < 2) return;
    for (size_t i = 1; i < path.size(); ++i)
        curves.push_back(PMBezierCurve(path[i - 1], path[i]));
    curves.push_back(PMBezierCurve(path.back(), path.front()));
}

void SampleBezierPath(const K2Vector<PMPathPoint>& path, K2Vector<PMPoint>& points, double step) {
    K2Vector<PMBezierCurve> curves;
    PathToBezierCurves(path, curves);
    if (curves.empty()) return;
    // A step that does not advance would sample forever; an infinite one (no
    // divisions) samples each curve at its start only.
    if (!(step > 0)) return;
    for (const PMBezierCurve& curve : curves) {
        // The parameter is accumulated, not multiplied: whether t = 1 is
        // sampled follows the rounding of the repeated sums.
        double t = 0.0;
        do {
            points.push_back(curve.GetPoint(t));
            t += step;
        } while (t <= 1.0);
    }
    if (!PointEqual(points.back(), points.front())) points.push_back(points.front());
}

void FlattenPathToPoints(const UIDRef& item, K2Vector<K2Vector<PMPoint>>& lists, double step) {
    if (!item.GetDataBase()) return;
    InterfacePtr<IPathGeometry> geometry(item, IID_IPATHGEOMETRY);
    if (!geometry) return;
    const PMMatrix toPasteboard = InnerToPasteboardMatrix(geometry.get());
    for (const PMPathData& path : geometry->GetPaths()) {
        K2Vector<PMPoint> work;
        SampleBezierPath(path.points, work, step);
        for (PMPoint& p : work)
            toPasteboard.TransformPoint(&p);
        lists.push_back(work);
    }
}
