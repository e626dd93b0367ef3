#include "geometry/VoronoiDelaunay.h"

#include "frame/document/ItemGeometry.h"
#include "geometry/DrawingHelpers.h"
#include "geometry/PathFlattening.h"
#include "geometry/PolygonTests.h"
#include "host/model/PageItemUtils.h"

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_2_algorithms.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point = Kernel::Point_2;
// Each vertex keeps its place in creation order: the points are inserted as
// one range, which the triangulation sorts spatially.
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<std::size_t, Kernel>;
using Tds = CGAL::Triangulation_data_structure_2<VertexBase>;
using Delaunay = CGAL::Delaunay_triangulation_2<Kernel, Tds>;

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

// Keeps the part of the polygon where a*x + b*y <= c.
void ClipToHalfPlane(K2Vector<PMPoint>& polygon, double a, double b, double c) {
    auto side = [&](const PMPoint& p) { return a * p.X() + b * p.Y() - c; };
    K2Vector<PMPoint> out;
    out.reserve(polygon.size() + 1);
    for (size_t i = 0; i < polygon.size(); ++i) {
        const PMPoint& p = polygon[i];
        const PMPoint& q = polygon[(i + 1) % polygon.size()];
        const double sp = side(p), sq = side(q);
        if (sp <= 0) out.push_back(p);
        if ((sp < 0 && sq > 0) || (sp > 0 && sq < 0)) {
            const double t = sp / (sp - sq);
            out.push_back({p.X() + t * (q.X() - p.X()), p.Y() + t * (q.Y() - p.Y())});
        }
    }
    polygon.swap(out);
}

bool InBox(const PMPoint& p, const PMRect& box) {
    return p.X() >= box.Left() && p.X() <= box.Right() && p.Y() >= box.Top() &&
           p.Y() <= box.Bottom();
}

bool SamePlace(const PMPoint& a, const PMPoint& b) {
    return std::abs(a.X() - b.X()) < 1e-9 && std::abs(a.Y() - b.Y()) < 1e-9;
}

// The Voronoi cell of a site inside the hull: the circumcentres of its
// Delaunay triangles in turn. Cocircular sites give one centre twice, kept once.
K2Vector<PMPoint> BoundedCell(const Delaunay& dt, Delaunay::Vertex_handle v) {
    K2Vector<PMPoint> cell;
    auto face = dt.incident_faces(v);
    const auto start = face;
    do {
        const PMPoint centre = ToPM(dt.circumcenter(face));
        if (cell.empty() || !SamePlace(centre, cell.back())) cell.push_back(centre);
    } while (++face != start);
    while (cell.size() > 1 && SamePlace(cell.front(), cell.back()))
        cell.pop_back();
    return cell;
}

K2Vector<PMPoint> ClipToBox(K2Vector<PMPoint> cell, const PMRect& box) {
    if (std::all_of(cell.begin(), cell.end(), [&](const PMPoint& p) { return InBox(p, box); }))
        return cell;
    ClipToHalfPlane(cell, -1, 0, -box.Left());
    ClipToHalfPlane(cell, 1, 0, box.Right());
    ClipToHalfPlane(cell, 0, -1, -box.Top());
    ClipToHalfPlane(cell, 0, 1, box.Bottom());
    return cell;
}

// A Voronoi cell is the part of the plane nearer its site than any other.
// Inside the hull it is bounded by the circumcentres of the site's triangles;
// a hull site's reaches past the hull and is cut from the box by the
// bisectors of its Delaunay neighbours (cocircular neighbours add a bisector
// that cuts nothing). Cells come in the vertices' creation order.
void ClippedCells(const Delaunay& dt, const K2Vector<PMPoint>& corners, const PMRect& box,
                  PolygonList& cells) {
    std::vector<Delaunay::Vertex_handle> vertices;
    vertices.reserve(dt.number_of_vertices());
    for (auto v = dt.finite_vertices_begin(); v != dt.finite_vertices_end(); ++v)
        vertices.push_back(v);
    std::sort(
        vertices.begin(), vertices.end(),
        [](Delaunay::Vertex_handle a, Delaunay::Vertex_handle b) { return a->info() < b->info(); });
    K2Vector<PMPoint> neighbours;
    for (Delaunay::Vertex_handle v : vertices) {
        if (corners.empty()) {
            cells.push_back({});
            continue;
        }
        neighbours.clear();
        bool onHull = dt.dimension() < 2;
        auto around = dt.incident_vertices(v);
        if (around != nullptr) {
            const auto start = around;
            do {
                if (dt.is_infinite(around))
                    onHull = true;
                else
                    neighbours.push_back(ToPM(around->point()));
            } while (++around != start);
        }
        cells.push_back(onHull ? ClippedCell(ToPM(v->point()), neighbours, corners)
                               : ClipToBox(BoundedCell(dt, v), box));
    }
}

// The inner points that are not already a vertex nor repeat an earlier inner
// point, each with its place in creation order after the `first` vertices.
std::vector<std::pair<Point, std::size_t>>
FreshPoints(const K2Vector<PMPoint>& outline, const K2Vector<PMPoint>& inner, std::size_t first) {
    const auto less = [](const PMPoint& a, const PMPoint& b) {
        return a.X() < b.X() || (a.X() == b.X() && a.Y() < b.Y());
    };
    K2Vector<PMPoint> taken(outline.begin(), outline.end());
    std::sort(taken.begin(), taken.end(), less);
    std::vector<std::size_t> order(inner.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return less(inner[a], inner[b]); });
    std::vector<bool> keep(inner.size(), false);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const PMPoint& p = inner[order[k]];
        const bool repeat = k > 0 && !less(inner[order[k - 1]], p);
        keep[order[k]] = !repeat && !std::binary_search(taken.begin(), taken.end(), p, less);
    }
    std::vector<std::pair<Point, std::size_t>> fresh;
    fresh.reserve(inner.size());
    for (std::size_t i = 0; i < inner.size(); ++i)
        if (keep[i]) fresh.emplace_back(ToCgal(inner[i]), first + i);
    return fresh;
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
    std::size_t created = 0;
    for (auto v = dt.finite_vertices_begin(); v != dt.finite_vertices_end(); ++v)
        v->info() = created++;
    const auto fresh = FreshPoints(outline, inner, created);
    dt.insert(fresh.begin(), fresh.end());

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
    ClippedCells(dt, corners, box, *cells);
    if (sites) {
        std::vector<std::pair<std::size_t, PMPoint>> ordered;
        for (auto v = dt.finite_vertices_begin(); v != dt.finite_vertices_end(); ++v)
            ordered.emplace_back(v->info(), ToPM(v->point()));
        std::sort(ordered.begin(), ordered.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& entry : ordered)
            sites->push_back(entry.second);
    }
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
