// What the soak watches of the process and of the running game: resident memory (from
// /proc/self/statm), the bytes the allocator has handed out and not had back, the live scene
// objects, the object pools, the tweens and the timed routines. Only reads.
#pragma once

#include <cstdint>

namespace vx {
class Engine;
}

namespace vx::app::sim {

struct Footprint {
  std::int64_t residentBytes = 0;  // 0 where /proc/self/statm cannot be read
  std::int64_t heapBytes = 0;      // in use by the program (the sanitizer's allocator under ASan)
  std::int64_t liveObjects = 0;
  // The pools: one per template spawned so far, each keeping as many clones as it ever had out at
  // once.
  std::int64_t pools = 0;
  std::int64_t poolClones = 0;     // clones the pools hold, handed out or free
  std::int64_t poolInUse = 0;      // clones handed out now
  std::int64_t largestPool = 0;    // the clones of the pool that holds the most
  std::int64_t pooledObjects = 0;  // the scene objects of the pools' clones, their children included
  std::int64_t tweens = 0;         // live tweens and pending delayed calls
  std::int64_t routines = 0;       // timed routines running
};

// The footprint now, of engine's scene and the pools bound to it.
Footprint MeasureFootprint(Engine& engine);

}  // namespace vx::app::sim
