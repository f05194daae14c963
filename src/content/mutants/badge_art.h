// Badge art: the pictures of a mutant's level badge: the round plate (a dark face inside a bright
// rim, drawn white so that the badge tints the rim with its tier's colour and the face stays dark)
// and the soft halo behind the creatures past the roster. Pure drawing into new images.
#pragma once

#include "platform/render/textures.h"

namespace vx::content {

// The plate, centred in a square of pixels.
Image DrawBadgePlate(int pixels);
// A round glow with a brighter ring, centred in a square of pixels, white for tinting.
Image DrawBadgeHalo(int pixels);

}  // namespace vx::content
