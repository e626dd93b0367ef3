#include "geometry/PointHash.h"

#include <cmath>

namespace {

// Cells of 1e-6: wide enough that a point's tolerance square touches at most
// two cells across, small enough that a cell holds one tiling vertex.
constexpr double kCellSize = 1e-6;
// Coordinates beyond this (far outside any pasteboard) share the border cells
// instead of overflowing the integer cell index.
constexpr double kCellLimit = 9.0e18;

uint64_t Mix(uint64_t z) {
    z ^= z >> 32;
    z *= 0x0e9846af9b1a615dULL;
    z ^= z >> 32;
    z *= 0x0e9846af9b1a615dULL;
    z ^= z >> 28;
    return z;
}

int64_t CellIndex(double v) {
    const double scaled = std::floor(v / kCellSize);
    if (!(scaled > -kCellLimit)) return static_cast<int64_t>(-kCellLimit);
    if (!(scaled < kCellLimit)) return static_cast<int64_t>(kCellLimit);
    return static_cast<int64_t>(scaled);
}

} // namespace

uint64_t PointHashCombine(uint64_t seed, int64_t value) {
    return Mix(seed + 0x9e3779b9ULL + static_cast<uint64_t>(value));
}

bool PointEqual(const PMPoint& a, const PMPoint& b) {
    return std::fabs(a.X() - b.X()) < kPointTolerance && std::fabs(a.Y() - b.Y()) < kPointTolerance;
}

PointCell CellOfPoint(const PMPoint& p) {
    return {CellIndex(p.X()), CellIndex(p.Y())};
}

int CellsNearPoint(const PMPoint& p, PointCell out[4]) {
    const int64_t x0 = CellIndex(p.X() - kPointTolerance), x1 = CellIndex(p.X() + kPointTolerance);
    const int64_t y0 = CellIndex(p.Y() - kPointTolerance), y1 = CellIndex(p.Y() + kPointTolerance);
    int n = 0;
    for (int64_t ix = x0; ix <= x1; ++ix)
        for (int64_t iy = y0; iy <= y1; ++iy)
            out[n++] = {ix, iy};
    return n;
}

uint64_t PointHash(const PointCell& cell) {
    return PointHashCombine(PointHashCombine(0, cell.ix), cell.iy);
}

uint64_t PointHash(const PMPoint& p) {
    return PointHash(CellOfPoint(p));
}
