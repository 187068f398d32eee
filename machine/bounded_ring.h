#pragma once
// A queue of at most a given number of items, oldest first, kept in one
// block that grows as it fills and then is reused round and round.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <vector>

namespace mmix {

template <typename T>
class BoundedRing {
  public:
    // The capacity is rounded up to a power of two, so that a position in
    // the block is a mask away from an index.
    explicit BoundedRing(size_t capacity)
        : capacity_(std::bit_ceil(std::max<size_t>(capacity, 1))) {}

    size_t Size() const { return size_; }
    size_t Capacity() const { return capacity_; }
    bool Empty() const { return size_ == 0; }
    bool Full() const { return size_ == capacity_; }

    // A new newest item, to be filled in place; only when not Full.
    T& PushBack() {
        if (size_ == items_.size()) Grow();
        return items_[Position(size_++)];
    }
    // The k-th item from the newest (0) back; k < Size.
    const T& FromBack(size_t k) const { return items_[Position(size_ - 1 - k)]; }
    const T& Front() const { return items_[Position(0)]; }
    void PopBack() { --size_; }
    void PopFront() {
        head_ = Position(1);
        --size_;
    }
    void Clear() {
        head_ = 0;
        size_ = 0;
    }

  private:
    size_t Position(size_t index) const { return (head_ + index) & (items_.size() - 1); }

    // Doubles the block, oldest item first in it.
    void Grow() {
        std::vector<T> larger(
            std::min(capacity_, std::max<size_t>(MinimumBlock, 2 * items_.size())));
        for (size_t i = 0; i < size_; ++i) larger[i] = items_[Position(i)];
        items_.swap(larger);
        head_ = 0;
    }

    static constexpr size_t MinimumBlock = 64;

    size_t capacity_;
    std::vector<T> items_;  // its size is a power of two, at most capacity_
    size_t head_ = 0;       // position of the oldest item
    size_t size_ = 0;
};

}  // namespace mmix
