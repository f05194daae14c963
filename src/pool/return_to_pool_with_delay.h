// ReturnToPoolWithDelay: sits on a pooled effect template and gives each spawned effect back to
// its pool a fixed time of scaled game time after it was spawned. It owns only its lifetime
// setting; it relies on the routine scheduler (which stops the wait when the effect is deactivated
// or destroyed) and on PoolManager. It must never release an effect that was already released.
#pragma once

#include "platform/routine/routine.h"
#include "platform/scene/behaviour.h"

namespace vx {

class ReturnToPoolWithDelay : public BehaviourOf<ReturnToPoolWithDelay> {
 public:
  float returnToPoolIn = 4;  // seconds of scaled game time from Init to the release

  // Starts this use's lifetime; called right after PoolManager::SpawnObject returned the effect.
  // A lifetime still running from an earlier Init is replaced, never doubled.
  void Init();
  // Waits wait seconds of scaled time, then releases the effect's object to its pool.
  Routine RetunToPool(float wait);
};

}  // namespace vx
