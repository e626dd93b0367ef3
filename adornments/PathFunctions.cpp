/*
 * Reads the Bezier paths of page items and replays them on a graphics port, with two small point
 * helpers beside that. Item access goes through QueryPathGeometry, and an item without path
 * geometry gives no paths, no drawing or a zero point instead of an error. Tracing first collects
 * the paths in inner coordinates and then emits them, so the collected list must stay in step with
 * the geometry's path numbers.
 */
#include "adornments/PathFunctions.h"

#include "host/graphics/IGraphicsPort.h"
#include "host/model/GeometryUtils.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"

namespace {

// Gives an empty pointer for a reference without a database as well as for an item that has no
// path geometry, so callers need just one test.
InterfacePtr<IPathGeometry> QueryPathGeometry(const UIDRef& item) {
    if (!item.GetDataBase()) return {};
    return InterfacePtr<IPathGeometry>(item, IID_IPATHGEOMETRY);
}

} // namespace

void CollectItemPaths(K2Vector<K2Vector<PMPathPoint>>& paths, const UIDRef& item,
                      bool16 toPasteboard) {
    InterfacePtr<IPathGeometry> geometry = QueryPathGeometry(item);
    if (!geometry) return;
    const PMMatrix toPasteboardMatrix = toPasteboard ? InnerToPasteboardMatrix(item) : PMMatrix();
    for (int32 path = 0; path < geometry->GetNumPaths(); ++path) {
        K2Vector<PMPathPoint> points;
        for (int32 i = 0; i < geometry->GetNumPoints(path); ++i) {
            PMPathPoint p = geometry->GetPathPoint(path, i);
            if (toPasteboard) p.TransformPoints(toPasteboardMatrix);
            points.push_back(p);
        }
        // A path without points is still appended. That keeps list positions equal to path numbers
        // for a list that started empty, and TraceItemPathsToPort relies on it when it asks
        // IsPathClosed.
        paths.push_back(points);
    }
}

void TraceItemPathsToPort(const UIDRef& item, IGraphicsPort* port) {
    InterfacePtr<IPathGeometry> geometry = QueryPathGeometry(item);
    if (!geometry || !port) return;
    K2Vector<K2Vector<PMPathPoint>> paths;
    paths.reserve(static_cast<size_t>(geometry->GetNumPaths()));
    CollectItemPaths(paths, item, kFalse);
    for (int32 path = 0; path < paths.Length(); ++path) {
        const K2Vector<PMPathPoint>& points = paths[path];
        // Besides drawing nothing, this guards the closing step below, which reads the last and
        // first points.
        if (points.Length() == 0) continue;
        for (int32 j = 0; j < points.Length(); ++j) {
            const PMPathPoint& p = points[j];
            if (j == 0) {
                port->moveto(p.GetAnchor().X(), p.GetAnchor().Y());
                continue;
            }
            // Each segment leaves the previous anchor by its right direction point and enters this
            // anchor by its left one. Four points give one moveto and three curves.
            const PMPathPoint& before = points[j - 1];
            port->curveto(before.GetRightDirPoint().X(), before.GetRightDirPoint().Y(),
                          p.GetLeftDirPoint().X(), p.GetLeftDirPoint().Y(), p.GetAnchor().X(),
                          p.GetAnchor().Y());
        }
        if (!geometry->IsPathClosed(path)) continue;
        const PMPathPoint& last = points[points.Length() - 1];
        const PMPathPoint& first = points[0];
        // The last segment is drawn as a curve because closepath alone would join the ends with a
        // straight line. A closed path of four points thus gets its fourth curve here.
        port->curveto(last.GetRightDirPoint().X(), last.GetRightDirPoint().Y(),
                      first.GetLeftDirPoint().X(), first.GetLeftDirPoint().Y(),
                      first.GetAnchor().X(), first.GetAnchor().Y());
        port->closepath();
    }
}

// Only the difference of the two positions counts: from (10, 10) to (15, 7) shifts every point by
// (5, -3). The list is changed in place.
void TranslatePoints(K2Vector<PMPoint>& points, const PMPoint& from, const PMPoint& to) {
    const PMReal dx = to.X() - from.X(), dy = to.Y() - from.Y();
    for (PMPoint& p : points)
        p = PMPoint(p.X() + dx, p.Y() + dy);
}

// A failed lookup returns (0, 0), which looks the same as a real anchor at the origin; callers
// that care must check the indices themselves.
PMPoint GetPathAnchorPoint(const UIDRef& item, int32 pathIndex, int32 pointIndex,
                           bool16 toPasteboard) {
    InterfacePtr<IPathGeometry> geometry = QueryPathGeometry(item);
    // An index outside the item's paths or points names no anchor.
    if (!geometry || pathIndex < 0 || pathIndex >= geometry->GetNumPaths() || pointIndex < 0 ||
        pointIndex >= geometry->GetNumPoints(pathIndex))
        return PMPoint(0, 0);
    PMPoint anchor = geometry->GetPathPoint(pathIndex, pointIndex).GetAnchor();
    if (toPasteboard) anchor = InnerToPasteboardMatrix(item).Transform(anchor);
    return anchor;
}
