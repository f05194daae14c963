// BuildBurstTemplate: turns a BurstEffect into an effect template: a root named after the effect
// with one child "Particles<i>" per system, each a one-shot burst drawn on the given layer, and on
// the root what makes a shown effect go away (back to its pool, or destroyed). AddParticleSystems
// adds such children to a root of the caller's own; a system with a rate keeps emitting. Relies on the
// scene, ParticleSystem and the pool components; it builds templates only, never live objects,
// and never draws a picture (the caller says which sprite shows each EffectSprite).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "content/kit/burst_entry.h"
#include "platform/scene/object_ref.h"

namespace vx {

class Scene;
struct Sprite;

namespace content {

// How a shown burst goes away: back to its pool (it bursts again when reused), or destroyed (a clone).
enum class BurstRelease { ToPool, Destroy };

// The sprite that shows each particle picture (the caller's atlas names them).
using SpriteLookup = std::function<const Sprite*(EffectSprite)>;

// Child "Particles<index>" of root holding system p, at p.offset from the root, drawn with sprite
// on layer at order: it bursts as soon as it is shown and, with a rate, loops while it lives.
ObjectRef AddParticleSystem(Scene& scene, ObjectRef root, std::size_t index, const ParticleFields& p,
                            const Sprite* sprite, const std::string& layer, int order);

// One child per system, their sorting orders counting up from firstOrder; spriteOf(picture)
// gives the sprite of each system's picture.
template <class Picture, class Lookup>
void AddParticleSystems(Scene& scene, ObjectRef root, const std::vector<ParticleSystemEntry<Picture>>& systems,
                        const Lookup& spriteOf, const std::string& layer, int firstOrder) {
  for (std::size_t i = 0; i < systems.size(); ++i)
    AddParticleSystem(scene, root, i, systems[i], spriteOf(systems[i].sprite), layer, firstOrder + int(i));
}

// The template of effect; its lifetime is the pool's release delay or the self-destruct time.
ObjectRef BuildBurstTemplate(Scene& scene, const BurstEffect& effect, const SpriteLookup& spriteOf,
                             const std::string& layer, BurstRelease release);

}  // namespace content
}  // namespace vx
