/*
 * Builds the scene objects of a particle effect from its parsed entry. BuildBurstTemplate makes
 * the root, has AddParticleSystems hang one child per system under it, and then gives the root the
 * components that end a showing. AddParticleSystem copies one entry's fields into a ParticleSystem
 * and works out the few settings the entry does not state: looping, capacity and duration.
 */
#include "content/kit/burst_template.h"

#include <cmath>

#include "content/kit/replay_particles_on_enable.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/scene.h"
#include "pool/return_to_pool_with_delay.h"
#include "pool/self_destruct.h"

namespace vx::content {

ObjectRef AddParticleSystem(Scene& scene, ObjectRef root, std::size_t index, const ParticleFields& p,
                            const Sprite* sprite, const std::string& layer, int order) {
  const ObjectRef holder = scene.CreateObject("Particles" + std::to_string(index), root);
  holder.SetLocalPosition({p.offset.x, p.offset.y, 0});
  auto& ps = holder.AddComponent<ParticleSystem>();
  // The rate alone decides this; an entry read without a looping rule has rate 0 and so bursts
  // once.
  const bool looping = p.rate > 0;
  ps.sprite = sprite;
  ps.sortingLayerName = layer;
  ps.sortingOrder = order;
  ps.loop = looping;
  ps.playOnAwake = true;
  ps.emissionRate = p.rate;
  // Example for the capacity below: burst 10, rate 15 and lifetime 0.5 give 10 + ceil(7.5) + 1 =
  // 19 particles.
  ps.burstCount = p.burst;
  // A looping system holds its burst and what its rate lets out over one lifetime, plus one for
  // rounding; a burst alone holds exactly its burst.
  ps.maxParticles = looping ? p.burst + int(std::ceil(p.rate * p.lifetime)) + 1 : p.burst;
  // A burst alone runs as long as its particles live; a looping system gets a fixed cycle of 1,
  // whatever its lifetime.
  ps.duration = looping ? 1 : p.lifetime;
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
  return holder;
}

ObjectRef BuildBurstTemplate(Scene& scene, const BurstEffect& effect, const SpriteLookup& spriteOf,
                             const std::string& layer, BurstRelease release) {
  const ObjectRef root = scene.CreateTemplate(effect.name);
  AddParticleSystems(scene, root, effect.systems, spriteOf, layer, 0);
  if (release == BurstRelease::ToPool) {
    // A pooled root is shown again and again, so its systems must be replayed at each enabling; a
    // clone is shown once and playOnAwake is enough.
    root.AddComponent<ReplayParticlesOnEnable>();
    root.AddComponent<ReturnToPoolWithDelay>().returnToPoolIn = effect.lifetime;
  } else {
    root.AddComponent<SelfDestruct>().selfdestruct_in = effect.lifetime;
  }
  return root;
}

}  // namespace vx::content
