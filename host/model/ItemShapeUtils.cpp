/*
 * Makes rectangles and ovals as spline items, recognises straight lines, and changes an item's
 * parent or stacking place. A new shape becomes a path in pasteboard coordinates, which
 * CreateSpline places under the parent through NewPageItemCmd. ReparentItem likewise processes a
 * command, whereas MoveChild edits the hierarchy directly and PrepareReparent just checks.
 */
#include "host/model/ItemShapeUtils.h"

#include "host/command/CmdUtils.h"
#include "host/model/GeometryUtils.h"
#include "host/model/ModelCommands.h"
#include "host/model/ModelOps.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"

#include <cmath>

ErrorCode SetItemListFlagCmd::Do() {
    const UIDList items = GetItemList();
    IDataBase* db = items.GetDataBase();
    if (!db || items.IsEmpty()) return kInvalidParameterError;
    // Having IHierarchy is the test for a page item. One item without it fails the whole list.
    for (UID uid : items)
        if (!InterfacePtr<IHierarchy>(db, uid, IID_IHIERARCHY)) return kInvalidParameterError;
    return kSuccess;
}

namespace PathUtils {
namespace {

// How far a Bézier handle reaches along a quarter of an ellipse.
constexpr PMReal kQuarterArcHandle = 0.5522847498307936;

UIDRef CreateSpline(const UIDRef& parent, const PMPathData& path, const PMMatrix& matrix) {
    if (!parent.GetDataBase()) return kInvalidUIDRef;
    // The path's inner coordinates are taken to the pasteboard by `matrix`, then back into the
    // parent by the inverse. With an identity matrix and a parent shifted 50 to the right, x = 120
    // becomes 70 in the parent and still appears at 120.
    const PMMatrix innerToParent = matrix * InnerToPasteboardMatrix(parent).Inverse();
    NewPageItemCmd cmd(kSplineItemBoss, parent, {path}, innerToParent);
    if (CmdUtils::ProcessCommand(&cmd) != kSuccess || cmd.GetItemList().IsEmpty())
        return kInvalidUIDRef;
    return cmd.GetItemList().GetRef(0);
}

} // namespace

PMPathData RectanglePath(const PMRect& r) {
    return qhost::model::RectPath(r);
}

PMPathData OvalPath(const PMRect& r) {
    const PMReal cx = (r.Left() + r.Right()) / 2, cy = (r.Top() + r.Bottom()) / 2;
    // For a box from 0 to 100 the handles reach 50 * 0.5523, about 27.6, so those of the top point
    // lie at x = 22.4 and 77.6.
    const PMReal hx = r.Width() / 2 * kQuarterArcHandle, hy = r.Height() / 2 * kQuarterArcHandle;
    PMPathData path;
    path.closed = true;
    // The points run top, right, bottom, left. Each has its incoming handle first and its outgoing
    // handle last; swapping them would twist the curves.
    path.points.push_back(PMPathPoint({cx - hx, r.Top()}, {cx, r.Top()}, {cx + hx, r.Top()}));
    path.points.push_back(PMPathPoint({r.Right(), cy - hy}, {r.Right(), cy}, {r.Right(), cy + hy}));
    path.points.push_back(
        PMPathPoint({cx + hx, r.Bottom()}, {cx, r.Bottom()}, {cx - hx, r.Bottom()}));
    path.points.push_back(PMPathPoint({r.Left(), cy + hy}, {r.Left(), cy}, {r.Left(), cy - hy}));
    return path;
}

UIDRef CreateRectangleSpline(const UIDRef& parent, const PMRect& bounds, bool16, bool16,
                             const PMMatrix& matrix) {
    return CreateSpline(parent, RectanglePath(bounds), matrix);
}

UIDRef CreateOvalSpline(const UIDRef& parent, const PMRect& bounds, bool16, bool16,
                        const PMMatrix& matrix) {
    return CreateSpline(parent, OvalPath(bounds), matrix);
}

bool16 IsStraightLine(const IPathGeometry* path) {
    if (!path || path->GetNumPaths() != 1 || path->IsPathClosed(0) || path->GetNumPoints(0) != 2)
        return kFalse;
    const PMPathPoint a = path->GetPathPoint(0, 0), b = path->GetPathPoint(0, 1);
    // Handles that lie on the segment leave it straight; a handle off it bends it.
    const PMPoint d = b.GetAnchor() - a.GetAnchor();
    // The cross product is zero when p lies on the line through both anchors. With d = (10, 0), v
    // = (4, 0) gives 0 and v = (4, 1) gives 10.
    const auto onSegment = [&](const PMPoint& p) {
        const PMPoint v = p - a.GetAnchor();
        return std::abs(d.X() * v.Y() - d.Y() * v.X()) < 1e-8;
    };
    // Just the two handles between the anchors shape the segment. Equal anchors make d zero, so
    // any handle would pass, hence the separate test.
    return onSegment(a.GetRightDirPoint()) && onSegment(b.GetLeftDirPoint()) &&
           a.GetAnchor() != b.GetAnchor();
}

} // namespace PathUtils

namespace HierarchyUtils {

[[nodiscard]] ErrorCode PrepareReparent(const UIDRef& item) {
    InterfacePtr<IHierarchy> h(item, IID_IHIERARCHY);
    return h ? kSuccess : kInvalidParameterError;
}

[[nodiscard]] ErrorCode ReparentItem(const UIDRef& item, UID parent, int32 position) {
    FunctionCommand cmd(PMString("Move to Parent", PMString::kDontTranslateDuringCall),
                        kSetItemAttributeCmdBoss, [item, parent, position] {
                            return qhost::model::Reparent(item.GetDataBase(), item.GetUID(), parent,
                                                          position);
                        });
    cmd.SetItemList(UIDList(item));
    return CmdUtils::ProcessCommand(&cmd);
}

[[nodiscard]] ErrorCode MoveChild(const UIDRef& parent, UID child, int32 index) {
    InterfacePtr<IHierarchy> h(parent, IID_IHIERARCHY);
    if (!h || h->GetChildIndex(child) < 0) return kInvalidParameterError;
    // The child is taken out first, so `index` counts places among the remaining children: moving
    // A to 1 in A, B, C gives B, A, C.
    h->RemoveChild(child);
    h->AddChild(child, index);
    return kSuccess;
}

} // namespace HierarchyUtils
