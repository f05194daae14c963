/*
 * Turns one particle entry of a scene file into ParticleFields in steps the caller combines. The
 * common fields are read first, then the optional motion, and the checks come last because they
 * judge the filled-in values. The steps share one ParticleFields, filled in place over its
 * defaults, and report a bad value through the entry's Fail.
 */
#include "content/kit/burst_entry.h"

namespace vx::content {

namespace {

// Particles a second a looping system may let out at most.
constexpr float kMaxRate = 100;

float FloatOr(const JsonEntry& e, const std::string& key, float fallback) {
  return e.Has(key) ? e.Float(key) : fallback;
}
Vec2 PairOr(const JsonEntry& e, const std::string& key, Vec2 fallback) { return e.Has(key) ? e.Pair(key) : fallback; }

// Equal ends pass, so [2, 2] gives a fixed value.
void RequireRange(const JsonEntry& e, const char* key, Vec2 range) {
  if (range.x > range.y) e.Fail(std::string("\"") + key + "\" must be [min, max] with min <= max");
}

}  // namespace

void ReadCommonParticleFields(const JsonEntry& e, const EmissionRule& rule, ParticleFields& p) {
  if (rule.looping) {
    p.rate = e.Positive("rate");
    if (p.rate > kMaxRate) e.Fail("\"rate\" must be at most 100 particles a second");
    // The 0 is written out because ParticleFields starts with a burst of 10, which a looping entry
    // without "burst" would otherwise keep.
    p.burst = e.Has("burst") ? e.IntIn("burst", 0, rule.maxBurst) : 0;
  } else {
    // "rate" is not read here, so p.rate keeps its default 0, which AddParticleSystem takes as a
    // burst alone.
    p.burst = e.IntIn("burst", 1, rule.maxBurst);
  }
  p.lifetime = e.Positive("lifetime");
  p.speed = e.Pair("speed");
  p.size = e.Pair("size");
  p.endSize = e.Float("endSize");
  p.startColor = e.ColorOf("startColor");
  p.endColor = e.ColorOf("endColor");
}

ParticleEntry ReadParticleFields(const JsonEntry& e, SpriteNames sprites) {
  return ReadParticleSystem<EffectSprite>(e, sprites, EmissionRule{});
}

// Each field is its own fallback, so a caller may preset p before the call.
void ReadParticleMotion(const JsonEntry& e, ParticleFields& p) {
  p.rotationSpeed = FloatOr(e, "rotationSpeed", p.rotationSpeed);
  p.gravity = FloatOr(e, "gravity", p.gravity);
  p.direction = FloatOr(e, "direction", p.direction);
  p.spread = FloatOr(e, "spread", p.spread);
  p.rotation = PairOr(e, "rotation", p.rotation);
  p.offset = PairOr(e, "offset", p.offset);
}

void RequireParticleRanges(const JsonEntry& e, const ParticleFields& p) {
  RequireRange(e, "speed", p.speed);
  RequireRange(e, "size", p.size);
  RequireRange(e, "rotation", p.rotation);
  if (p.size.x < 0 || p.endSize < 0) e.Fail("\"size\" and \"endSize\" must not be negative");
  if (p.spread < 0 || p.spread > 360) e.Fail("\"spread\" must lie within 0..360");
}

void RequireWithin(const JsonEntry& e, const ParticleFields& p, const char* limitName, float limit) {
  // A lifetime equal to the limit passes.
  if (p.lifetime > limit)
    e.Fail("lifetime " + std::to_string(p.lifetime) + " outlasts " + limitName + " " + std::to_string(limit));
}

}  // namespace vx::content
