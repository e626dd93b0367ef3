/*
 * Keeps points in arrival order and finds them through a cell index that holds only their
 * positions, so the vector and the index must grow and empty together.
 */
#include "geometry/PointMultimap.h"

uint32_t PointSet::IndexOf(const PMPoint& p) const {
    return index_.Find(p, [this](uint32_t i) { return points_[i]; });
}

void PointSet::Insert(const PMPoint& p) {
    if (IndexOf(p) != PointGroupIndex::kNone) return;
    // Filed before the push, while the size is still the new point's position.
    index_.Add(p, static_cast<uint32_t>(points_.size()));
    points_.push_back(p);
}

const PMPoint* PointSet::Find(const PMPoint& p) const {
    const uint32_t i = IndexOf(p);
    return i == PointGroupIndex::kNone ? nullptr : &points_[i];
}

void PointSet::Clear() {
    points_.clear();
    index_.Clear();
}

PointSet& PlacedVertexSet() {
    static PointSet placed;
    return placed;
}
