#include "audio/sound_manager.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/engine.h"

namespace vx {

namespace {

// Every name the game plays: the effects, then the music.
constexpr std::string_view kEffects[] = {
    "click", "coin", "coins", "drop", "takeDrop", "spawn", "merge", "roar", "laugh", "hit", "crit",
    "stun", "buy1", "buy2", "boost", "clock", "tutor", "intro1", "enemyDead", "bossDead", "win",
    "winBoss", "lose", "openChest", "openChestFinal"};
constexpr std::string_view kMusic[] = {"music", "bossfight"};

}  // namespace

void SoundManager::Awake() {
  AudioDevice& audio = GetEngine().GetServices().audio;
  allSounds.clear();
  auto add = [&](std::string_view name, bool isMusic) {
    PcmClip clip;
    clip.name = std::string(name);
    allSounds.push_back(Entry{clip.name, isMusic, audio.AddClip(std::move(clip))});
  };
  for (std::string_view name : kEffects) add(name, false);
  for (std::string_view name : kMusic) add(name, true);
  effectsSource = audio.CreateChannel();
  musicSource = audio.CreateChannel();
  audio.SetLoop(musicSource, true);
}

void SoundManager::Play(const std::string& whatToPlay) {
  const auto entry = std::find_if(allSounds.begin(), allSounds.end(),
                                  [&](const Entry& e) { return e.name == whatToPlay; });
  if (entry == allSounds.end()) {
    GetEngine().GetLog().Warning("SoundManager: no sound named '" + whatToPlay + "'");
    return;
  }
  AudioDevice& audio = GetEngine().GetServices().audio;
  if (!entry->isMusic) {
    audio.PlayOneShot(effectsSource, entry->clip, 1.0f);
    return;
  }
  if (currentMusic == entry->name) return;
  currentMusic = entry->name;
  audio.SetMute(musicSource, musicMuted);
  audio.SetClip(musicSource, entry->clip);
  audio.Play(musicSource);
}

void SoundManager::Unmute(const std::string& what) {
  GetEngine().GetLog().Info("Unmute - " + what);
  const bool effectsOn = what == "all" || what == "sound";
  musicMuted = !(what == "all" || what == "music");
  GetEngine().GetServices().audio.SetMute(effectsSource, !effectsOn);
}

void SoundManager::StopMusic() {
  GetEngine().GetServices().audio.Stop(musicSource);
  currentMusic.clear();
}

}  // namespace vx
