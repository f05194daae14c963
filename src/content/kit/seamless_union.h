// SeamlessUnion: joins overlapping parts into one shape for outlined or soft-edged fills. The
// plain Union stops at the first part that holds a point, so a point just inside one part's edge
// keeps that shallow depth even when it lies deep in another part, and a faint seam (or a line of
// outline) shows where parts overlap. A small smooth blend always asks the nearby parts. Builds
// shapes only; never draws.
#pragma once

#include <vector>

#include "content/kit/sdf.h"

namespace vx::content {

// blend: the rounding where parts meet, in shape units; a pixel or two of the fill is enough.
inline Sdf SeamlessUnion(const std::vector<Sdf>& parts, float blend) {
  Sdf shape = parts.front();
  for (std::size_t i = 1; i < parts.size(); ++i) shape = SmoothUnion(shape, parts[i], blend);
  return shape;
}

}  // namespace vx::content
