// Touch input as the backends deliver it: one snapshot of the current touches per frame.
// The mouse of a desktop counts as touch 0. Positions are screen pixels, origin bottom-left, y up.
#pragma once

#include <vector>

#include "platform/math.h"

namespace vx {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;  // screen pixels, bottom-left origin
  TouchPhase phase = TouchPhase::Began;
};

// Implemented by each backend. ReadTouches is called once at the start of every frame and fills
// the touches of that frame: a touch that ended is reported once with Ended or Canceled and then
// no more.
class InputDevice {
 public:
  virtual ~InputDevice() = default;
  virtual void ReadTouches(std::vector<Touch>& out) = 0;
};

}  // namespace vx
