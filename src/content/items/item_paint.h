// The paint of the items' parts, shared by the item pictures and the chest art, so that an item
// on the field and its picture in a window are drawn alike: outlined in a darker shade of the
// part's colour, lit from the top and shaded along the lower right. Builds paints only.
#pragma once

#include "content/kit/art_canvas.h"
#include "content/kit/creature_kit.h"

namespace vx::content {

inline constexpr float kItemOutline = 3;  // design units

// s: canvas pixels per design unit.
inline Paint ItemSolid(Color c, float s, float outline = kItemOutline) {
  Paint p;
  p.fill = Shade(c, 1.18f);
  p.gradient = true;
  p.fillBottom = Shade(c, 0.86f);
  p.outlineWidth = outline * s;
  p.outline = CreatureKit::Outline(c);
  p.shaded = true;
  p.shade = WithAlpha(Shade(c, 0.68f), 0.85f);
  p.shadeShift = {3, -4};
  return p;
}

}  // namespace vx::content
