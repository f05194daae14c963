/*
 * Turns each frame's real duration into capped, scaled game time; real time stays uncapped.
 */
#include "platform/time.h"

#include <algorithm>

namespace vx {

void Time::BeginFrame(double unscaledDelta) {
  unscaled_ = std::max(0.0, unscaledDelta);
  realtime_ += unscaled_;
  delta_ = std::min(unscaled_, kMaximumDelta) * timeScale_;
  time_ += delta_;
  ++frameCount_;
}

}  // namespace vx
