// Sorting-layer merge: the enemy content needs layers that the merge field's list may lack
// ("Enemies" between the field and the mutants). Merging keeps every existing layer where it is
// and slots each missing one in right after the layer it follows in the wanted order (at the
// front when it leads the wanted list). Pure list work; it never touches the engine.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vx::content {

// The existing list with the missing layers of wanted inserted; empty when the two lists put two
// shared layers in opposite orders (no merge can honour both).
std::optional<std::vector<std::string>> MergeSortingLayers(const std::vector<std::string>& existing,
                                                           const std::vector<std::string>& wanted);

}  // namespace vx::content
