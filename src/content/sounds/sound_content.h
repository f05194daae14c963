// The sound table of the game, made by code: every name the game plays, effect or music, with its
// synthesised clip variants and how it is mixed (volume, frequent, detuning, the merge chime's
// steps). Preparing renders every clip (in parallel) and brings each to the common level: effects
// to one short-term loudness, music a few decibels under them, every clip's peak at most -3 dBFS,
// no offset, and effects start and end on short fades; the result is kept in the content's cache
// folder (SoundCache) and read from there while the code is the same. Installing hands the clips
// to the engine's audio device and the table to the SoundManager, with a log line saying how the
// sounds were got. Plain shared data, immutable once prepared.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace vx {

class Engine;
class SoundManager;

struct SoundEntry {
  std::string name;
  bool isMusic = false;
  float volume = 1;
  bool frequent = false;
  float pitchVariation = 0;
  std::vector<float> stepPitches{};
  std::vector<PcmClip> variants{};
};

// How the sounds were got, for the log line of installing.
struct SoundOrigin {
  bool fromCache = false;
  double milliseconds = 0;   // making them, or reading the cache file
  std::string cacheNote;     // why a cache file there was not used; empty when none was there
  std::string cacheFailure;  // why the sounds made could not be stored; empty when they were (or no cache)
};

struct SoundContent {
  std::vector<SoundEntry> entries{};
  SoundOrigin origin{};
};

// The levels clips are brought to: the loudest 100 ms of an effect, the whole of a music loop
// (root mean square, dBFS), and the highest peak of any clip.
inline constexpr double kEffectLoudnessDb = -16;
inline constexpr double kMusicLoudnessDb = -18;
inline constexpr double kClipPeakDb = -3;
// The short-term window the effects' loudness is measured over.
inline constexpr double kLoudnessWindowSeconds = 0.1;

// Every clip made anew.
SoundContent MakeSoundContent();
// From the cache in cacheDir when it holds this code's sounds, otherwise made and stored there
// (empty: always made, never stored). A cache problem never fails it.
std::shared_ptr<const SoundContent> PrepareSoundContent(const std::string& cacheDir);
// Adds every clip to the engine's audio device and sets the manager's table.
void InstallSoundContent(Engine& engine, SoundManager& manager, const SoundContent& prepared);

}  // namespace vx
