/*
 * Keeps one pool per template behind static calls that forward to the single instance. A spawn
 * takes a clone from its template's pool, creating that pool first if needed, and records the
 * clone in instanceLookup. A release looks the clone up there, gives it back to the recorded pool
 * and drops the record. Creating a pool, spawning and giving back set dirty, which Update turns
 * into a status printout when logStatus is on.
 */
#include "pool/pool_manager.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_system.h"

namespace vx {

// The maps and dirty are left out of the list, so a copy starts with empty maps and dirty false.
// Each factory captures the this of the manager that made it, so a shared pool would still create
// its clones through the original.
PoolManager::PoolManager(const PoolManager& other)
    : SingletonOf<PoolManager>(other), logStatus(other.logStatus), root(other.root) {}

// ---- static operations ------------------------------------------------------------------------------

void PoolManager::WarmPool(ObjectRef prefab, int size) { Instance()->warmPool(prefab, size); }

void PoolManager::WarmPoolWithRandomSprites(ObjectRef prefab, int size, std::vector<const Sprite*> sprites) {
  Instance()->warmPoolWithRandomSprites(prefab, size, std::move(sprites));
}

ObjectRef PoolManager::SpawnObject(ObjectRef prefab) { return Instance()->spawnObject(prefab); }

ObjectRef PoolManager::SpawnObject(ObjectRef prefab, Vec3 position, Vec3 rotation) {
  return Instance()->spawnObject(prefab, position, rotation);
}

void PoolManager::ReleaseObject(ObjectRef clone) { Instance()->releaseObject(clone); }

void PoolManager::RemovePool(ObjectRef prefab) { Instance()->removePool(prefab); }

// ---- instance operations ------------------------------------------------------------------------------

void PoolManager::warmPool(ObjectRef prefab, int size) {
  CreatePool(prefab, size, [this, prefab] { return InstantiatePrefab(prefab, false); });
}

void PoolManager::warmPoolWithRandomSprites(ObjectRef prefab, int size, std::vector<const Sprite*> sprites) {
  // Must be read before the capture below moves sprites away; afterwards the parameter's contents
  // are unspecified.
  const bool noSprites = sprites.empty();
  CreatePool(prefab, size, [this, prefab, sprites = std::move(sprites)] {
    const ObjectRef clone = InstantiatePrefab(prefab, false);
    auto* renderer = clone.GetComponent<SpriteRenderer>();
    // A clone without a SpriteRenderer, or an empty list, keeps the sprite it was cloned with.
    if (renderer && !sprites.empty())
      renderer->sprite = sprites[GetEngine().GetRandom().Range(0, static_cast<int>(sprites.size()))];
    return clone;
  });
  // Comes after CreatePool, so a template that already has a pool throws without this warning.
  if (noSprites)
    GetEngine().GetLog().Warning("No sprites given for the pool of prefab " + prefab.Name() +
                                 "; its clones keep the template's sprite");
}

ObjectRef PoolManager::spawnObject(ObjectRef prefab) { return spawnObject(prefab, {0, 0, 0}, {0, 0, 0}); }

ObjectRef PoolManager::spawnObject(ObjectRef prefab, Vec3 position, Vec3 rotation) {
  // A dead template gives the caller an empty handle instead of a clone.
  if (!Poolable(prefab, "SpawnObject")) return {};
  // The lookup comes first because CreatePool throws for a template that has a pool. With the
  // template already checked, the new pool is sure to be stored, so at() below finds it.
  if (!prefabLookup.contains(prefab)) warmPool(prefab, 1);
  const Pool pool = prefabLookup.at(prefab);
  const ObjectRef item = pool->Take();
  // A reused clone must not go on with an animation from its previous use.
  GetEngine().Tweens().KillTweensOf(item);
  // Placed before activation, so whatever activation sets off already sees the new position and
  // rotation.
  item.SetPositionAndRotation(position, rotation);
  item.SetActive(true);
  // releaseObject depends on this record; a clone without one is destroyed on release instead of
  // being reused.
  instanceLookup[item] = pool;
  dirty = true;
  return item;
}

void PoolManager::releaseObject(ObjectRef clone) {
  // Runs before the lookup, so an object that no pool knows is hidden as well as destroyed.
  clone.SetActive(false);
  const auto it = instanceLookup.find(clone);
  if (it == instanceLookup.end()) {
    GetEngine().GetLog().Warning("No pool contains the object: " + clone.Name());
    GetScene().Destroy(clone);
    return;
  }
  // Give must come before erase, because the pool is reached through the entry that erase removes.
  it->second->Give(clone);
  instanceLookup.erase(it);
  dirty = true;
}

void PoolManager::removePool(ObjectRef prefab) {
  const auto it = prefabLookup.find(prefab);
  if (it == prefabLookup.end()) return;
  for (const ObjectRef clone : it->second->Items()) GetScene().Destroy(clone);
  // Erased only after the loop, which walks the container this entry holds. A later spawn of the
  // same template then builds a fresh pool.
  prefabLookup.erase(it);
}

ObjectRef PoolManager::InstantiatePrefab(ObjectRef prefab, bool active) {
  const ObjectRef clone = GetScene().Instantiate(prefab);
  if (root) clone.SetParent(root, true);
  clone.SetActive(active);
  return clone;
}

void PoolManager::PrintStatus() {
  for (const auto& [prefab, pool] : prefabLookup)
    GetEngine().GetLog().Info("Object Pool for Prefab: " + prefab.Name() + " In Use: " +
                              std::to_string(pool->CountInUse()) + " Total " + std::to_string(pool->Count()));
}

void PoolManager::Update() {
  // dirty stays set while logStatus is off, so switching it on prints at the next Update. Several
  // changes between two updates give one printout.
  if (logStatus && dirty) {
    PrintStatus();
    dirty = false;
  }
}

// Only root needs remapping, since a copied manager holds no clones.
void PoolManager::RemapReferences(const CloneMap& map) { map.Remap(root); }

// ---- helpers ---------------------------------------------------------------------------------------------

void PoolManager::CreatePool(ObjectRef prefab, int size, std::function<ObjectRef()> factory) {
  // Thrown before the factory is handed to a pool, so a rejected call creates no clones.
  if (prefabLookup.contains(prefab))
    throw std::runtime_error("Pool for prefab " + prefab.Name() + " has already been created");
  if (!Poolable(prefab, "WarmPool")) return;
  prefabLookup.emplace(prefab, std::make_shared<PoolContainer<ObjectRef>>(std::move(factory), size));
  dirty = true;
}

// operation names the entry point in the warning. spawnObject checks before it warms, so a dead
// template is reported there as SpawnObject, not WarmPool.
bool PoolManager::Poolable(ObjectRef prefab, const char* operation) {
  if (prefab) return true;
  GetEngine().GetLog().Warning(std::string("PoolManager.") + operation + ": the template does not exist");
  return false;
}

}  // namespace vx
