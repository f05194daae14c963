// BurstEffect and ParticleEntry: what a scene file says about a burst effect (the field's sparks,
// the world effects): its template name, how long one showing lasts and its particle systems, each
// bursting once when the effect is shown. ReadParticleFields reads the fields every such system
// has; the sheet that owns the system reads its own fields, checks the ranges and rejects the
// unread, so each file keeps its own rules. Relies on JsonEntry; it never draws or touches the scene.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace vx::content {

class JsonEntry;

// The particle pictures of the bursts; the field's sparks use only Glow and Star.
enum class EffectSprite { Glow, Star, Shard, Smoke, Ring, Bolt };

// One particle system that bursts once when its effect is shown.
struct ParticleEntry {
  EffectSprite sprite = EffectSprite::Glow;
  int burst = 10;
  float lifetime = 0.5f;    // seconds
  Vec2 speed{1, 2};         // world units per second, min and max
  Vec2 size{0.5f, 1};       // sprite scale, min and max
  float endSize = 0.2f;     // size at the end of life, as a factor of the start size
  float rotationSpeed = 0;  // degrees per second
  float gravity = 0;        // world units per second squared (negative floats up)
  float direction = 90;     // degrees, 90 = up
  float spread = 360;       // degrees around direction
  Vec2 rotation{0, 360};    // start rotation in degrees, min and max
  Vec2 offset;              // world units from the effect's origin
  Color startColor, endColor;
};

// A burst effect: its template name, how long one showing lasts (the pool's release delay for
// pooled effects, the self-destruct time for cloned ones) and its particle systems.
struct BurstEffect {
  std::string name;
  float lifetime = 1;  // seconds; no particle outlives it
  std::vector<ParticleEntry> systems;
};

// The sprite names a scene file may use, with the picture each stands for.
using SpriteNames = std::initializer_list<std::pair<const char*, EffectSprite>>;

// Reads "sprite" (one of sprites), "burst", "lifetime", "speed", "size", "endSize", "startColor" and
// "endColor"; every other field keeps its default until the caller reads it.
ParticleEntry ReadParticleFields(const JsonEntry& e, SpriteNames sprites);

}  // namespace vx::content
