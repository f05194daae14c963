/*
 * Expands taps and drags into per-frame touch lists that ReadTouches hands out oldest first.
 */
#include "backends/headless/scripted_input.h"

#include <algorithm>

namespace vx {

void ScriptedInput::QueueFrame(std::vector<Touch> touches) { frames_.push_back(std::move(touches)); }

void ScriptedInput::Tap(Vec2 screen, int fingerId) {
  QueueFrame({Touch{fingerId, screen, TouchPhase::Began}});
  QueueFrame({Touch{fingerId, screen, TouchPhase::Ended}});
}

// Queues steps + 2 frames, so 8 steps take 10; with 4 steps, t runs 0.25, 0.5, 0.75, 1.
void ScriptedInput::Drag(Vec2 from, Vec2 to, int steps, int fingerId) {
  steps = std::max(1, steps);
  QueueFrame({Touch{fingerId, from, TouchPhase::Began}});
  for (int i = 1; i <= steps; ++i) {
    const float t = float(i) / float(steps);
    QueueFrame({Touch{fingerId, from + (to - from) * t, TouchPhase::Moved}});
  }
  QueueFrame({Touch{fingerId, to, TouchPhase::Ended}});
}

void ScriptedInput::ReadTouches(std::vector<Touch>& out) {
  if (frames_.empty()) return;
  // Appends, keeping what out already holds; a queued frame without touches still uses up one
  // call.
  out.insert(out.end(), frames_.front().begin(), frames_.front().end());
  frames_.pop_front();
}

}  // namespace vx
