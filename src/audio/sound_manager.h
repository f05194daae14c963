// SoundManager: all of the game's sound, on the root object beside GameManager, which forwards
// PlaySound and StopMusic here. It owns the sound table (one entry per name the game plays, an
// effect or music) and two channels on the engine's AudioDevice: effects play there as one-shots,
// music loops on the music channel. Until the synthesised sounds arrive, each entry's clip is an
// empty PcmClip carrying the sound's name, so every request reaches the device and plays silence.
// It relies on the AudioDevice and the log only; it never touches game state.
#pragma once

#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/scene/behaviour.h"

namespace vx {

class SoundManager : public BehaviourOf<SoundManager> {
 public:
  struct Entry {
    std::string name;
    bool isMusic = false;
    ClipId clip = -1;
  };

  // The table, in lookup order; the first entry with a name wins.
  std::vector<Entry> allSounds;
  ChannelId effectsSource = -1;
  ChannelId musicSource = -1;
  // The music entry now playing; "" when none.
  std::string currentMusic;
  // Music is switched off by the sound setting.
  bool musicMuted = false;

  // Registers the clips and creates the channels.
  void Awake() override;

  // An effect plays once on the effects channel; music starts looping unless it already plays.
  // An unknown name logs a warning and plays nothing.
  void Play(const std::string& whatToPlay);
  // Stops the music channel; the next music request starts its music again.
  void StopMusic();
  // Applies a sound setting word: "all" (effects and music), "sound" (effects only), "music"
  // (music only), anything else neither. Music already playing keeps going until it next starts.
  void Unmute(const std::string& what);
};

}  // namespace vx
