#include "backends/shared/touch_tracker.h"

#include <set>

namespace vx {

void TouchTracker::Press(int fingerId, Vec2 position) { pending_.push_back({Kind::Press, fingerId, position}); }

void TouchTracker::Move(int fingerId, Vec2 position) { pending_.push_back({Kind::Move, fingerId, position}); }

void TouchTracker::Release(int fingerId, Vec2 position) { pending_.push_back({Kind::Release, fingerId, position}); }

void TouchTracker::Cancel(int fingerId) { pending_.push_back({Kind::Cancel, fingerId, {}}); }

void TouchTracker::CancelAll() {
  // Queued after everything else so that earlier events of the same touches still apply first.
  std::set<int> ids;
  for (const auto& [id, position] : held_) ids.insert(id);
  for (const Event& e : pending_) {
    if (e.kind == Kind::Press) ids.insert(e.fingerId);
  }
  for (int id : ids) pending_.push_back({Kind::Cancel, id, {}});
}

void TouchTracker::Read(std::vector<Touch>& out) {
  std::map<int, Touch> frame;
  std::set<int> settled;  // touches that began or ended this frame: their later events wait
  std::deque<Event> deferred;

  for (const Event& e : pending_) {
    if (settled.contains(e.fingerId)) {
      deferred.push_back(e);
      continue;
    }
    const auto held = held_.find(e.fingerId);
    switch (e.kind) {
      case Kind::Press:
        if (held != held_.end()) {
          // A press on a touch that is still down means its release was lost: end the old one
          // now and start the new one next frame.
          frame[e.fingerId] = {e.fingerId, held->second, TouchPhase::Canceled};
          held_.erase(held);
          deferred.push_back(e);
        } else {
          held_[e.fingerId] = e.position;
          frame[e.fingerId] = {e.fingerId, e.position, TouchPhase::Began};
        }
        settled.insert(e.fingerId);
        break;
      case Kind::Move:
        if (held == held_.end() || held->second == e.position) break;
        held->second = e.position;
        frame[e.fingerId] = {e.fingerId, e.position, TouchPhase::Moved};
        break;
      case Kind::Release:
      case Kind::Cancel:
        if (held == held_.end()) break;
        frame[e.fingerId] = {e.fingerId, e.kind == Kind::Release ? e.position : held->second,
                             e.kind == Kind::Release ? TouchPhase::Ended : TouchPhase::Canceled};
        held_.erase(held);
        settled.insert(e.fingerId);
        break;
    }
  }
  pending_ = std::move(deferred);

  for (const auto& [id, position] : held_) {
    if (!frame.contains(id)) frame[id] = {id, position, TouchPhase::Stationary};
  }
  out.clear();
  for (const auto& [id, touch] : frame) out.push_back(touch);
}

}  // namespace vx
