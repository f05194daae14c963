// PoolManager: the registry of object pools, one per template, so that play reuses inactive
// clones instead of cloning and destroying them. It owns its pools and every clone in them until a
// pool is removed, and remembers which pool each handed-out clone came from. It relies on the
// Scene (clone, parent, show/hide, destroy), the tween layer (a reused clone loses its old
// tweens), the game's Random and the Log. It must never destroy a clone that a pool handed out
// except through RemovePool or the release of an object that no pool knows.
// Game code uses the static operations; they act on the single instance (Singleton, bound once
// with PoolManager::Bind(engine)).
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/singleton.h"
#include "platform/math.h"
#include "platform/pool_container.h"
#include "platform/render/sprite.h"
#include "platform/scene/object_ref.h"

namespace vx {

class PoolManager : public SingletonOf<PoolManager> {
 public:
  static constexpr const char* kTypeName = "PoolManager";
  // Shared between the two maps, so a clone still listed after its pool was removed never
  // points at freed memory.
  using Pool = std::shared_ptr<PoolContainer<ObjectRef>>;

  PoolManager() = default;
  // A copy keeps the settings but starts without pools: the clones and the factories of the
  // original's pools belong to the original.
  PoolManager(const PoolManager& other);

  bool logStatus = false;  // print the pool status after changes
  ObjectRef root;          // parent of every new clone; none leaves clones at the scene root
  std::unordered_map<ObjectRef, Pool> prefabLookup;    // template -> its pool
  std::unordered_map<ObjectRef, Pool> instanceLookup;  // handed-out clone -> the pool it came from
  bool dirty = false;      // a pool changed since the last status printout

  // --- static operations on the single instance ------------------------------------------------
  // Creates the pool of prefab with size inactive clones; throws std::runtime_error when prefab
  // already has a pool.
  static void WarmPool(ObjectRef prefab, int size);
  // As WarmPool; every clone, also those made when the pool grows, gets a random one of sprites.
  static void WarmPoolWithRandomSprites(ObjectRef prefab, int size, std::vector<const Sprite*> sprites);
  // An active clone of prefab at the world origin with no rotation; the pool is made on first use.
  static ObjectRef SpawnObject(ObjectRef prefab);
  // An active clone of prefab at a world position and rotation (Euler angles in degrees).
  static ObjectRef SpawnObject(ObjectRef prefab, Vec3 position, Vec3 rotation);
  // Deactivates clone and gives it back to its pool; an object no pool handed out is destroyed.
  static void ReleaseObject(ObjectRef clone);
  // Destroys the pool of prefab and all its clones, handed out or not.
  static void RemovePool(ObjectRef prefab);

  // --- the work behind them ------------------------------------------------------------------------
  void warmPool(ObjectRef prefab, int size);
  void warmPoolWithRandomSprites(ObjectRef prefab, int size, std::vector<const Sprite*> sprites);
  ObjectRef spawnObject(ObjectRef prefab);
  ObjectRef spawnObject(ObjectRef prefab, Vec3 position, Vec3 rotation);
  void releaseObject(ObjectRef clone);
  void removePool(ObjectRef prefab);
  // A clone of prefab under root (keeping its world position), active or not as asked.
  ObjectRef InstantiatePrefab(ObjectRef prefab, bool active);
  // One log line per pool: its template's name, the clones in use and the total.
  void PrintStatus();

  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  // Checks that prefab has no pool yet, then stores a new pool of size clones made by factory.
  void CreatePool(ObjectRef prefab, int size, std::function<ObjectRef()> factory);
  // False, with a warning, for a template that does not exist (never set or destroyed).
  bool Poolable(ObjectRef prefab, const char* operation);
};

}  // namespace vx
