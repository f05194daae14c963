// Turns a stream of press / move / release events (mouse button, fingers) into the per-frame touch
// snapshots that vx::InputDevice delivers. Owns only the touch state; knows nothing of the window
// system, so every backend with a pointer shares it.
// Must never report two phases of one touch in the same frame: a second phase change of a touch
// waits for the next frame, so a press and release inside one frame still show Began, then Ended.
#pragma once

#include <deque>
#include <map>
#include <vector>

#include "platform/input.h"

namespace vx {

class TouchTracker {
 public:
  // Positions are screen pixels (bottom-left origin).
  void Press(int fingerId, Vec2 position);
  void Move(int fingerId, Vec2 position);
  void Release(int fingerId, Vec2 position);
  // The touch ends as Canceled (the system took it over, e.g. for a gesture of its own).
  void Cancel(int fingerId);
  // Every held touch ends as Canceled (e.g. the window lost focus).
  void CancelAll();
  // Applies the events since the last call and fills out with one entry per touch, by finger id.
  void Read(std::vector<Touch>& out);

 private:
  enum class Kind { Press, Move, Release, Cancel };
  struct Event {
    Kind kind;
    int fingerId;
    Vec2 position;
  };

  std::deque<Event> pending_;
  std::map<int, Vec2> held_;  // finger id -> last applied position
};

}  // namespace vx
