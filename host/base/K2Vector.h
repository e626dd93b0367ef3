#pragma once
// The host's vector: a std::vector with the host's spelling of its operations.

#include "host/base/Types.h"

#include <cstddef>
#include <vector>

template <class T> class K2Vector : public std::vector<T> {
public:
    using std::vector<T>::vector;
    int32 Length() const { return static_cast<int32>(this->size()); }
    void push_back(const T& v) { std::vector<T>::push_back(v); }
    void push_back(T&& v) { std::vector<T>::push_back(std::move(v)); }
    void Append(const T& v) { this->push_back(v); }
    void Insert(int32 at, const T& v) { this->insert(this->begin() + at, v); }
    void Remove(int32 at) { this->erase(this->begin() + at); }
    // Index of the first element equal to v, or -1.
    int32 Location(const T& v) const {
        for (int32 i = 0; i < Length(); ++i)
            if ((*this)[static_cast<size_t>(i)] == v) return i;
        return -1;
    }
};
