/*
 * Copies one JSON entry into a ParticleEntry, passing each value through the JsonEntry reader that
 * suits it, with the burst count bounded by 1 and 500.
 */
#include "content/burst_entry.h"

#include "content/json_entry.h"

namespace vx::content {

ParticleEntry ReadParticleFields(const JsonEntry& e, SpriteNames sprites) {
  ParticleEntry p;
  p.sprite = e.Choice<EffectSprite>("sprite", sprites);
  p.burst = e.IntIn("burst", 1, 500);
  p.lifetime = e.Positive("lifetime");
  p.speed = e.Pair("speed");
  p.size = e.Pair("size");
  p.endSize = e.Float("endSize");
  p.startColor = e.ColorOf("startColor");
  p.endColor = e.ColorOf("endColor");
  return p;
}

}  // namespace vx::content
