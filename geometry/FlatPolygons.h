#pragma once
// Many small polygons in two buffers: every corner in one, and where each
// polygon starts in the other. A drawing of 100,000 cells then costs two
// allocations, not one per cell, and walks its corners in memory order.

#include "host/base/Geometry.h"

#include <cstddef>
#include <span>
#include <vector>

class FlatPolygons {
public:
    using Polygon = std::span<const PMPoint>;

    std::size_t size() const { return starts_.size() - 1; }
    bool empty() const { return size() == 0; }
    Polygon operator[](std::size_t i) const {
        return {points_.data() + starts_[i], starts_[i + 1] - starts_[i]};
    }
    // Every corner of every polygon, in order.
    const std::vector<PMPoint>& Points() const { return points_; }

    void Reserve(std::size_t polygons, std::size_t points) {
        starts_.reserve(polygons + 1);
        points_.reserve(points);
    }
    // The corners added since the last polygon was closed make the next one.
    void AddPoint(const PMPoint& p) { points_.push_back(p); }
    void ClosePolygon() { starts_.push_back(points_.size()); }
    void Add(Polygon polygon) {
        points_.insert(points_.end(), polygon.begin(), polygon.end());
        ClosePolygon();
    }
    // The corners of the polygon being built, and the first `n` of them kept.
    std::span<PMPoint> Open() {
        return {points_.data() + starts_.back(), points_.size() - starts_.back()};
    }
    void KeepOpen(std::size_t n) { points_.resize(starts_.back() + n); }
    void clear() {
        points_.clear();
        starts_.assign(1, 0);
    }

    class const_iterator {
    public:
        const_iterator(const FlatPolygons* owner, std::size_t i) : owner_(owner), i_(i) {}
        Polygon operator*() const { return (*owner_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

    private:
        const FlatPolygons* owner_;
        std::size_t i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    std::vector<PMPoint> points_;
    std::vector<std::size_t> starts_{0};
};
