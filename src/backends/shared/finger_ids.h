// Gives the fingers a window system reports (by ids of its own, often large or growing without
// end) the small touch ids the game sees: the smallest free id from 1 up while the finger is down,
// free again once it is up, as a phone numbers its fingers. Id 0 stays the mouse's.
// Owns only the table; knows nothing of the window system.
#pragma once

#include <cstdint>
#include <map>

namespace vx {

class FingerIds {
 public:
  static constexpr int kMouseTouchId = 0;

  // The id of a finger that is down; a finger not seen before gets the smallest free id.
  int IdFor(std::int64_t systemFinger);
  // The finger is up (or its touch was cancelled): its id is free for the next finger.
  void Release(std::int64_t systemFinger);

 private:
  std::map<std::int64_t, int> ids_;
};

}  // namespace vx
