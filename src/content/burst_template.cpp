/*
 * Copies each particle system of a burst effect onto a child object of its own and puts the
 * components that end a showing on the root. One timer on the root therefore covers all the
 * systems, whatever their own lifetimes.
 */
#include "content/burst_template.h"

#include "content/replay_particles_on_enable.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/scene.h"
#include "pool/return_to_pool_with_delay.h"
#include "pool/self_destruct.h"

namespace vx::content {

ObjectRef BuildBurstTemplate(Scene& scene, const BurstEffect& effect, const SpriteLookup& spriteOf,
                             const std::string& layer, BurstRelease release) {
  const ObjectRef root = scene.CreateTemplate(effect.name);
  for (std::size_t i = 0; i < effect.systems.size(); ++i) {
    const ParticleEntry& p = effect.systems[i];
    const ObjectRef holder = scene.CreateObject("Particles" + std::to_string(i), root);
    holder.SetLocalPosition({p.offset.x, p.offset.y, 0});
    auto& ps = holder.AddComponent<ParticleSystem>();
    ps.sprite = spriteOf(p.sprite);
    ps.sortingLayerName = layer;
    // The systems share one layer, so their position in the effect sets their order within it.
    ps.sortingOrder = int(i);
    ps.loop = false;
    ps.playOnAwake = true;
    ps.emissionRate = 0;
    ps.burstCount = p.burst;
    // With looping off and no steady emission, the burst is the only source of particles, so its
    // count is all the room one showing needs.
    ps.maxParticles = p.burst;
    ps.duration = p.lifetime;
    ps.lifetime = p.lifetime;
    ps.startSpeedMin = p.speed.x, ps.startSpeedMax = p.speed.y;
    ps.startSizeMin = p.size.x, ps.startSizeMax = p.size.y;
    ps.startRotationMin = p.rotation.x, ps.startRotationMax = p.rotation.y;
    ps.rotationSpeed = p.rotationSpeed;
    ps.endSizeFactor = p.endSize;
    ps.startColor = p.startColor;
    ps.endColor = p.endColor;
    ps.gravity = p.gravity;
    ps.directionDegrees = p.direction;
    ps.spreadDegrees = p.spread;
  }
  // A pooled effect is enabled again and again and needs its particles replayed; a clone is
  // destroyed after one showing, so playOnAwake is enough.
  if (release == BurstRelease::ToPool) {
    root.AddComponent<ReplayParticlesOnEnable>();
    root.AddComponent<ReturnToPoolWithDelay>().returnToPoolIn = effect.lifetime;
  } else {
    root.AddComponent<SelfDestruct>().selfdestruct_in = effect.lifetime;
  }
  return root;
}

}  // namespace vx::content
