// Work started side by side: a task runs on a thread of its own when the machine has more than one
// core, and otherwise, where threads cannot help or cannot start at all (a single core, the
// browser build without threads), when its result is first asked for, on the asking thread.
// Either way the result and any exception come out of the future's get(), and a future that goes
// unasked waits for its thread. Relies on the standard library only.
#pragma once

#include <future>
#include <thread>
#include <utility>

namespace vx {

template <class Task>
auto StartParallel(Task&& task) {
  const std::launch policy = std::thread::hardware_concurrency() > 1 ? std::launch::async : std::launch::deferred;
  return std::async(policy, std::forward<Task>(task));
}

}  // namespace vx
