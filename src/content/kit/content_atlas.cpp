/*
 * Gets a packed atlas from the cache or by drawing it, and later installs it into an engine. The
 * first step needs no engine and so cannot log; it leaves its timing and any cache trouble in
 * AtlasOrigin, which the second step turns into log lines.
 */
#include "content/kit/content_atlas.h"

#include <chrono>
#include <optional>

#include "content/kit/atlas_cache.h"
#include "platform/engine.h"

namespace vx::content {

namespace {

// Overwrites milliseconds instead of adding to it, so after a failed load the drawing time
// replaces the loading time.
template <class Work>
auto Timed(double& milliseconds, Work work) {
  const auto start = std::chrono::steady_clock::now();
  auto result = work();
  milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return result;
}

}  // namespace

PackedAtlas PrepareContentAtlas(const AtlasCacheSlot& slot, const std::function<PackedAtlas()>& draw,
                                AtlasOrigin& origin) {
  origin = {};
  // Without a folder, or with a scene file that cannot be read, there is no key and the cache is
  // neither read nor written. The key is taken before drawing: if a scene file changes afterwards,
  // the next run computes another key and draws again.
  const std::optional<std::string> key =
      slot.folder.empty() ? std::nullopt : ArtCacheKey(slot.sceneFiles);
  if (!key) return Timed(origin.milliseconds, draw);
  AtlasCache cache(slot.folder);
  std::optional<PackedAtlas> cached =
      Timed(origin.milliseconds, [&] { return cache.Load(slot.name, *key, origin.cacheNote); });
  if (cached) {
    origin.fromCache = true;
    return std::move(*cached);
  }
  PackedAtlas atlas = Timed(origin.milliseconds, draw);
  // The result is ignored on purpose: the drawn atlas is good either way, and the reason for a
  // failure stays in origin.
  cache.Store(slot.name, *key, atlas, origin.cacheFailure);
  return atlas;
}

std::unordered_map<std::string, const Sprite*> InstallContentAtlas(Engine& engine, const PackedAtlas& atlas,
                                                                   const AtlasOrigin& origin,
                                                                   const std::string& pageName,
                                                                   const std::string& what) {
  auto sprites = InstallAtlas(atlas, engine.Textures(), engine.Sprites(), pageName);
  Log& log = engine.GetLog();
  // An unused file is only information, as any change of the art causes it; a failed store is a
  // warning, because the next start will find no fresh file.
  if (!origin.cacheNote.empty()) log.Info("art cache: " + origin.cacheNote + "; drawn again");
  if (!origin.cacheFailure.empty()) log.Warning("art cache: not stored: " + origin.cacheFailure);
  // The cast drops the fraction, so 12.9 is logged as 12 ms.
  log.Info(what + ": " + std::to_string(sprites.size()) + " pictures on " +
           std::to_string(atlas.pages.size()) + " atlas pages, " +
           (origin.fromCache ? "loaded from cache" : "drawn") + " in " +
           std::to_string(static_cast<long>(origin.milliseconds)) + " ms");
  return sprites;
}

}  // namespace vx::content
