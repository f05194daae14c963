// Bullet art: draws the small projectile a mutant group throws (goo, needle, bone, orb, ink, sonic
// ring, star, lightning bolt, crystal shard, fireball), each with a soft halo in its glow colour,
// so it reads against any enemy. Pure drawing into a new image.
#pragma once

#include "content/mutants/mutant_sheet.h"
#include "platform/render/textures.h"

namespace vx::content {

// The projectile in a square of pixels, pointing up (the way it flies).
Image DrawBullet(const BulletEntry& entry, int pixels);

}  // namespace vx::content
