// The two steps every content's pictures go through: getting the packed atlas while the content
// is prepared (from the atlas cache when it holds this code's drawing of these scene files,
// otherwise drawn, packed and stored there; timed either way, as it is the slow part of loading),
// and installing the packed atlas into an engine with log lines saying what it took and what went
// wrong with the cache. Relies on the engine's texture and sprite stores and log; it never builds
// templates.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/kit/atlas_builder.h"

namespace vx {

class Engine;

namespace content {

// Where a content's atlas may be kept between runs.
struct AtlasCacheSlot {
  std::string folder;                   // the cache folder; empty: always drawn, never stored
  std::string name;                     // the atlas's file name there (without extension)
  std::vector<std::string> sceneFiles;  // what the pictures are drawn from: their bytes are in the key
};

// How a content got its atlas, for the log lines of installing.
struct AtlasOrigin {
  bool fromCache = false;
  double milliseconds = 0;   // drawing and packing, or reading the cache file
  std::string cacheNote;     // why a cache file there was not used; empty when none was there
  std::string cacheFailure;  // why the drawn atlas could not be stored; empty when it was (or no cache)
};

// The atlas of slot: from the cache when it holds it, otherwise draw() (drawing and packing the
// pictures), stored into the cache. Filling origin; a cache problem never fails it.
PackedAtlas PrepareContentAtlas(const AtlasCacheSlot& slot, const std::function<PackedAtlas()>& draw,
                                AtlasOrigin& origin);

// Installs the pages as textures named pageName + "_" + index with their sprites and logs
// "<what>: N pictures on M atlas pages, drawn in X ms" (or "loaded from cache in X ms"), and the
// cache's note and failure; returns the sprites by name.
std::unordered_map<std::string, const Sprite*> InstallContentAtlas(Engine& engine, const PackedAtlas& atlas,
                                                                   const AtlasOrigin& origin,
                                                                   const std::string& pageName,
                                                                   const std::string& what);

}  // namespace content
}  // namespace vx
