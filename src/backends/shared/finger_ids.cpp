/*
 * Keeps each finger's id in ids_ from its first IdFor until Release.
 */
#include "backends/shared/finger_ids.h"

#include <set>

namespace vx {

int FingerIds::IdFor(std::int64_t systemFinger) {
  const auto known = ids_.find(systemFinger);
  if (known != ids_.end()) return known->second;
  std::set<int> used;
  for (const auto& [finger, id] : ids_) used.insert(id);
  // With 1 and 3 used, this search gives 2.
  int id = kMouseTouchId + 1;
  while (used.contains(id)) ++id;
  ids_[systemFinger] = id;
  return id;
}

// Releasing an unknown finger does nothing.
void FingerIds::Release(std::int64_t systemFinger) { ids_.erase(systemFinger); }

}  // namespace vx
