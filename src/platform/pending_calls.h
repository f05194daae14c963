// A queue of callbacks waiting to be delivered on the main thread. Services whose answers come
// later (HTTP, adverts, analytics, games service, review) put each answer here and run the queue
// from their per-frame Poll(), so a callback never runs inside the call that asked for it and
// never on a worker thread. Relies on the standard library only; never runs a call from Add().
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>

namespace vx {

class PendingCalls {
 public:
  // Safe from any thread: a backend's worker thread may queue its result here.
  void Add(std::function<void()> call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }

  // Queues callback(values...), unless callback is empty. The values are copied or moved now.
  template <typename... Params, typename... Values>
  void Deliver(std::function<void(Params...)> callback, Values&&... values) {
    if (!callback) return;
    Add([callback = std::move(callback), ... values = std::forward<Values>(values)]() mutable {
      callback(std::move(values)...);
    });
  }

  // Main thread: runs, in order, the calls queued before this Run began. Calls queued by those
  // callbacks wait for the next Run. If a call throws, the ones after it stay queued.
  void Run() {
    std::size_t count = Size();
    for (; count > 0; --count) {
      std::function<void()> call;
      {
        std::lock_guard lock(mutex_);
        call = std::move(calls_.front());
        calls_.pop_front();
      }
      if (call) call();
    }
  }

  // Forgets every queued call without running it.
  void Clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
  }

  std::size_t Size() const {
    std::lock_guard lock(mutex_);
    return calls_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> calls_;
};

}  // namespace vx
