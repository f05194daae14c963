/*
 * Turns a SoundContent table into one flat run of bytes and back, and keeps that run in a file.
 * EncodeSounds and DecodeSounds walk the same fields in the same order, with PutClip and GetClip
 * doing so for a clip; no field carries a tag, so a change to one side needs the same change to
 * the other. SoundCache adds the file access around them, and reports failures as text in problem.
 */
#include "content/sounds/sound_cache.h"

#include "content/art_code_hash.h"
#include "content/kit/cache_file.h"

namespace vx::content {

namespace {

constexpr CacheFormat kFormat{"VXSOUND\n", 1, "a sound cache file", "made by other sound code"};

// The sample count is of single 16-bit values over both channels, not of frames: one stereo frame
// counts as 2.
void PutClip(CacheWriter& out, const PcmClip& clip) {
  out.PutString(clip.name);
  out.Put(std::uint32_t(clip.sampleRate));
  out.Put(std::uint32_t(clip.channels));
  out.Put(std::uint64_t(clip.samples.size()));
  // Two bytes a sample, copied as they lie in memory, so the byte order is that of the machine.
  out.PutBytes({reinterpret_cast<const std::uint8_t*>(clip.samples.data()), clip.samples.size() * 2});
}

// False when the clip's layout is not one the mixer plays or its samples are not all there.
bool GetClip(CacheReader& in, PcmClip& clip) {
  clip.name = in.GetString();
  // A stored rate or channel count too big for int turns negative here and is refused below.
  clip.sampleRate = int(in.Get<std::uint32_t>());
  clip.channels = int(in.Get<std::uint32_t>());
  const std::uint64_t count = in.Get<std::uint64_t>();
  // The order matters: the channel test comes before the modulo, which zero channels would break.
  // Comparing count with half the bytes left, not count * 2 with all of them, cannot overflow, and
  // it happens before the resize. With 10 bytes left, 5 samples pass for mono, 6 are refused, and
  // 5 in stereo fail as half a frame.
  if (in.failed || clip.sampleRate <= 0 || (clip.channels != 1 && clip.channels != 2) || count > in.Left() / 2 ||
      count % std::uint64_t(clip.channels) != 0)
    return false;
  const auto bytes = in.Take(std::size_t(count) * 2);
  clip.samples.resize(std::size_t(count));
  std::memcpy(clip.samples.data(), bytes.data(), bytes.size());
  return true;
}

}  // namespace

std::string SoundCacheKey() { return std::string(kArtCodeHash) + "-" + std::to_string(kAudioSampleRate) + "Hz"; }

// Lists are written as a count and then their items. The origin is left out, as it describes one
// run; PrepareSoundContent fills it in after loading.
std::vector<std::uint8_t> EncodeSounds(const SoundContent& sounds, const std::string& key) {
  CacheWriter out;
  out.Put(std::uint32_t(sounds.entries.size()));
  for (const SoundEntry& entry : sounds.entries) {
    out.PutString(entry.name);
    out.Put(std::uint8_t(entry.isMusic));
    out.Put(entry.volume);
    out.Put(std::uint8_t(entry.frequent));
    out.Put(entry.pitchVariation);
    out.Put(std::uint32_t(entry.stepPitches.size()));
    for (const float pitch : entry.stepPitches) out.Put(pitch);
    out.Put(std::uint32_t(entry.variants.size()));
    for (const PcmClip& clip : entry.variants) PutClip(out, clip);
  }
  return EncodeCacheFile(kFormat, key, out.bytes);
}

std::optional<SoundContent> DecodeSounds(std::span<const std::uint8_t> bytes, const std::string& key,
                                         std::string& problem) {
  const auto payload = DecodeCacheFile(kFormat, bytes, key, problem);
  if (!payload) return std::nullopt;
  CacheReader in(*payload);
  SoundContent sounds;
  const std::uint32_t entries = in.Get<std::uint32_t>();
  // Testing failed in the loops ends them at the first failed read, so a wrong count does not go
  // on adding empty items.
  for (std::uint32_t i = 0; i < entries && !in.failed; ++i) {
    SoundEntry& entry = sounds.entries.emplace_back();
    entry.name = in.GetString();
    entry.isMusic = in.Get<std::uint8_t>() != 0;
    entry.volume = in.Get<float>();
    entry.frequent = in.Get<std::uint8_t>() != 0;
    entry.pitchVariation = in.Get<float>();
    const std::uint32_t steps = in.Get<std::uint32_t>();
    for (std::uint32_t s = 0; s < steps && !in.failed; ++s) entry.stepPitches.push_back(in.Get<float>());
    const std::uint32_t variants = in.Get<std::uint32_t>();
    for (std::uint32_t v = 0; v < variants && !in.failed; ++v) {
      if (!GetClip(in, entry.variants.emplace_back())) {
        problem = "clip " + std::to_string(v) + " of \"" + entry.name + "\" is not a playable clip";
        return std::nullopt;
      }
    }
  }
  // Bytes left over are refused as well as missing ones: either means the payload was laid out
  // differently from what was read.
  if (in.failed || in.Left() != 0) {
    problem = "the payload does not hold what it says";
    return std::nullopt;
  }
  return sounds;
}

std::optional<SoundContent> SoundCache::Load(const std::string& key, std::string& problem) const {
  // No file is the normal first run, so problem is left alone; PrepareSoundContent passes it on as
  // a note that gets logged when not empty.
  if (!files_.Exists(kFileName)) return std::nullopt;
  const auto bytes = files_.Read(kFileName);
  if (!bytes) {
    problem = files_.LastError();
    return std::nullopt;
  }
  auto sounds = DecodeSounds(*bytes, key, problem);
  if (!sounds) problem = files_.DataDirectory() + "/" + kFileName + ": " + problem;
  return sounds;
}

bool SoundCache::Store(const std::string& key, const SoundContent& sounds, std::string& problem) {
  if (files_.WriteAtomic(kFileName, EncodeSounds(sounds, key))) return true;
  problem = files_.LastError();
  return false;
}

}  // namespace vx::content
