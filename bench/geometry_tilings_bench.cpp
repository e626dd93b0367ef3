// Cost per tile of each subdivision tiling at two sizes one pass apart (about
// φ² = 2.6 times the tiles): the work should grow linearly with the tiles, so
// the cost per tile should stay within a fifth between the two. Reported as
// counters (tiles, their ratio, the ratio of the costs per tile); nothing
// fails on time.

#include "geometry/PenroseTilings.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace {

const PMRect kBox(0, 0, 600, 800);

// A builder given the pass count: returns the tiles it keeps.
using Builder = std::function<size_t(int passes)>;

// The requested edge that makes a builder of that start edge stop at `passes`.
double EdgeForPasses(double startEdge, int firstPasses, int passes) {
    double e = startEdge;
    for (int n = firstPasses; n < passes; n += 2)
        e = e / kGoldenRatio / kGoldenRatio;
    return e;
}

PassParity ParityOf(int passes) {
    return passes % 2 == 0 ? PassParity::kEven : PassParity::kOdd;
}

int FirstPasses(PassParity parity) {
    return parity == PassParity::kEven ? 2 : 1;
}

size_t KitesAndDarts(int passes) {
    const PassParity p = ParityOf(passes);
    const double rho = EnclosingDecagonRadius(kBox);
    const double edge = EdgeForPasses(KiteStartEdge(rho, p), FirstPasses(p), passes);
    return BuildKiteDartTilingInBox(kBox, edge, p, nullptr, nullptr).size();
}

size_t Rhombuses(int passes) {
    const PassParity p = ParityOf(passes);
    const double rho = EnclosingDecagonRadius(kBox);
    const double edge = EdgeForPasses(KiteStartEdge(rho, p), FirstPasses(p), passes);
    return BuildRhombusTilingInBox(kBox, edge, p, nullptr, nullptr).size();
}

size_t PentagonTiling(int passes) {
    const PassParity p = ParityOf(passes);
    const double rho = EnclosingDecagonRadius(kBox);
    const double edge = EdgeForPasses(PentagonStartEdge(rho, p), FirstPasses(p), passes);
    PentagonTiles tiles;
    BuildPentagonTilingInBox(kBox, edge, p, tiles);
    return JoinPentagonTiles(tiles).size();
}

size_t Pieces(int passes) {
    const PassParity p = ParityOf(passes);
    const double rho = EnclosingDecagonRadius(kBox);
    const double edge = EdgeForPasses(PentagonStartEdge(rho, p), FirstPasses(p), passes);
    return BuildTrianglePiecesInBox(kBox, edge, p, {}).size();
}

void RunAtPasses(benchmark::State& state, const Builder& build) {
    const int passes = static_cast<int>(state.range(0));
    size_t tiles = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(tiles = build(passes));
    state.counters["passes"] = passes;
    state.counters["tiles"] = static_cast<double>(tiles);
    state.counters["time_per_tile"] = benchmark::Counter(
        static_cast<double>(tiles),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Both sizes in one run, so their ratio can be reported.
void CompareSizes(benchmark::State& state, const Builder& build) {
    const int small = static_cast<int>(state.range(0));
    using Clock = std::chrono::steady_clock;
    Clock::duration smallTime{}, largeTime{};
    size_t smallTiles = 0, largeTiles = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        smallTiles = build(small);
        auto t1 = Clock::now();
        largeTiles = build(small + 1);
        auto t2 = Clock::now();
        smallTime += t1 - t0;
        largeTime += t2 - t1;
    }
    const double smallPerTile = std::chrono::duration<double>(smallTime).count() / smallTiles;
    const double largePerTile = std::chrono::duration<double>(largeTime).count() / largeTiles;
    state.counters["small_tiles"] = static_cast<double>(smallTiles);
    state.counters["large_tiles"] = static_cast<double>(largeTiles);
    state.counters["tiles_ratio"] = static_cast<double>(largeTiles) / smallTiles;
    state.counters["cost_per_tile_ratio"] = largePerTile / smallPerTile;
}

void BM_KitesAndDarts(benchmark::State& s) {
    RunAtPasses(s, KitesAndDarts);
}
void BM_Rhombuses(benchmark::State& s) {
    RunAtPasses(s, Rhombuses);
}
void BM_PentagonTiling(benchmark::State& s) {
    RunAtPasses(s, PentagonTiling);
}
void BM_PentagonPieces(benchmark::State& s) {
    RunAtPasses(s, Pieces);
}
void BM_KitesAndDartsRatio(benchmark::State& s) {
    CompareSizes(s, KitesAndDarts);
}
void BM_RhombusesRatio(benchmark::State& s) {
    CompareSizes(s, Rhombuses);
}
void BM_PentagonTilingRatio(benchmark::State& s) {
    CompareSizes(s, PentagonTiling);
}
void BM_PentagonPiecesRatio(benchmark::State& s) {
    CompareSizes(s, Pieces);
}

BENCHMARK(BM_KitesAndDarts)->Arg(8)->Arg(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rhombuses)->Arg(8)->Arg(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PentagonTiling)->Arg(6)->Arg(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PentagonPieces)->Arg(6)->Arg(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KitesAndDartsRatio)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RhombusesRatio)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PentagonTilingRatio)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PentagonPiecesRatio)->Arg(6)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
