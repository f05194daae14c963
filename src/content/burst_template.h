// BuildBurstTemplate: turns a BurstEffect into an effect template: a root named after the effect
// with one child "Particles<i>" per system, each a one-shot burst drawn on the given layer, and on
// the root what makes a shown effect go away (back to its pool, or destroyed). Relies on the
// scene, ParticleSystem and the pool components; it builds templates only, never live objects,
// and never draws a picture (the caller says which sprite shows each EffectSprite).
#pragma once

#include <functional>
#include <string>

#include "content/burst_entry.h"
#include "platform/scene/object_ref.h"

namespace vx {

class Scene;
struct Sprite;

namespace content {

// How a shown burst goes away: back to its pool (it bursts again when reused), or destroyed (a clone).
enum class BurstRelease { ToPool, Destroy };

// The sprite that shows each particle picture (the caller's atlas names them).
using SpriteLookup = std::function<const Sprite*(EffectSprite)>;

// The template of effect; its lifetime is the pool's release delay or the self-destruct time.
ObjectRef BuildBurstTemplate(Scene& scene, const BurstEffect& effect, const SpriteLookup& spriteOf,
                             const std::string& layer, BurstRelease release);

}  // namespace content
}  // namespace vx
