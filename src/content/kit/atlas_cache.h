// AtlasCache: packed atlases kept on disk between runs, so that the art is drawn once per change
// of the art code or its scene files instead of once per process. One file per atlas in the cache
// folder: magic, format version, key, payload size, payload checksum, then the payload (the pages
// and the placed sprites). A file that is missing, damaged or of another key is never trusted: the
// caller draws the atlas and stores it again, which replaces the file atomically. Relies on
// DiskStorage for the files; it never draws.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/kit/atlas_builder.h"
#include "platform/storage/files.h"

namespace vx::content {

// The key of an atlas drawn from the given scene files: the art code hash (of every file under
// src/content and assets, taken by the build) and a hash of the files' bytes now. nullopt when a
// file cannot be read (then nothing is cached).
std::optional<std::string> ArtCacheKey(const std::vector<std::string>& sceneFiles);

// The file format, for the cache and its tests.
std::vector<std::uint8_t> EncodeAtlas(const PackedAtlas& atlas, const std::string& key);
// The atlas when bytes are a whole, undamaged file of key; otherwise nullopt and why in problem.
std::optional<PackedAtlas> DecodeAtlas(std::span<const std::uint8_t> bytes, const std::string& key,
                                       std::string& problem);

class AtlasCache {
 public:
  explicit AtlasCache(const std::string& folder) : files_(folder) {}

  static std::string FileName(const std::string& name) { return name + ".atlas"; }

  // The atlas stored as name under key. nullopt when there is none (problem stays empty) or when
  // the file is damaged or of another key (problem says which).
  std::optional<PackedAtlas> Load(const std::string& name, const std::string& key, std::string& problem) const;
  // Replaces the file of name; false with the reason in problem.
  bool Store(const std::string& name, const std::string& key, const PackedAtlas& atlas, std::string& problem);

 private:
  DiskStorage files_;
};

}  // namespace vx::content
