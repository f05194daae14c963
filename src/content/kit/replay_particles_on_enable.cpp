#include "content/kit/replay_particles_on_enable.h"

#include "platform/particles/particle_system.h"
#include "platform/scene/scene.h"

namespace vx::content {

void ReplayParticlesOnEnable::OnEnable() {
  for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) {
    system->Stop(true);  // sparks left from the last show would appear where it was
    system->Play();
  }
}

}  // namespace vx::content
