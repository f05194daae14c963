// ListenerList: the callbacks a widget event (a button's click, a slider's value change) calls.
// Owns copies of the callbacks and hands out ids to remove them by. Relies on nothing but the
// standard library; it must never call a listener outside Invoke.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace vx::ui {

using ListenerId = int;

template <class... Args>
class ListenerList {
 public:
  using Listener = std::function<void(Args...)>;

  // Adds listener at the end and returns its id (never 0). An empty function is not added: 0.
  ListenerId Add(Listener listener) {
    if (!listener) return 0;
    entries_.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  // False when no listener has that id.
  bool Remove(ListenerId id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->id == id) {
        entries_.erase(it);
        return true;
      }
    return false;
  }
  void Clear() { entries_.clear(); }
  std::size_t Count() const { return entries_.size(); }

  // Calls the listeners in the order they were added. The call works on a snapshot, so a listener
  // may add or remove listeners (or destroy the widget's object) without disturbing this round.
  void Invoke(Args... args) const {
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& entry : snapshot) entry.listener(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
  };
  std::vector<Entry> entries_;
  ListenerId nextId_ = 1;
};

}  // namespace vx::ui
