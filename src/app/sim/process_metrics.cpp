/*
 * Takes a snapshot of process memory and engine counts, then walks the object pools to add up
 * their clones and the scene objects below them.
 */
#include "app/sim/process_metrics.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "platform/engine.h"
#include "platform/routine/routine.h"
#include "platform/tween/tween_system.h"
#include "pool/pool_manager.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of the bytes handed out (declared by hand: GCC ships no
// allocator_interface.h).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace vx::app::sim {

namespace {

std::int64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::int64_t sizePages = 0, residentPages = 0;
  // The first two fields are total and resident size, counted in pages; the total is read only to
  // reach the second.
  if (!(statm >> sizePages >> residentPages)) return 0;
  return residentPages * std::int64_t(sysconf(_SC_PAGESIZE));
}

std::int64_t HeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return std::int64_t(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 info = mallinfo2();
  // Adds blocks in use inside the allocator's arenas to those it mapped separately, since neither
  // count includes the other.
  return std::int64_t(info.uordblks + info.hblkhd);
#endif
}

// The object and every object under it.
std::int64_t TreeSize(ObjectRef object) {
  // A dead reference counts as 0, so destroyed clones still listed in a pool add nothing.
  if (!object.Alive()) return 0;
  std::int64_t size = 1;
  for (int i = 0; i < object.ChildCount(); ++i) size += TreeSize(object.Child(i));
  return size;
}

}  // namespace

Footprint MeasureFootprint(Engine& engine) {
  Footprint footprint{.residentBytes = ResidentBytes(),
                      .heapBytes = HeapBytes(),
                      .liveObjects = std::int64_t(engine.GetScene().LiveObjectCount()),
                      .tweens = std::int64_t(engine.Tweens().ActiveCount()),
                      .routines = std::int64_t(engine.Routines().Count())};
  // Without a pool manager the pool figures stay at 0.
  if (const PoolManager* pools = PoolManager::Instance()) {
    footprint.pools = std::int64_t(pools->prefabLookup.size());
    for (const auto& [prefab, pool] : pools->prefabLookup) {
      // Count covers clones in use as well, so poolClones and poolInUse must not be added
      // together.
      footprint.poolClones += pool->Count();
      footprint.poolInUse += pool->CountInUse();
      footprint.largestPool = std::max(footprint.largestPool, std::int64_t(pool->Count()));
      for (const ObjectRef clone : pool->Items()) footprint.pooledObjects += TreeSize(clone);
    }
  }
  return footprint;
}

}  // namespace vx::app::sim
