/*
 * Raises the shield whenever its object is enabled and starts a routine that lowers it after
 * kSeconds.
 */
#include "ui/tap_guard.h"

#include "platform/engine.h"
#include "platform/routine/routine.h"

namespace vx {

namespace {

Routine Lower(ObjectRef shield) {
  co_await WaitRealSeconds{TapGuard::kSeconds};
  shield.SetActive(false);
}

}  // namespace

void TapGuard::OnEnable() {
  if (!shield) return;
  shield.SetActive(true);
  GetEngine().Routines().Start(*this, Lower(shield));
}

}  // namespace vx
