/*
 * Routes enabling through the scene while the object is alive, so the flag and the hooks change
 * together; for a dead or sceneless object only the flag is stored.
 */
#include "platform/scene/behaviour.h"

#include <stdexcept>

#include "platform/scene/scene.h"

namespace vx {

Engine& Component::GetEngine() const {
  Engine* engine = object_.GetScene() ? object_.GetScene()->GetEngine() : nullptr;
  if (!engine) throw std::logic_error("component of a scene that no engine runs");
  return *engine;
}

void Behaviour::SetEnabled(bool enabled) {
  if (Scene* scene = GetGameObject().GetScene(); scene && GetGameObject().Alive())
    scene->SetBehaviourEnabled(*this, enabled);
  else
    enabled_ = enabled;
}

bool Behaviour::IsActiveAndEnabled() const { return running_; }

}  // namespace vx
