#pragma once
// Containers keyed by points under PointEqual: a multimap whose entries with
// one key form a group in insertion order, and a set of points. Groups are
// walked in the order their first entry arrived, so a walk does not depend on
// the hash table's layout.

#include "geometry/PointHash.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

struct PointCellHasher {
    std::size_t operator()(const PointCell& c) const {
        return static_cast<std::size_t>(PointHash(c));
    }
};

// Finds the group of a key among the groups filed by grid cell.
class PointGroupIndex {
public:
    static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

    PointGroupIndex() { cells_.max_load_factor(1.0f); }
    // The earliest group whose key equals `key`, or kNone. `keyOf(i)` gives group i's key.
    template <class KeyOf> uint32_t Find(const PMPoint& key, KeyOf keyOf) const {
        PointCell near[4];
        const int n = CellsNearPoint(key, near);
        uint32_t found = kNone;
        for (int i = 0; i < n; ++i) {
            const auto range = cells_.equal_range(near[i]);
            for (auto it = range.first; it != range.second; ++it)
                if (it->second < found && PointEqual(keyOf(it->second), key)) found = it->second;
        }
        return found;
    }
    void Add(const PMPoint& key, uint32_t group) { cells_.emplace(CellOfPoint(key), group); }
    void Clear() { cells_.clear(); }
    void Reserve(std::size_t n) { cells_.reserve(n); }

private:
    std::unordered_multimap<PointCell, uint32_t, PointCellHasher> cells_;
};

template <class T> class PointMultimap {
public:
    struct Group {
        PMPoint key; // the key of the group's first entry
        std::vector<T> values;
    };

    void Insert(const PMPoint& key, T value) {
        uint32_t g = index_.Find(key, [this](uint32_t i) { return groups_[i].key; });
        if (g == PointGroupIndex::kNone) {
            g = static_cast<uint32_t>(groups_.size());
            groups_.push_back({key, {}});
            index_.Add(key, g);
        }
        groups_[g].values.push_back(std::move(value));
        ++size_;
    }
    // The group of entries whose key equals `key`, or null.
    const Group* Find(const PMPoint& key) const {
        const uint32_t g = index_.Find(key, [this](uint32_t i) { return groups_[i].key; });
        return g == PointGroupIndex::kNone ? nullptr : &groups_[g];
    }
    const std::vector<Group>& Groups() const { return groups_; }
    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    void Reserve(std::size_t n) {
        groups_.reserve(n);
        index_.Reserve(n);
    }

private:
    std::vector<Group> groups_;
    PointGroupIndex index_;
    std::size_t size_ = 0;
};

class PointSet {
public:
    // Adds the point unless an equal one is stored.
    void Insert(const PMPoint& p);
    // The stored point equal to `p`, or null.
    const PMPoint* Find(const PMPoint& p) const;
    std::size_t Size() const { return points_.size(); }
    void Clear();

private:
    uint32_t IndexOf(const PMPoint& p) const;

    std::vector<PMPoint> points_;
    PointGroupIndex index_;
};

// The vertices of the tiles placed by the grown tiling; empty between builds.
PointSet& PlacedVertexSet();
