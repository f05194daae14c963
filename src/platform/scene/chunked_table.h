// ChunkedTable: a growing table of elements by index whose elements never move, kept in large
// contiguous chunks. The scene's objects live in one: hooks may create objects while references to
// others are held, and a frame that reads many objects finds them close together (a deque's small
// blocks end up spread over the heap between the objects' components).
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace vx {

template <class T, std::size_t kChunk = 256>
class ChunkedTable {
 public:
  std::size_t size() const { return size_; }
  T& operator[](std::size_t i) { return (*chunks_[i / kChunk])[i % kChunk]; }
  const T& operator[](std::size_t i) const { return (*chunks_[i / kChunk])[i % kChunk]; }

  // A new element at the end, default-constructed.
  T& emplace_back() {
    if (size_ % kChunk == 0) chunks_.push_back(std::make_unique<std::array<T, kChunk>>());
    return (*this)[size_++];
  }

  template <class Visit>
  void ForEach(Visit&& visit) {
    for (std::size_t i = 0; i < size_; ++i) visit((*this)[i]);
  }

 private:
  std::vector<std::unique_ptr<std::array<T, kChunk>>> chunks_;
  std::size_t size_ = 0;
};

}  // namespace vx
