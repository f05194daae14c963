// RecordRing: what a headless fake records (audio calls, analytics events), kept as the last
// Capacity records, each numbered from the first one ever recorded. A reader keeps the number it
// has read up to and asks for what came after; a run that nobody reads (a soak, a long script)
// holds at most Capacity records instead of growing with every frame.
#pragma once

#include <cstddef>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vx {

template <class T>
class RecordRing {
 public:
  static constexpr std::size_t kCapacity = 4096;

  void Add(T record) {
    if (kept_.size() == kCapacity) {
      kept_.pop_front();
      ++first_;
    }
    kept_.push_back(std::move(record));
  }

  // How many were ever recorded: the number the next record gets.
  std::size_t Total() const { return first_ + kept_.size(); }
  // The number of the oldest record kept.
  std::size_t First() const { return first_; }
  bool Empty() const { return kept_.empty(); }
  const T& Last() const { return kept_.back(); }
  // Record number n, which must still be kept (First() <= n < Total()).
  const T& At(std::size_t n) const {
    if (n < first_ || n >= Total())
      throw std::out_of_range("record " + std::to_string(n) + " is not kept (" + std::to_string(first_) + " to " +
                              std::to_string(Total()) + ")");
    return kept_[n - first_];
  }
  // The records from number n on that are still kept.
  std::vector<T> Since(std::size_t n) const {
    const std::size_t from = n <= first_ ? 0 : std::min(n - first_, kept_.size());
    return {kept_.begin() + static_cast<std::ptrdiff_t>(from), kept_.end()};
  }

  // The records kept, oldest first.
  auto begin() const { return kept_.begin(); }
  auto end() const { return kept_.end(); }

 private:
  std::deque<T> kept_;
  std::size_t first_ = 0;
};

}  // namespace vx
