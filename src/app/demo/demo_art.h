// Procedural pictures for the demo scene: rounded tiles and a small blob creature in a few
// animation frames, drawn into images on the CPU with smooth (anti-aliased) edges.
#pragma once

#include "platform/math.h"
#include "platform/render/textures.h"

namespace vx::demo {

// A rounded square with a lighter border, size × size pixels.
Image TileImage(int size, Color fill, Color border);
// A round creature with two eyes; squash in [-1, 1] flattens (+) or stretches (-) it, blink closes the eyes.
Image BlobImage(int size, Color body, float squash, bool blink);
// A soft round spark for particles.
Image SparkImage(int size);

}  // namespace vx::demo
