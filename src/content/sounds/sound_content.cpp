/*
 * Builds the sound table from two recipe lists, or takes it from the cache, and hands it to the
 * engine. MakeSoundContent renders the clips as parallel tasks, passes each through FinishEffect
 * or FinishMusic to level it, and gathers the results in list order. PrepareSoundContent puts the
 * cache around that and records in the table's origin how it went. InstallSoundContent runs last,
 * on a prepared table, and reports that origin in the log.
 */
#include "content/sounds/sound_content.h"

#include <chrono>
#include <cmath>
#include <future>
#include <optional>
#include <utility>

#include "audio/sound_manager.h"
#include "content/sounds/music_loops.h"
#include "content/sounds/sound_cache.h"
#include "content/sounds/sound_effects.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/parallel.h"

namespace vx {
namespace {

using sounds::Mono;

// The effects: name, recipe, variants, volume, frequent, detuning per play.
struct EffectRecipe {
  const char* name;
  // Called with 0 to variants - 1, from parallel tasks, so a recipe must not change state it
  // shares with other calls.
  Mono (*make)(int variant);
  int variants;
  float volume;
  bool frequent;
  float pitchVariation;
};

// The order here is the order of the entries in the table. The volume is only stored in the entry;
// the samples themselves are levelled without it.
constexpr EffectRecipe kEffects[] = {
    {"click", sounds::Click, 1, 0.8f, false, 0},
    {"coin", sounds::Coin, 3, 0.85f, true, 0.03f},
    {"coins", sounds::Coins, 2, 0.9f, true, 0},
    {"drop", sounds::Drop, 1, 0.85f, false, 0},
    {"takeDrop", sounds::TakeDrop, 1, 0.9f, false, 0},
    {"spawn", sounds::Spawn, 2, 0.8f, false, 0.02f},
    {"merge", sounds::Merge, 1, 1.0f, false, 0},
    {"roar", sounds::Roar, 2, 1.0f, false, 0},
    {"laugh", sounds::Laugh, 1, 1.0f, false, 0},
    {"hit", sounds::Hit, 3, 0.8f, true, 0.04f},
    {"crit", sounds::Crit, 2, 0.85f, true, 0.03f},
    {"stun", sounds::Stun, 1, 0.85f, false, 0},
    {"buy1", sounds::Buy1, 1, 0.9f, false, 0},
    {"buy2", sounds::Buy2, 1, 0.9f, false, 0},
    {"boost", sounds::Boost, 1, 0.9f, false, 0},
    {"clock", sounds::Clock, 1, 1.0f, false, 0},
    {"tutor", sounds::Tutor, 4, 0.85f, false, 0},
    {"intro1", sounds::Intro1, 1, 1.0f, false, 0},
    {"enemyDead", sounds::EnemyDead, 1, 0.9f, false, 0},
    {"bossDead", sounds::BossDead, 1, 1.0f, false, 0},
    {"win", sounds::Win, 1, 0.9f, false, 0},
    {"winBoss", sounds::WinBoss, 1, 1.0f, false, 0},
    {"lose", sounds::Lose, 1, 1.0f, false, 0},
    {"openChest", sounds::OpenChest, 2, 0.9f, false, 0},
    {"openChestFinal", sounds::OpenChestFinal, 1, 1.0f, false, 0},
};

struct MusicRecipe {
  const char* name;
  sounds::Song (*song)();
  float volume;
};

constexpr MusicRecipe kMusic[] = {{"music", sounds::FieldSong, 0.55f}, {"bossfight", sounds::BossSong, 0.5f}};

// The merge chime climbs the pentatonic scale by the merged level, up to an octave and a fifth.
constexpr int kMergeSteps = 9;

// Each value is a playback ratio against the lowest note, 2 to the power of semitones / 12. Step 0
// gives 1, step 5 is an octave up and gives 2, and step 8, 19 semitones up, gives about 3.
std::vector<float> MergeStepPitches() {
  std::vector<float> pitches;
  for (int step = 0; step < kMergeSteps; ++step)
    pitches.push_back(float(std::exp2((sounds::PentatonicNote(step) - sounds::PentatonicNote(0)) / 12)));
  return pitches;
}

// Scales samples so that their level reaches loudness, or less when the peak would pass kClipPeakDb.
float LevelGain(float level, float peak, double loudnessDb) {
  // Silence has no level to raise, and dividing by it would give an infinite gain.
  if (level <= 0 || peak <= 0) return 1;
  const float gain = float(synth::DbToGain(loudnessDb)) / level;
  // The smaller gain wins, so a spiky clip ends up quieter than asked. With level 0.1, peak 0.5
  // and -16 dB, loudness asks for 0.158 / 0.1 = 1.58, but the peak allows only 0.708 / 0.5 = 1.42,
  // which is returned.
  return std::min(gain, float(synth::DbToGain(kClipPeakDb)) / peak);
}

// The level is measured last because the fades and the offset removal both change the samples it
// is measured on.
PcmClip FinishEffect(const char* name, Mono samples) {
  synth::FadeEdges(samples, 0.003, 0.008);
  synth::RemoveOffset(samples);
  synth::Scale(samples,
               LevelGain(synth::LoudestRms(samples, kLoudnessWindowSeconds), synth::Peak(samples), kEffectLoudnessDb));
  return PcmClip{name, kAudioSampleRate, 1, synth::ToPcm(samples)};
}

// A loop keeps no fades (its end runs into its start); the offset is taken away as an average so
// that the loop stays seamless.
PcmClip FinishMusic(const char* name, synth::Stereo loop) {
  double sum = 0, squares = 0;
  float peak = 0;
  // Each side loses its own average, but the squares and the peak are gathered over both, so one
  // gain serves the two and the stereo balance stays. With left at ±0.2 and right at ±0.1, the
  // level is sqrt((0.04 + 0.01) / 2) = 0.158, and reaching -18 dB takes a gain of about 0.8.
  for (Mono* side : {&loop.left, &loop.right}) {
    double mean = 0;
    for (float sample : *side) mean += sample;
    // The floor of 1 keeps an empty side from dividing by zero; its average is then 0.
    mean /= double(std::max<std::size_t>(1, side->size()));
    for (float& sample : *side) {
      sample -= float(mean);
      squares += double(sample) * sample;
      peak = std::max(peak, std::abs(sample));
    }
    sum += double(side->size());
  }
  // Here sum is the number of samples of both sides, not a sum of their values.
  const float rms = float(std::sqrt(squares / std::max(1.0, sum)));
  const float gain = LevelGain(rms, peak, kMusicLoudnessDb);
  synth::Scale(loop.left, gain);
  synth::Scale(loop.right, gain);
  return PcmClip{name, kAudioSampleRate, 2, synth::ToPcm(loop)};
}

}  // namespace

SoundContent MakeSoundContent() {
  // Every clip renders on its own: the longest (the music) are started first.
  std::vector<std::future<PcmClip>> music;
  // The tasks may outlive the loop pass that starts them. Holding recipe by reference works
  // because it names an element of a constant array at namespace scope; variant, a loop counter,
  // has to be copied below.
  for (const MusicRecipe& recipe : kMusic)
    music.push_back(StartParallel([&recipe] { return FinishMusic(recipe.name, sounds::RenderLoop(recipe.song())); }));
  std::vector<std::vector<std::future<PcmClip>>> effects;
  for (const EffectRecipe& recipe : kEffects) {
    effects.emplace_back();
    for (int variant = 0; variant < recipe.variants; ++variant)
      effects.back().push_back(
          StartParallel([&recipe, variant] { return FinishEffect(recipe.name, recipe.make(variant)); }));
  }
  SoundContent content;
  // effects[i] holds the clips of kEffects[i], so collecting by index gives the same table
  // whatever order the tasks finish in. get() waits for a clip that is not ready.
  for (std::size_t i = 0; i < std::size(kEffects); ++i) {
    const EffectRecipe& recipe = kEffects[i];
    SoundEntry entry{.name = recipe.name,
                     .volume = recipe.volume,
                     .frequent = recipe.frequent,
                     .pitchVariation = recipe.pitchVariation};
    // Matched by name: renaming the effect in kEffects without changing this would leave its steps
    // empty.
    if (entry.name == "merge") entry.stepPitches = MergeStepPitches();
    for (auto& variant : effects[i]) entry.variants.push_back(variant.get());
    content.entries.push_back(std::move(entry));
  }
  for (std::size_t i = 0; i < std::size(kMusic); ++i) {
    SoundEntry entry{.name = kMusic[i].name, .isMusic = true, .volume = kMusic[i].volume};
    entry.variants.push_back(music[i].get());
    content.entries.push_back(std::move(entry));
  }
  return content;
}

std::shared_ptr<const SoundContent> PrepareSoundContent(const std::string& cacheDir) {
  const auto start = std::chrono::steady_clock::now();
  const auto elapsed = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  SoundOrigin origin;
  const std::string key = content::SoundCacheKey();
  std::optional<content::SoundCache> cache;
  if (!cacheDir.empty()) cache.emplace(cacheDir);
  std::optional<SoundContent> sounds;
  // When Load finds a file it cannot use, the reason lands in cacheNote and the sounds are made
  // below.
  if (cache) sounds = cache->Load(key, origin.cacheNote);
  origin.fromCache = sounds.has_value();
  if (!sounds) {
    sounds = MakeSoundContent();
    // The result is ignored on purpose: a failed store leaves its reason in cacheFailure, and the
    // sounds in memory are still good to return.
    if (cache) cache->Store(key, *sounds, origin.cacheFailure);
  }
  // Taken after the store, so for sounds just made the time also covers the load attempt and
  // writing the file.
  origin.milliseconds = elapsed();
  sounds->origin = origin;
  return std::make_shared<const SoundContent>(std::move(*sounds));
}

void InstallSoundContent(Engine& engine, SoundManager& manager, const SoundContent& prepared) {
  AudioDevice& audio = engine.GetServices().audio;
  std::vector<AudioClips> table;
  std::size_t count = 0;
  for (const SoundEntry& entry : prepared.entries) {
    AudioClips clips{.name = entry.name,
                     .isMusic = entry.isMusic,
                     .Volume = entry.volume,
                     .filterManySounds = entry.frequent,
                     .stepPitches = entry.stepPitches,
                     .pitchVariation = entry.pitchVariation};
    // The table keeps what AddClip returns, in variant order, rather than the samples.
    for (const PcmClip& variant : entry.variants) clips.audioClips.push_back(audio.AddClip(variant));
    count += entry.variants.size();
    table.push_back(std::move(clips));
  }
  manager.SetSounds(std::move(table));
  Log& log = engine.GetLog();
  const SoundOrigin& origin = prepared.origin;
  // A rejected cache file is only information, since the sounds were made anew; a failed store is
  // a warning, since the next start may have to make them again.
  if (!origin.cacheNote.empty()) log.Info("sound cache: " + origin.cacheNote + "; made again");
  if (!origin.cacheFailure.empty()) log.Warning("sound cache: not stored: " + origin.cacheFailure);
  // The count is of clips, so variants are counted singly, and the time is cut to whole
  // milliseconds: 3.9 shows as 3.
  log.Info("sounds: " + std::to_string(count) + " clips of " + std::to_string(prepared.entries.size()) + " names, " +
           (origin.fromCache ? "loaded from cache" : "made") + " in " +
           std::to_string(static_cast<long>(origin.milliseconds)) + " ms");
}

}  // namespace vx
