/*
 * Makes path items from computed points, finds the page or spread under a point, and supplies
 * random numbers and regular polygons. CreatePathItemFromPoints goes from the first point's spread
 * to the layer on that spread, converts the points and hands them to CreatePathItemUnder, which
 * runs the command. Random draws share one generator, so each draw advances the sequence for later
 * callers.
 */
#include "geometry/DrawingHelpers.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemGeometry.h"
#include "host/command/CmdUtils.h"
#include "host/model/GeometryUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/LayoutUtils.h"
#include "host/model/ModelCommands.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"

#include <cmath>
#include <numbers>
#include <random>

namespace {

ISpread* QuerySpreadUnderPoint(const PMPoint& point) {
    InterfacePtr<ILayoutView> view(LayoutUtils::QueryFrontLayoutView());
    if (!view) return nullptr;
    return LayoutUtils::QuerySpreadAtPoint(view, point);
}

// One generator for the whole run, seeded once from the system's entropy:
// seeding afresh on every call gives draws that are not one sequence.
std::mt19937& RunGenerator() {
    static std::mt19937 generator{std::random_device{"/dev/urandom"}()};
    return generator;
}

} // namespace

UIDRef GetSpreadLayerRef(ISpread* spread, const UIDRef& documentLayer) {
    return GetSpreadLayerOfDocumentLayer(spread, documentLayer);
}

UIDRef CreatePathItemUnder(const UIDRef& parent, const K2Vector<PMPathPoint>& points, bool closed) {
    if (!parent.GetDataBase()) return kInvalidUIDRef;
    PMPathData path{points, closed};
    // The item's inner space is the pasteboard, so its points stay as given.
    NewPageItemCmd cmd(kSplineItemBoss, parent, {path}, InnerToPasteboardMatrix(parent).Inverse());
    if (CmdUtils::ProcessCommand(&cmd) != kSuccess || cmd.GetItemList().IsEmpty())
        return kInvalidUIDRef;
    return cmd.GetItemList().GetRef(0);
}

UIDRef CreatePathItemFromPoints(const K2Vector<PMPoint>& points, int32 layerIndex) {
    if (points.empty()) return kInvalidUIDRef;
    // The first point alone chooses the spread; the others are not checked against it.
    InterfacePtr<ISpread> spread(QuerySpreadUnderPoint(points.front()));
    if (!spread) return kInvalidUIDRef;
    const UIDRef documentLayer = GetDocumentLayerRef(spread, layerIndex);
    return CreatePathItemUnder(GetSpreadLayerRef(spread, documentLayer),
                               PointsToPathPointList(points), true);
}

IPMUnknown* QueryPageAtPoint(const PMPoint& point, int32* index) {
    int32 local = 0;
    // The caller's index is written only when a page is found, so it keeps its old value on nil.
    int32& found = index ? *index : local;
    InterfacePtr<ISpread> spread(QuerySpreadUnderPoint(point));
    if (!spread) return nullptr;
    IDataBase* db = ::GetDataBase(spread);
    for (int32 i = 0; i < spread->GetNumPages(); ++i) {
        const UIDRef page(db, spread->GetNthPageUID(i));
        if (!GetItemBounds(page, 0).PointIn(point)) continue;
        found = i;
        InterfacePtr<IPage> result(page, IID_IPAGE);
        // Hands the reference to the caller instead of releasing it when the pointer leaves scope.
        return result.forget();
    }
    return nullptr;
}

K2Vector<PMPathPoint> PointsToPathPointList(std::span<const PMPoint> points) {
    K2Vector<PMPathPoint> path;
    path.reserve(points.size());
    for (const PMPoint& p : points)
        path.push_back(PMPathPoint(p));
    return path;
}

K2Vector<PMPathPoint> PointsToPathPointList(const K2Vector<PMPoint>& points) {
    return PointsToPathPointList(std::span<const PMPoint>(points));
}

// Gives -1 for an item without a database, hierarchy or valid parent.
int32 GetIndexInParent(const UIDRef& item) {
    if (!item.GetDataBase()) return -1;
    InterfacePtr<IHierarchy> hierarchy(item, IID_IHIERARCHY);
    if (!hierarchy || !hierarchy->GetParentUID().IsValid()) return -1;
    InterfacePtr<IHierarchy> parent(item.GetDataBase(), hierarchy->GetParentUID(), IID_IHIERARCHY);
    if (!parent) return -1;
    return parent->GetChildIndex(item.GetUID());
}

double RandomInRange(double a, double b) {
    std::mt19937& g = RunGenerator();
    const double g1 = g(), g2 = g();
    // The first draw fills the low 32 bits and the second the high 32, so draws of 0 and 2^31 give
    // 0.5. The largest draws round up to 1, so b itself can be returned.
    const double u = (g1 + g2 * 4294967296.0) * 5.421010862427522e-20; // 2^-64
    return a + (b - a) * u;
}

K2Vector<PMPoint> RegularPolygonPoints(const PMPoint& centre, const double& side, int32 n) {
    K2Vector<PMPoint> points;
    if (n < 1) return points;
    if (n >= 3) points.reserve(static_cast<size_t>(n));
    const double step = 2 * std::numbers::pi / n;
    const double radius = side / (2 * std::sin(std::numbers::pi / n));
    // The law of cosines gives the angle between neighbouring vertices. For a hexagon of side 10
    // the radius is 10, cosStep is 0.5 and phi is 30 degrees, which is 90 minus the step. Vertex 0
    // then lies at -30 and vertex 1 at -90 degrees, straight up because y grows downwards.
    const double cosStep = 1 - side * side / (2 * radius * radius);
    const double sinStep = std::sqrt(1 - cosStep * cosStep);
    const double phi = std::atan2(cosStep, sinStep);
    for (int32 i = 0; i < n; ++i) {
        const double alpha = -phi - i * step;
        points.push_back(
            {centre.X() + radius * std::cos(alpha), centre.Y() + radius * std::sin(alpha)});
    }
    return points;
}
