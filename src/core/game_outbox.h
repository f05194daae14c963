// GameOutbox: the operations the game calls in subsystems that are not built yet (the tutorial
// hand). Game calls each exactly where its rules say; until the subsystem exists, the call
// arrives here. The programs, the console and the tests
// install RecordingOutbox (one line of text per call, optionally logged). Each method takes the
// arguments the receiving subsystem's operation takes.
#pragma once

#include <string>

namespace vx {

class GameOutbox {
 public:
  virtual ~GameOutbox() = default;
  // Tutorial.
  virtual void FindSlotsForHandAndAdd() = 0;
};

}  // namespace vx
