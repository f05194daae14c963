// SelfDestruct: sits on a non-pooled object (a one-off effect) and destroys it a fixed time of
// scaled game time after it first runs. It owns only its lifetime setting and relies on the
// Scene's delayed destruction. It must never be put on a pooled clone: pools own those.
#pragma once

#include "platform/scene/behaviour.h"

namespace vx {

class SelfDestruct : public BehaviourOf<SelfDestruct> {
 public:
  float selfdestruct_in = 4;  // seconds of scaled game time from the first run; 0 keeps the object

  void Start() override;
};

}  // namespace vx
