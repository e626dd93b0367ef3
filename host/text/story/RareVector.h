#pragma once
// A vector for parts that few composed lines have (ruby, anchored items, a
// table's rows and cells). Empty, it costs one pointer where a vector costs
// three: a book holds tens of thousands of lines that have none of them.

#include <cstddef>
#include <memory>
#include <vector>

template <class T> class RareVector {
public:
    RareVector() = default;
    RareVector(const RareVector& other) : items_(CopyOf(other)) {}
    RareVector(RareVector&&) noexcept = default;
    RareVector& operator=(const RareVector& other) {
        if (this != &other) items_ = CopyOf(other);
        return *this;
    }
    RareVector& operator=(RareVector&&) noexcept = default;
    ~RareVector() = default;

    bool empty() const { return !items_ || items_->empty(); }
    std::size_t size() const { return items_ ? items_->size() : 0; }

    T* begin() { return items_ ? items_->data() : nullptr; }
    T* end() { return items_ ? items_->data() + items_->size() : nullptr; }
    const T* begin() const { return items_ ? items_->data() : nullptr; }
    const T* end() const { return items_ ? items_->data() + items_->size() : nullptr; }

    T& operator[](std::size_t i) { return (*items_)[i]; }
    const T& operator[](std::size_t i) const { return (*items_)[i]; }
    T& back() { return items_->back(); }
    const T& back() const { return items_->back(); }

    void push_back(const T& value) { Items().push_back(value); }
    void push_back(T&& value) { Items().push_back(std::move(value)); }
    void resize(std::size_t n) {
        if (n == 0)
            clear();
        else
            Items().resize(n);
    }
    void assign(std::size_t n, const T& value) {
        if (n == 0)
            clear();
        else
            Items().assign(n, value);
    }
    void clear() { items_.reset(); }

private:
    static std::unique_ptr<std::vector<T>> CopyOf(const RareVector& other) {
        return other.empty() ? nullptr : std::make_unique<std::vector<T>>(*other.items_);
    }
    std::vector<T>& Items() {
        if (!items_) items_ = std::make_unique<std::vector<T>>();
        return *items_;
    }

    std::unique_ptr<std::vector<T>> items_;
};
