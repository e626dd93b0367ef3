// Delaunay triangles and Voronoi cells of 100,000 points through the
// plug-in's code (cells clipped to the box) against CGAL used the ordinary
// way on the same points in the same run: every point inserted as one range
// (which CGAL sorts spatially), the triangles, and the Voronoi adaptor's
// vertices of each cell (no degeneracy removal), clamped to the box. Reports
// the points, triangles, cells and the ratio of the two times; nothing fails
// on time.

#include "geometry/VoronoiDelaunay.h"

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_triangulation_adaptation_policies_2.h>
#include <CGAL/Delaunay_triangulation_adaptation_traits_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Voronoi_diagram_2.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point = Kernel::Point_2;
using Delaunay = CGAL::Delaunay_triangulation_2<Kernel>;
using Traits = CGAL::Delaunay_triangulation_adaptation_traits_2<Delaunay>;
using Voronoi =
    CGAL::Voronoi_diagram_2<Delaunay, Traits, CGAL::Identity_policy_2<Delaunay, Traits>>;

const PMRect kBox(0, 0, 1000, 1000);

K2Vector<PMPoint> Inner(int n) {
    std::mt19937 generator(5);
    std::uniform_real_distribution<double> u(0.0, 1000.0);
    K2Vector<PMPoint> points;
    for (int i = 0; i < n; ++i)
        points.push_back({u(generator), u(generator)});
    return points;
}

const K2Vector<PMPoint> kOutline = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}};

size_t BareCgal(const K2Vector<PMPoint>& inner, PolygonList& triangles, PolygonList& cells) {
    Delaunay dt;
    std::vector<Point> points;
    points.reserve(kOutline.size() + inner.size());
    for (const PMPoint& p : kOutline)
        points.emplace_back(p.X(), p.Y());
    for (const PMPoint& p : inner)
        points.emplace_back(p.X(), p.Y());
    dt.insert(points.begin(), points.end());
    for (auto f = dt.finite_faces_begin(); f != dt.finite_faces_end(); ++f) {
        K2Vector<PMPoint> t;
        for (int i = 0; i < 3; ++i)
            t.push_back({f->vertex(i)->point().x(), f->vertex(i)->point().y()});
        triangles.push_back(std::move(t));
    }
    const Voronoi vd(dt);
    for (auto v = dt.finite_vertices_begin(); v != dt.finite_vertices_end(); ++v) {
        K2Vector<PMPoint> cell;
        const auto start = vd.dual(v)->ccb();
        auto he = start;
        do {
            if (he->has_source()) {
                const Point& p = he->source()->point();
                cell.push_back({std::clamp(p.x(), kBox.Left(), kBox.Right()),
                                std::clamp(p.y(), kBox.Top(), kBox.Bottom())});
            }
        } while (++he != start);
        cells.push_back(std::move(cell));
    }
    return cells.size();
}

void BM_VoronoiDelaunay100k(benchmark::State& state) {
    const K2Vector<PMPoint> inner = Inner(100000);
    double ours = 0, bare = 0;
    size_t triangles = 0, cells = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        PolygonList c;
        const PolygonList t = TriangulateAndCells(kOutline, inner, kBox, &c);
        auto t1 = std::chrono::steady_clock::now();
        PolygonList bt, bc;
        BareCgal(inner, bt, bc);
        auto t2 = std::chrono::steady_clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        bare += std::chrono::duration<double>(t2 - t1).count();
        triangles = t.size();
        cells = c.size();
        benchmark::DoNotOptimize(bt.data());
    }
    state.counters["points"] = static_cast<double>(inner.size() + 4);
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["plugin_s"] = ours / state.iterations();
    state.counters["bare_cgal_s"] = bare / state.iterations();
    state.counters["ratio"] = ours / bare;
}

} // namespace

BENCHMARK(BM_VoronoiDelaunay100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
