// ScriptedInput: the headless backend's touch source. Tests and the console queue touches frame
// by frame (taps, drags, raw touches); each ReadTouches hands out one queued frame, and a frame with
// nothing queued has no touches. Never reads a real device.
#pragma once

#include <deque>
#include <vector>

#include "platform/input.h"

namespace vx {

class ScriptedInput final : public InputDevice {
 public:
  // Queues one frame with exactly these touches.
  void QueueFrame(std::vector<Touch> touches);
  // A touch that begins in the next frame and ends in the frame after, at one point.
  void Tap(Vec2 screen, int fingerId = 0);
  // Begins at from, moves in `steps` frames to to (at least 1), then ends there.
  void Drag(Vec2 from, Vec2 to, int steps = 8, int fingerId = 0);
  std::size_t QueuedFrames() const { return frames_.size(); }

  void ReadTouches(std::vector<Touch>& out) override;

 private:
  std::deque<std::vector<Touch>> frames_;
};

}  // namespace vx
