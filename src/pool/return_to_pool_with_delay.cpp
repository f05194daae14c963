/*
 * Times a pooled effect with a routine: Init stops the previous wait before starting a new one,
 * and the wait ends in PoolManager::ReleaseObject.
 */
#include "pool/return_to_pool_with_delay.h"

#include "platform/engine.h"
#include "pool/pool_manager.h"

namespace vx {

void ReturnToPoolWithDelay::Init() {
  RoutineScheduler& routines = GetEngine().Routines();
  routines.StopAll(*this);
  routines.Start(*this, RetunToPool(returnToPoolIn));
}

Routine ReturnToPoolWithDelay::RetunToPool(float wait) {
  co_await WaitSeconds{wait};
  PoolManager::ReleaseObject(GetGameObject());
}

}  // namespace vx
