// SoundManager: all of the game's sound, on the root object beside GameManager, which forwards
// PlaySound and StopMusic here. It owns the sound table (set by the content at start: one entry
// per name, an effect or music, with its clip variants) and three channels on the engine's
// AudioDevice: effects play as overlapping one-shots on one, music loops on the two others, which
// take turns so that a change of music cross-fades. Frequent effects are dropped when the same
// name played less than 0.2 s earlier. The sound setting word (Unmute) mutes effects and keeps
// music silent. Fades and the first music's delay are timed routines in game time.
// It relies on the AudioDevice, the clock, the routines and the log only; never touches game state.
#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/random.h"
#include "platform/routine/routine.h"
#include "platform/scene/behaviour.h"

namespace vx {

// One entry of the sound table.
struct AudioClips {
  std::vector<ClipId> audioClips{};  // variants; one is chosen at random on each play
  std::string name;
  bool isMusic = false;
  float Volume = 1;               // 0..1
  bool filterManySounds = false;  // frequent: repeats within 0.2 s are dropped
  // Playback rates by step, for an effect that rises with a level (the merge chime): a play at
  // step n uses the nth rate (the last beyond them); empty: the clip's own pitch.
  std::vector<float> stepPitches{};
  // Each play of the effect is detuned by a random fraction up to this, so repeats differ.
  float pitchVariation = 0;
};

// The suppression timer of one frequent effect.
struct RecentlyPlayedAudioClips {
  std::string name;
  float time = 0;  // seconds still suppressed; 0 or less: free
};

class SoundManager : public BehaviourOf<SoundManager> {
 public:
  // How long a frequent effect stays suppressed after it played.
  static constexpr float kFrequentGap = 0.2f;
  // The fade of a music change and of StopMusic; the first music's fade-in and delay.
  static constexpr float kMusicFade = 0.5f;
  static constexpr float kFirstMusicFade = 0.1f;
  static constexpr float kFirstMusicDelay = 0.5f;

  // The table, in lookup order; the first entry with a name wins.
  std::vector<AudioClips> allSounds;
  ChannelId effectsSource = -1;
  std::array<ChannelId, 2> musicSources{-1, -1};
  // The music channel (0 or 1) now carrying the music; -1 before the first music.
  int currentMusicSource = -1;
  // The effects volume to restore after a pause.
  float effectsSourceVolume = 1;
  RoutineHandle _curSourceFadeRoutine, _newSourceFadeRoutine;
  // The music entry now playing; "" when none.
  std::string currentMusic;
  float currentMusicMaxVolume = 0;
  std::vector<RecentlyPlayedAudioClips> recentlyPlayedAudioClips;
  bool isPaused = false;
  // Music is switched off by the sound setting.
  bool musicMuted = false;

  // Creates the channels and remembers the effects volume.
  void Awake() override;
  // Counts the frequent effects' timers down.
  void Update() override;

  // Installs the sound table and builds one timer per frequent effect, in table order.
  void SetSounds(std::vector<AudioClips> table);
  // An effect plays once on the effects channel (a frequent one not again within 0.2 s); music
  // cross-fades in unless it already plays. step raises an effect with step pitches (the merge
  // chime by the mutant's level). A name without an entry or without a clip plays nothing and
  // logs one warning per name.
  void Play(const std::string& whatToPlay, int step = 0);
  // Fades the music out over 0.5 s; the next music request starts its music again.
  void StopMusic();
  // Applies a sound setting word: "all" (effects and music), "sound" (effects only), "music"
  // (music only), anything else neither. Music already playing keeps going until its next fade;
  // music that a muted fade stopped is forgotten once music is on, so the next request starts it.
  void Unmute(const std::string& what);
  // Plays a random variant of an effect once at the entry's volume.
  void PlaySound(const AudioClips& clip, int step = 0);
  // Cross-fades to a random variant of a music entry (the first music of the run after a delay).
  void PlayMusic(const AudioClips& clip);
  // Starts the cross-fade to clipToPlay on the music channel not carrying the music.
  void CrossFade(ClipId clipToPlay, float maxVolume, float fadingTime, float delay_before_crossFade);
  // Pauses (silences) or resumes all sound.
  void Pause(bool how);

 private:
  Routine CrossFadeRoutine(ClipId clip, float maxVolume, float fadingTime, float delay);
  // Fades the channel from volume s to e over t seconds; at 0 the channel stops.
  Routine Fade(ChannelId channel, float s, float e, float t);
  RoutineHandle StartFade(ChannelId channel, float from, float to, float seconds);
  void StopFades();
  const AudioClips* Find(const std::string& name);
  // Logs once per name that name cannot be played.
  void ReportMissing(const std::string& name, const std::string& why);
  AudioDevice& Audio();

  // The sound's own randomness, so variants and detuning never shift the game's random draws.
  SeededRandom random_{0x50F7};
  std::set<std::string> reported_;
};

}  // namespace vx
