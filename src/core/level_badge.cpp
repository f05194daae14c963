#include "core/level_badge.h"

#include <algorithm>
#include <string>

#include "platform/render/sprite_renderer.h"
#include "platform/widgets/text.h"

namespace vx {

namespace {

// Entry i of colours, the last one for every i past it; white when there are none.
Color Pick(const std::vector<Color>& colours, int i) {
  if (colours.empty()) return Color::White();
  return colours[std::size_t(std::clamp(i, 0, int(colours.size()) - 1))];
}

}  // namespace

void LevelBadge::RemapReferences(const CloneMap& map) {
  map.Remap(plate);
  map.Remap(number);
  map.Remap(halo);
}

void LevelBadge::Show(int level, int rosterSize, float counterScale) {
  level_ = level;
  const ObjectRef self = GetGameObject();
  self.SetLocalScale({counterScale, counterScale, 1});
  self.SetLocalPosition({at.x * counterScale, at.y * counterScale, 0});
  // Past the roster the pictures start again from the first: the halo and its colour say how far.
  const int pass = rosterSize > 0 ? (level - 1) / rosterSize : 0;
  const Color rim = pass > 0 ? Pick(halos, pass - 1) : Pick(rims, (level - 1) / std::max(1, levelsPerRim));
  if (plate) plate->color = rim;
  if (halo) {
    halo->enabled = pass > 0;
    halo->color = Pick(halos, pass - 1);
  }
  if (number) {
    number->text = std::to_string(level);
    // Three digits and more shrink to the width of two.
    const int digits = int(number->text.size());
    number->fontSize = digits > 2 ? fontSize * 2 / float(digits) : fontSize;
  }
  self.SetActive(true);
}

int LevelBadge::Level() const { return GetGameObject().ActiveSelf() ? level_ : 0; }

}  // namespace vx
