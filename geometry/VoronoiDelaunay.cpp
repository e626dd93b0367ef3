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

// The part of the box nearer the site than any neighbour, into `cell`;
// `scratch` is reused between cells.
void ClippedCell(const PMPoint& site, const K2Vector<PMPoint>& neighbours,
                 const K2Vector<PMPoint>& box, K2Vector<PMPoint>& cell) {
    cell.assign(box.begin(), box.end());
    for (const PMPoint& n : neighbours) {
        if (cell.empty()) break;
        ClipToBisector(cell, site, n);
    }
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

// The Voronoi cell of a site inside the hull, as the open polygon of
// `cells`: the circumcentres of its Delaunay triangles in turn. Cocircular
// sites give one centre twice, kept once. False, with nothing added, for a
// site on the hull (one of its triangles is infinite).
bool AddBoundedCell(const Delaunay& dt, Delaunay::Vertex_handle v, FlatPolygons& cells) {
    auto face = dt.incident_faces(v);
    if (face == nullptr) return false;
    const auto start = face;
    std::size_t n = 0;
    do {
        if (dt.is_infinite(face)) {
            cells.KeepOpen(0);
            return false;
        }
        const PMPoint centre = ToPM(dt.circumcenter(face));
        if (n == 0 || !SamePlace(centre, cells.Open()[n - 1])) {
            cells.AddPoint(centre);
            ++n;
        }
    } while (++face != start);
    while (n > 1 && SamePlace(cells.Open()[0], cells.Open()[n - 1]))
        cells.KeepOpen(--n);
    return true;
}

// Cuts the open polygon of `cells` to the box when it reaches outside.
void ClipOpenToBox(FlatPolygons& cells, const PMRect& box, K2Vector<PMPoint>& scratch) {
    const auto open = cells.Open();
    if (std::all_of(open.begin(), open.end(), [&](const PMPoint& p) { return InBox(p, box); }))
        return;
    scratch.assign(open.begin(), open.end());
    ClipToHalfPlane(scratch, -1, 0, -box.Left());
    ClipToHalfPlane(scratch, 1, 0, box.Right());
    ClipToHalfPlane(scratch, 0, -1, -box.Top());
    ClipToHalfPlane(scratch, 0, 1, box.Bottom());
    cells.KeepOpen(0);
    for (const PMPoint& p : scratch)
        cells.AddPoint(p);
}

// The vertices in creation order: each one's info is its place.
std::vector<Delaunay::Vertex_handle> VerticesInCreationOrder(const Delaunay& dt,
                                                             std::size_t places) {
    std::vector<Delaunay::Vertex_handle> slots(places);
    for (auto v = dt.finite_vertices_begin(); v != dt.finite_vertices_end(); ++v)
        slots[v->info()] = v;
    std::erase(slots, Delaunay::Vertex_handle());
    return slots;
}

// A Voronoi cell is the part of the plane nearer its site than any other.
// Inside the hull it is bounded by the circumcentres of the site's triangles;
// a hull site's reaches past the hull and is cut from the box by the
// bisectors of its Delaunay neighbours (cocircular neighbours add a bisector
// that cuts nothing). The cells are made in the triangulation's own order,
// which keeps neighbours near in memory, and laid out in the vertices'
// creation order (`places`: one past the largest place) at the end.
void ClippedCells(const Delaunay& dt, std::size_t places, const K2Vector<PMPoint>& corners,
                  const PMRect& box, FlatPolygons& cells) {
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    FlatPolygons made;
    made.Reserve(dt.number_of_vertices(), 6 * dt.number_of_vertices());
    std::vector<std::size_t> madeAt(places, kNone);
    K2Vector<PMPoint> neighbours, scratch;
    std::size_t k = 0;
    for (auto v = dt.finite_vertices_begin(); v != dt.finite_vertices_end(); ++v, ++k) {
        madeAt[v->info()] = k;
        if (corners.empty()) {
            made.ClosePolygon();
            continue;
        }
        if (dt.dimension() == 2 && AddBoundedCell(dt, v, made)) {
            ClipOpenToBox(made, box, scratch);
            made.ClosePolygon();
            continue;
        }
        neighbours.clear();
        auto around = dt.incident_vertices(v);
        if (around != nullptr) {
            const auto start = around;
            do {
                if (!dt.is_infinite(around)) neighbours.push_back(ToPM(around->point()));
            } while (++around != start);
        }
        ClippedCell(ToPM(v->point()), neighbours, corners, scratch);
        made.Add(scratch);
    }
    cells.Reserve(cells.size() + made.size(), cells.Points().size() + made.Points().size());
    for (std::size_t at : madeAt)
        if (at != kNone) cells.Add(made[at]);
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

FlatPolygons TriangulateAndCells(const K2Vector<PMPoint>& outline, const K2Vector<PMPoint>& inner,
                                 const PMRect& box, FlatPolygons* cells, K2Vector<PMPoint>* sites) {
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

    FlatPolygons triangles;
    if (dt.dimension() == 2) {
        triangles.Reserve(dt.number_of_faces(), 3 * dt.number_of_faces());
        for (auto f = dt.finite_faces_begin(); f != dt.finite_faces_end(); ++f) {
            for (int i = 0; i < 3; ++i)
                triangles.AddPoint(ToPM(f->vertex(i)->point()));
            triangles.ClosePolygon();
        }
    }
    if (cells) {
        const K2Vector<PMPoint> corners = box.Right() > box.Left() && box.Bottom() > box.Top()
                                              ? BoxCorners(box)
                                              : K2Vector<PMPoint>{};
        ClippedCells(dt, created + inner.size(), corners, box, *cells);
    }
    if (sites)
        for (Delaunay::Vertex_handle v : VerticesInCreationOrder(dt, created + inner.size()))
            sites->push_back(ToPM(v->point()));
    return triangles;
}

FlatPolygons ComputeVoronoiDelaunay(const UIDRef& item, int32 count, int32 divisions,
                                    FlatPolygons* cells) {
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
