/*
 * Schedules the delayed destruction of its own object when Start runs.
 */
#include "pool/self_destruct.h"

#include "platform/scene/scene.h"

namespace vx {

void SelfDestruct::Start() {
  if (selfdestruct_in != 0) GetScene().Destroy(GetGameObject(), selfdestruct_in);
}

}  // namespace vx
