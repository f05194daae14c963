// ScratchStack: reusable vectors for work lists that a function needs only while it runs, so that
// a steady frame allocates nothing. Each Lease takes the next level, cleared; levels nest, because
// the hooks a scene runs from such a function may call back into it. A level keeps its capacity
// for the next lease; references stay valid while deeper levels are added (a deque).
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace vx {

template <class T>
class ScratchStack {
 public:
  class Lease {
   public:
    explicit Lease(ScratchStack& stack) : stack_(stack), items_(stack.Acquire()) {}
    ~Lease() { --stack_.depth_; }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    std::vector<T>& operator*() const { return items_; }
    std::vector<T>* operator->() const { return &items_; }

   private:
    ScratchStack& stack_;
    std::vector<T>& items_;
  };

 private:
  std::vector<T>& Acquire() {
    if (depth_ == levels_.size()) levels_.emplace_back();
    std::vector<T>& items = levels_[depth_++];
    items.clear();
    return items;
  }

  std::deque<std::vector<T>> levels_;
  std::size_t depth_ = 0;
};

}  // namespace vx
