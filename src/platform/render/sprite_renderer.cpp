/*
 * Searches the layer names linearly for an exact match.
 */
#include "platform/render/sprite_renderer.h"

#include <algorithm>

namespace vx {

// An unknown name and the first layer both give 0; Contains tells them apart.
int SortingLayers::IndexOf(const std::string& name) const {
  auto it = std::find(names_.begin(), names_.end(), name);
  return it == names_.end() ? 0 : static_cast<int>(it - names_.begin());
}

bool SortingLayers::Contains(const std::string& name) const {
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}

}  // namespace vx
