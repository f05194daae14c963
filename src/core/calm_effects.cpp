/*
 * Softens bright effects when the comfort option asks for it, by blending a tint towards white or
 * by scaling particle and clip opacity in place.
 */
#include "core/calm_effects.h"

#include "platform/anim/clip_player.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/scene.h"

namespace vx {

namespace {

Color Towards(Color from, Color to, float share) {
  return {Lerp(from.r, to.r, share), Lerp(from.g, to.g, share), Lerp(from.b, to.b, share), Lerp(from.a, to.a, share)};
}

}  // namespace

Color HitFlashTint(Color rest, Color flash, const ComfortOptions& comfort) {
  if (!comfort.reduceFlashing) return rest * flash;
  // A flash channel of 0.2 becomes 1 + (0.2 - 1) * 0.35 = 0.72 before it multiplies rest.
  return rest * Towards(Color::White(), flash, kCalmBrightness);
}

void CalmEffect(ObjectRef root, const ComfortOptions& comfort) {
  if (!comfort.reduceFlashing || !root.Alive()) return;
  for (ParticleSystem* system : root.GetComponentsInChildren<ParticleSystem>(true)) {
    // The factors multiply the current values, so a second call on the same objects would dim and
    // slow them again.
    system->simulationSpeed *= kCalmPace;
    system->startColor.a *= kCalmBrightness;
    system->endColor.a *= kCalmBrightness;
  }
  for (ClipPlayer* player : root.GetComponentsInChildren<ClipPlayer>(true)) player->tint.a *= kCalmBrightness;
}

}  // namespace vx
