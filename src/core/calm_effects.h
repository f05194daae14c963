// Calm effects: how the game's bright effects look with the reduced-flashing comfort option: the
// enemy's hit flash nearer its rest colour, and screen effects (boosts) dimmed and slowed. Only
// colours and the pace of particles and confetti change; no game value or timing does.
#pragma once

#include "platform/comfort.h"
#include "platform/math.h"
#include "platform/scene/object_ref.h"

namespace vx {

// The share of an effect's brightness kept, and the pace its particles move at.
constexpr float kCalmBrightness = 0.35f;
constexpr float kCalmPace = 0.5f;

// The tint of a hit enemy: rest times flash, or with reduced flashing a tint nearer rest.
Color HitFlashTint(Color rest, Color flash, const ComfortOptions& comfort);
// With reduced flashing, dims and slows the particles and pictures under root; otherwise nothing.
void CalmEffect(ObjectRef root, const ComfortOptions& comfort);

}  // namespace vx
