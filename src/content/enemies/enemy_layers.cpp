#include "content/enemies/enemy_layers.h"

#include <algorithm>

namespace vx::content {

std::optional<std::vector<std::string>> MergeSortingLayers(const std::vector<std::string>& existing,
                                                           const std::vector<std::string>& wanted) {
  std::vector<std::string> merged = existing;
  std::ptrdiff_t previous = -1;  // where the last wanted layer sits in merged
  for (const std::string& layer : wanted) {
    const auto found = std::find(merged.begin(), merged.end(), layer);
    if (found == merged.end()) {
      // The insert first: it may move the elements, and begin() must be taken after it.
      const auto inserted = merged.insert(merged.begin() + (previous + 1), layer);
      previous = std::distance(merged.begin(), inserted);
      continue;
    }
    const std::ptrdiff_t at = std::distance(merged.begin(), found);
    if (at < previous) return std::nullopt;
    previous = at;
  }
  return merged;
}

}  // namespace vx::content
