// SoundCache: the synthesised sound table kept in the content's cache folder between runs, so the
// clips are made once per change of the content code instead of at every start (making them takes
// a few hundred milliseconds of work; reading them back a few). One file, in the frame every cache
// file has (content/kit/cache_file.h), keyed by the content code hash and the sample rate. A file
// that is missing, damaged or of another key is never trusted: the caller makes the sounds and
// stores them again, which replaces the file atomically.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/sounds/sound_content.h"
#include "platform/storage/files.h"

namespace vx::content {

// The key of the sounds this build makes.
std::string SoundCacheKey();

// The file format, for the cache and its tests.
std::vector<std::uint8_t> EncodeSounds(const SoundContent& sounds, const std::string& key);
// The table when bytes are a whole, undamaged file of key; otherwise nullopt and why in problem.
std::optional<SoundContent> DecodeSounds(std::span<const std::uint8_t> bytes, const std::string& key,
                                         std::string& problem);

class SoundCache {
 public:
  static constexpr const char* kFileName = "sounds.clips";

  explicit SoundCache(const std::string& folder) : files_(folder) {}

  // The table stored under key. nullopt when there is none (problem stays empty) or when the file
  // is damaged or of another key (problem says which).
  std::optional<SoundContent> Load(const std::string& key, std::string& problem) const;
  // Replaces the file; false with the reason in problem.
  bool Store(const std::string& key, const SoundContent& sounds, std::string& problem);

 private:
  DiskStorage files_;
};

}  // namespace vx::content
