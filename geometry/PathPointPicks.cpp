/*
 * Reads the anchors picked in the active path selection and tells whether a path point still
 * exists. Each selected item is walked in turn, its anchors are checked against the path as it is
 * now, and the survivors are returned in pasteboard coordinates with their indices. The existence
 * test serves this walk as well as outside callers.
 */
#include "geometry/PathPointPicks.h"

#include "host/model/GeometryUtils.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/PathPointSelection.h"
#include "host/object/InterfacePtr.h"

K2Vector<K2Vector<PMPathPoint>> GetSelectedPathPoints(UIDList* items,
                                                      K2Vector<K2Vector<PathPointIndex>>* indices) {
    K2Vector<K2Vector<PMPathPoint>> result;
    InterfacePtr<IPathPointSelection> selection(SelectionUtils::QueryActivePathPointSelection());
    if (!selection || !selection->HasPathSelection() || selection->IsStale()) return result;
    const PathSelectionList list = selection->GetPathSelection();
    const UIDList& picked = list.GetItemList();
    // Takes the whole selection before the walk starts, so `items` can be longer than the result
    // when the walk stops early.
    if (items)
        for (int32 i = 0; i < picked.Length(); ++i)
            items->Append(picked.GetRef(i));
    for (int32 i = 0; i < picked.Length(); ++i) {
        const UIDRef item = picked.GetRef(i);
        if (!item.GetDataBase()) break;
        InterfacePtr<IPathGeometry> path(item, IID_IPATHGEOMETRY);
        if (!path) break;
        const PMMatrix toPasteboard = InnerToPasteboardMatrix(item);
        K2Vector<PMPathPoint> points;
        K2Vector<PathPointIndex> at;
        for (const PointSelector& part : list.GetComponentList(item.GetUID())) {
            // Other selector kinds are passed over, and so is an index the path no longer has,
            // which GetPathPoint must not be given.
            if (part.GetSelector() != PointSelector::kAnchorPoint) continue;
            if (!PathPointExists(item, part.GetPathIndex(), part.GetPointIndex())) continue;
            PMPathPoint p = path->GetPathPoint(part.GetPathIndex(), part.GetPointIndex());
            p.TransformPoints(toPasteboard);
            points.push_back(p);
            at.push_back({part.GetPathIndex(), part.GetPointIndex()});
        }
        // An item with no usable anchor still adds an empty list, which keeps list i matched to
        // selected item i.
        result.push_back(points);
        if (indices) indices->push_back(at);
    }
    return result;
}

bool16 PathPointExists(const UIDRef& item, int32 pathIndex, int32 pointIndex) {
    if (!item.GetDataBase()) return kFalse;
    InterfacePtr<IPathGeometry> path(item, IID_IPATHGEOMETRY);
    if (!path || pathIndex < 0 || pathIndex >= path->GetNumPaths()) return kFalse;
    return pointIndex >= 0 && pointIndex < path->GetNumPoints(pathIndex);
}

bool16 PathPointExists(const UIDRef& item, const PathPointIndex& index) {
    return PathPointExists(item, index.first, index.second);
}
