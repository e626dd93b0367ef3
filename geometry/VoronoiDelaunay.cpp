#include "geometry/VoronoiDelaunay.h"

#include "frame/document/ItemGeometry.h"
#include "geometry/DrawingHelpers.h"
#include "geometry/PathFlattening.h"
#include "geometry/PolygonTests.h"
#include "host/model/PageItemUtils.h"

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_2_algorithms.h>

#include <cmath>

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point = Kernel::Point_2;
using Delaunay = CGAL::Delaunay_triangulation_2<Kernel>;

// A ring that fails to find a point after this many draws in a row has an
// area too small to fill in any reasonable time.
constexpr int32 kMaxFailedDraws = 1000000;

PMPoint ToPM(const Point& p) {
    return {p.x(), p.y()};
}

Point ToCgal(const PMPoint& p) {
    return {p.X(), p.Y()};
}

K2Vector<PMPoint> BoxCorners(const PMRect& box) {
    return {{box.Left(), box.Top()},
            {box.Right(), box.Top()},
            {box.Right(), box.Bottom()},
            {box.Left(), box.Bottom()}};
}

// Keeps the part of the convex polygon on the site's side of the bisector
// between site and neighbour (Sutherland–Hodgman against one half-plane).
void ClipToBisector(K2Vector<PMPoint>& polygon, const PMPoint& site, const PMPoint& neighbour) {
    const double nx = neighbour.X() - site.X(), ny = neighbour.Y() - site.Y();
    const double mx = (site.X() + neighbour.X()) / 2, my = (site.Y() + neighbour.Y()) / 2;
    // Positive on the neighbour's side.
    auto side = [&](const PMPoint& p) { return (p.X() - mx) * nx + (p.Y() - my) * ny; };
    K2Vector<PMPoint> out;
    out.reserve(polygon.size() + 1);
    for (size_t i = 0; i < polygon.size(); ++i) {
        const PMPoint& a = polygon[i];
        const PMPoint& b = polygon[(i + 1) % polygon.size()];
        const double sa = side(a), sb = side(b);
        if (sa <= 0) out.push_back(a);
        if ((sa < 0 && sb > 0) || (sa > 0 && sb < 0)) {
            const double t = sa / (sa - sb);
            out.push_back({a.X() + t * (b.X() - a.X()), a.Y() + t * (b.Y() - a.Y())});
        }
    }
    polygon.swap(out);
}

K2Vector<PMPoint> ClippedCell(const PMPoint& site, const K2Vector<PMPoint>& neighbours,
                              const K2Vector<PMPoint>& box) {
    K2Vector<PMPoint> cell = box;
    for (const PMPoint& n : neighbours) {
        if (cell.empty()) break;
        ClipToBisector(cell, site, n);
    }
    return cell;
}

// A Voronoi cell is the part of the plane nearer its site than any other;
// only the site's Delaunay neighbours can bound it, whether the cell is
// bounded or reaches past the hull. Cocircular neighbours add a bisector that
// cuts nothing.
void ClippedCells(const Delaunay& dt, const K2Vector<PMPoint>& box, PolygonList& cells) {
    K2Vector<PMPoint> neighbours;
    for (auto v = dt.finite_vertices_begin(); v != dt.finite_vertices_end(); ++v) {
        neighbours.clear();
        auto around = dt.incident_vertices(v);
        if (around != nullptr) {
            const auto start = around;
            do {
                if (!dt.is_infinite(around)) neighbours.push_back(ToPM(around->point()));
            } while (++around != start);
        }
        cells.push_back(ClippedCell(ToPM(v->point()), neighbours, box));
    }
}

} // namespace

K2Vector<PMPoint> OutlineSequence(const PolygonList& rings) {
    K2Vector<PMPoint> sequence;
    for (const auto& ring : rings) {
        if (ring.empty()) continue;
        sequence.insert(sequence.end(), ring.begin(), ring.end());
        sequence.push_back(ring.front());
    }
    return sequence;
}

bool OutlineHasArea(const PolygonList& rings) {
    for (const auto& ring : rings)
        if (ring.size() >= 3 && std::abs(ComputePolygonArea(ring)) > 1e-8) return true;
    return false;
}

bool ItemOutlineHasArea(const UIDRef& item, int32 divisions) {
    if (divisions < 0) return false;
    PolygonList rings;
    FlattenPathToPoints(item, rings, 1.0 / divisions);
    return OutlineHasArea(rings);
}

bool IsInsideRings(const PolygonList& rings, const PMPoint& p) {
    const Point q = ToCgal(p);
    bool inside = false;
    for (const auto& ring : rings) {
        if (ring.size() < 3) continue;
        K2Vector<Point> polygon;
        polygon.reserve(ring.size());
        for (const PMPoint& r : ring)
            polygon.push_back(ToCgal(r));
        switch (CGAL::bounded_side_2(polygon.begin(), polygon.end(), q, Kernel())) {
        case CGAL::ON_BOUNDARY:
            return false;
        case CGAL::ON_BOUNDED_SIDE:
            inside = !inside;
            break;
        default:
            break;
        }
    }
    return inside;
}

PolygonList TriangulateAndCells(const K2Vector<PMPoint>& outline, const K2Vector<PMPoint>& inner,
                                const PMRect& box, PolygonList* cells, K2Vector<PMPoint>* sites) {
    Delaunay dt;
    K2Vector<Point> points;
    points.reserve(outline.size());
    for (const PMPoint& p : outline)
        points.push_back(ToCgal(p));
    dt.insert(points.begin(), points.end());
    for (const PMPoint& p : inner)
        dt.insert(ToCgal(p));

    PolygonList triangles;
    if (dt.dimension() == 2) {
        triangles.reserve(dt.number_of_faces());
        for (auto f = dt.finite_faces_begin(); f != dt.finite_faces_end(); ++f)
            triangles.push_back({ToPM(f->vertex(0)->point()), ToPM(f->vertex(1)->point()),
                                 ToPM(f->vertex(2)->point())});
    }
    if (!cells) return triangles;
    const K2Vector<PMPoint> corners = box.Right() > box.Left() && box.Bottom() > box.Top()
                                          ? BoxCorners(box)
                                          : K2Vector<PMPoint>{};
    cells->reserve(cells->size() + dt.number_of_vertices());
    ClippedCells(dt, corners, *cells);
    if (sites)
        for (auto v = dt.finite_vertices_begin(); v != dt.finite_vertices_end(); ++v)
            sites->push_back(ToPM(v->point()));
    return triangles;
}

PolygonList ComputeVoronoiDelaunay(const UIDRef& item, int32 count, int32 divisions,
                                   PolygonList* cells) {
    if (divisions < 0 || count < 0 || PageItemUtils::IsGroup(item)) return {};
    PolygonList rings;
    FlattenPathToPoints(item, rings, 1.0 / divisions);
    const PMRect box = GetItemBounds(item, 0);
    K2Vector<PMPoint> inner;
    if (OutlineHasArea(rings)) {
        inner.reserve(static_cast<size_t>(count));
        int32 failed = 0;
        while (static_cast<int32>(inner.size()) < count && failed < kMaxFailedDraws) {
            const double x = RandomInRange(box.Left(), box.Right());
            const double y = RandomInRange(box.Top(), box.Bottom());
            if (IsInsideRings(rings, {x, y})) {
                inner.push_back({x, y});
                failed = 0;
            } else {
                ++failed;
            }
        }
    }
    return TriangulateAndCells(OutlineSequence(rings), inner, box, cells);
}
