// Delaunay triangles and Voronoi cells of 100,000 points through the
// plug-in's code (cells clipped to the box, in creation order, stored flat)
// against CGAL used the ordinary way on the same points in the same run,
// compiled with the same flags: every point inserted as one range (which
// CGAL sorts spatially), each finite face kept as a triangle, and each
// finite vertex's cell made of the circumcentres of its incident finite
// faces, clamped to the box. Reports the points, triangles, cells and the
// ratio of the two times (the median of the turns); nothing fails on time.

#include "geometry/VoronoiDelaunay.h"

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <random>
#include <vector>

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point = Kernel::Point_2;
using Delaunay = CGAL::Delaunay_triangulation_2<Kernel>;
using Triangles = std::vector<std::array<Point, 3>>;
using Cells = std::vector<std::vector<Point>>;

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

size_t BareCgal(const K2Vector<PMPoint>& inner, Triangles& triangles, Cells& cells) {
    Delaunay dt;
    std::vector<Point> points;
    points.reserve(kOutline.size() + inner.size());
    for (const PMPoint& p : kOutline)
        points.emplace_back(p.X(), p.Y());
    for (const PMPoint& p : inner)
        points.emplace_back(p.X(), p.Y());
    dt.insert(points.begin(), points.end());
    triangles.reserve(dt.number_of_faces());
    for (auto f = dt.finite_faces_begin(); f != dt.finite_faces_end(); ++f)
        triangles.push_back({f->vertex(0)->point(), f->vertex(1)->point(), f->vertex(2)->point()});
    cells.reserve(dt.number_of_vertices());
    for (auto v = dt.finite_vertices_begin(); v != dt.finite_vertices_end(); ++v) {
        std::vector<Point> cell;
        auto face = dt.incident_faces(v);
        const auto start = face;
        do {
            if (dt.is_infinite(face)) continue;
            const Point c = dt.circumcenter(face);
            cell.emplace_back(std::clamp(c.x(), kBox.Left(), kBox.Right()),
                              std::clamp(c.y(), kBox.Top(), kBox.Bottom()));
        } while (++face != start);
        cells.push_back(std::move(cell));
    }
    return cells.size();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_VoronoiDelaunay100k(benchmark::State& state) {
    const K2Vector<PMPoint> inner = Inner(100000);
    std::vector<double> ours, bare;
    size_t triangles = 0, cells = 0;
    for (auto _ : state) {
        // In turn, so that a slow moment of a shared machine falls on both.
        auto t0 = std::chrono::steady_clock::now();
        FlatPolygons c;
        const FlatPolygons t = TriangulateAndCells(kOutline, inner, kBox, &c);
        auto t1 = std::chrono::steady_clock::now();
        Triangles bt;
        Cells bc;
        BareCgal(inner, bt, bc);
        auto t2 = std::chrono::steady_clock::now();
        ours.push_back(std::chrono::duration<double>(t1 - t0).count());
        bare.push_back(std::chrono::duration<double>(t2 - t1).count());
        triangles = t.size();
        cells = c.size();
        benchmark::DoNotOptimize(bt.data());
        benchmark::DoNotOptimize(bc.data());
    }
    state.counters["points"] = static_cast<double>(inner.size() + 4);
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["plugin_s"] = Median(ours);
    state.counters["bare_cgal_s"] = Median(bare);
    state.counters["ratio"] = Median(ours) / Median(bare);
}

} // namespace

BENCHMARK(BM_VoronoiDelaunay100k)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK_MAIN();
