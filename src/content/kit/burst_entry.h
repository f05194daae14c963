// BurstEffect and ParticleEntry: what a scene file says about a particle effect (the field's
// sparks, the world effects, the items' screen effects): its template name, how long one showing
// lasts and its particle systems, each bursting once when the effect is shown and, when it has a
// rate, emitting steadily while it lives. ReadParticleFields reads the fields every such system
// has and ReadParticleMotion the optional motion ones; the sheet that owns the system reads its
// own fields, checks the ranges and rejects the unread, so each file keeps its own rules. Relies
// on JsonEntry; it never draws or touches the scene.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "content/kit/json_entry.h"
#include "platform/math.h"

namespace vx::content {

// The particle pictures of the bursts; the field's sparks use only Glow and Star.
enum class EffectSprite { Glow, Star, Shard, Smoke, Ring, Bolt };

// Everything a particle system's entry says apart from the picture of its particles.
struct ParticleFields {
  int burst = 10;           // particles let out at once when shown
  float rate = 0;           // particles a second while the effect lives; 0: the burst only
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

// One particle system; Picture is the content's own kind of particle picture.
template <class Picture>
struct ParticleSystemEntry : ParticleFields {
  Picture sprite{};
};

using ParticleEntry = ParticleSystemEntry<EffectSprite>;

// A burst effect: its template name, how long one showing lasts (the pool's release delay for
// pooled effects, the self-destruct time for cloned ones) and its particle systems.
struct BurstEffect {
  std::string name;
  float lifetime = 1;  // seconds; no particle outlives it
  std::vector<ParticleEntry> systems;
};

// The picture names a scene file may use, with the picture each stands for.
template <class Picture>
using PictureNames = std::initializer_list<std::pair<const char*, Picture>>;
using SpriteNames = PictureNames<EffectSprite>;

// How a system lets its particles out: one burst of 1..maxBurst, or, when looping, "rate"
// particles a second (above zero, at most 100) after an optional burst of 0..maxBurst.
struct EmissionRule {
  int maxBurst = 500;
  bool looping = false;
};

// Reads "burst" (and "rate" when looping), "lifetime", "speed", "size", "endSize", "startColor"
// and "endColor" into p; every other field keeps its default until the caller reads it.
void ReadCommonParticleFields(const JsonEntry& e, const EmissionRule& rule, ParticleFields& p);

// Reads "sprite" (one of sprites) and the common fields.
template <class Picture>
ParticleSystemEntry<Picture> ReadParticleSystem(const JsonEntry& e, PictureNames<Picture> sprites,
                                                const EmissionRule& rule) {
  ParticleSystemEntry<Picture> p;
  p.sprite = e.Choice<Picture>("sprite", sprites);
  ReadCommonParticleFields(e, rule, p);
  return p;
}

// A one-burst system of the burst effects.
ParticleEntry ReadParticleFields(const JsonEntry& e, SpriteNames sprites);

// Reads the optional "rotationSpeed", "gravity", "direction", "spread", "rotation" and "offset";
// an absent one keeps p's value.
void ReadParticleMotion(const JsonEntry& e, ParticleFields& p);

// Fails unless speed, size and rotation are [min, max] ranges, sizes are not negative and the
// spread lies within 0..360.
void RequireParticleRanges(const JsonEntry& e, const ParticleFields& p);

// A showing must outlast its particles: a pooled effect reused early would lose them mid-flight.
// limitName names the limit in the message ("returnToPoolIn", "selfDestructIn", ...).
void RequireWithin(const JsonEntry& e, const ParticleFields& p, const char* limitName, float limit);

}  // namespace vx::content
