// A generic object pool: items made by a factory, handed out and given back, so that play reuses
// clones instead of making and destroying them. Owns only the bookkeeping of which items are in
// use; what an item is (usually a scene object handle) and its lifetime belong to the caller.
// Must never call the factory while a free item is available.
#pragma once

#include <functional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vx {

// T is a small copyable handle with operator== and a hash; the factory must return an item
// different from every earlier one.
template <typename T, typename Hash = std::hash<T>>
class PoolContainer {
 public:
  // Makes initialSize items at once (none when it is not positive); all of them start free.
  PoolContainer(std::function<T()> factory, int initialSize) : factory_(std::move(factory)) {
    for (int i = 0; i < initialSize; ++i) {
      items_.push_back(factory_());
      free_.push_back(items_.back());
    }
  }

  // A free item if there is one (the one given back last), else a new one from the factory.
  T Take() {
    if (free_.empty()) {
      items_.push_back(factory_());
      free_.push_back(items_.back());
    }
    T item = free_.back();
    free_.pop_back();
    inUse_.insert(item);
    return item;
  }

  // Makes item free again. False, and nothing changes, when it is not in use (already given back
  // or never taken from this pool).
  bool Give(const T& item) {
    if (inUse_.erase(item) == 0) return false;
    free_.push_back(item);
    return true;
  }

  int Count() const { return static_cast<int>(items_.size()); }
  int CountInUse() const { return static_cast<int>(inUse_.size()); }
  // Every item, free or in use, in creation order.
  const std::vector<T>& Items() const { return items_; }

 private:
  std::function<T()> factory_;
  std::vector<T> items_;
  std::vector<T> free_;  // a stack: the item given back last is reused first
  std::unordered_set<T, Hash> inUse_;
};

}  // namespace vx
