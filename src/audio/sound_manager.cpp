/*
 * Turns sound names into playback. Play looks a name up in the table and sends it either to
 * PlaySound, which fires a one-shot, or to PlayMusic, which starts a cross-fade routine. The two
 * music channels swap roles in that routine, and currentMusicSource tells the other methods which
 * one carries the music. Each volume change over time runs as a Fade routine, and StopFades ends
 * the running pair before another takes over the channels. Awake has to run first, because it
 * creates the channels.
 */
#include "audio/sound_manager.h"

#include <algorithm>
#include <utility>

#include "platform/culture.h"
#include "platform/engine.h"

namespace vx {

AudioDevice& SoundManager::Audio() { return GetEngine().GetServices().audio; }

void SoundManager::Awake() {
  AudioDevice& audio = Audio();
  effectsSource = audio.CreateChannel();
  for (ChannelId& channel : musicSources) channel = audio.CreateChannel();
  effectsSourceVolume = audio.GetVolume(effectsSource);
}

void SoundManager::SetSounds(std::vector<AudioClips> table) {
  // Replacing the table invalidates any pointer that Find returned earlier.
  allSounds = std::move(table);
  recentlyPlayedAudioClips.clear();
  // Timers start at 0, so the first play of a frequent effect is not suppressed.
  for (const AudioClips& entry : allSounds)
    if (entry.filterManySounds) recentlyPlayedAudioClips.push_back({entry.name, 0});
}

void SoundManager::Update() {
  const float dt = float(GetEngine().GetTime().DeltaTime());
  // A timer may end a little below zero and then rests there: 0.2 with frames of 0.15 s goes to
  // 0.05, then to -0.1, and the effect is free again.
  for (RecentlyPlayedAudioClips& timer : recentlyPlayedAudioClips)
    if (timer.time > 0) timer.time -= dt;
}

const AudioClips* SoundManager::Find(const std::string& name) {
  const auto entry =
      std::find_if(allSounds.begin(), allSounds.end(), [&](const AudioClips& e) { return e.name == name; });
  return entry == allSounds.end() ? nullptr : &*entry;
}

void SoundManager::ReportMissing(const std::string& name, const std::string& why) {
  // insert reports true only for a name not yet in the set. Both reasons share the set, so a name
  // warned about once stays quiet even if the reason changes.
  if (reported_.insert(name).second) GetEngine().GetLog().Warning("SoundManager: " + why);
}

void SoundManager::Play(const std::string& whatToPlay, int step) {
  const AudioClips* entry = Find(whatToPlay);
  if (entry == nullptr || entry->audioClips.empty()) {
    ReportMissing(whatToPlay, entry == nullptr ? "no sound named '" + whatToPlay + "'"
                                               : "the sound '" + whatToPlay + "' has no clip");
    return;
  }
  if (!entry->isMusic) {
    if (entry->filterManySounds) {
      const auto timer = std::find_if(recentlyPlayedAudioClips.begin(), recentlyPlayedAudioClips.end(),
                                      [&](const RecentlyPlayedAudioClips& t) { return t.name == whatToPlay; });
      if (timer != recentlyPlayedAudioClips.end()) {
        // A dropped play leaves the timer alone, so an effect requested in every frame still
        // sounds about every 0.2 s instead of being held off for good.
        if (timer->time > 0) return;
        timer->time = kFrequentGap;
      }
    }
    PlaySound(*entry, step);
    return;
  }
  // PlayMusic records the name at once, so asking again during the delay or the fade does not
  // restart the music.
  if (currentMusic != whatToPlay) PlayMusic(*entry);
}

void SoundManager::PlaySound(const AudioClips& clip, int step) {
  if (clip.audioClips.empty()) return;
  const ClipId variant = clip.audioClips[std::size_t(random_.Range(0, int(clip.audioClips.size())))];
  float pitch = 1;
  if (!clip.stepPitches.empty())
    pitch = clip.stepPitches[std::size_t(std::clamp(step, 0, int(clip.stepPitches.size()) - 1))];
  // The detuning scales the step's pitch: a pitch of 1.5 with a variation of 0.1 ends between 1.35
  // and 1.65.
  if (clip.pitchVariation > 0) pitch *= 1 + random_.Range(-clip.pitchVariation, clip.pitchVariation);
  Audio().PlayOneShot(effectsSource, variant, clip.Volume, pitch);
}

void SoundManager::PlayMusic(const AudioClips& clip) {
  if (clip.audioClips.empty()) return;
  currentMusic = clip.name;
  currentMusicMaxVolume = clip.Volume;
  const ClipId variant = clip.audioClips[std::size_t(random_.Range(0, int(clip.audioClips.size())))];
  float fade = kMusicFade;
  float delay = 0;
  // Index 0 is only a starting point: the routine plays on the other channel, so the first music
  // sounds on channel 1.
  if (currentMusicSource == -1) {
    currentMusicSource = 0;
    fade = kFirstMusicFade;
    delay = kFirstMusicDelay;
  }
  CrossFade(variant, clip.Volume, fade, delay);
}

void SoundManager::CrossFade(ClipId clipToPlay, float maxVolume, float fadingTime, float delay_before_crossFade) {
  GetEngine().Routines().Start(*this, CrossFadeRoutine(clipToPlay, maxVolume, fadingTime, delay_before_crossFade));
}

Routine SoundManager::CrossFadeRoutine(ClipId clip, float maxVolume, float fadingTime, float delay) {
  if (delay > 0) co_await WaitSeconds{delay};
  // Needed when CrossFade is called directly before PlayMusic has ever chosen a channel.
  if (currentMusicSource < 0) currentMusicSource = 0;
  const int next = 1 - currentMusicSource;
  const ChannelId old = musicSources[std::size_t(currentMusicSource)];
  const ChannelId fresh = musicSources[std::size_t(next)];
  AudioDevice& audio = Audio();
  // Silent before it starts, so no sliver of the old volume is heard.
  audio.SetVolume(fresh, 0);
  audio.SetClip(fresh, clip);
  audio.SetLoop(fresh, true);
  audio.Play(fresh);
  // A fade left running would keep writing its own volume to a channel in every frame, against the
  // new fades.
  StopFades();
  // Starting from the present volume avoids a jump when a change comes in mid-fade: music that had
  // risen to 0.3 falls from 0.3.
  _curSourceFadeRoutine = StartFade(old, audio.GetVolume(old), 0, fadingTime);
  _newSourceFadeRoutine = StartFade(fresh, audio.GetVolume(fresh), maxVolume, fadingTime);
  currentMusicSource = next;
}

RoutineHandle SoundManager::StartFade(ChannelId channel, float from, float to, float seconds) {
  return GetEngine().Routines().Start(*this, Fade(channel, from, to, seconds));
}

// The volume follows the elapsed time, not the number of frames: from 0.8 to 0 over 0.5 s, it is
// 0.4 after 0.25 s.
Routine SoundManager::Fade(ChannelId channel, float s, float e, float t) {
  const Time& time = GetEngine().GetTime();
  const double start = time.TimeSinceStart();
  // Read once, when the fade starts. A muted fade-in from 0 therefore has equal ends, and stops
  // its channel on the first step.
  if (musicMuted) e = 0;
  e = std::clamp(e, 0.0f, 1.0f);
  for (;;) {
    const double elapsed = time.TimeSinceStart() - start;
    const double progress = t > 0 ? std::min(1.0, elapsed / t) : 1.0;
    // The last step uses e itself, since the equality test below would fail on a rounded value.
    const float volume = progress >= 1 ? e : std::clamp(s + (e - s) * float(progress), 0.0f, 1.0f);
    Audio().SetVolume(channel, volume);
    if (volume == e) {
      if (e == 0) Audio().Stop(channel);
      co_return;
    }
    co_await NextFrame{};
  }
}

void SoundManager::StopFades() {
  GetEngine().Routines().Stop(_curSourceFadeRoutine);
  GetEngine().Routines().Stop(_newSourceFadeRoutine);
}

void SoundManager::StopMusic() {
  StopFades();
  if (currentMusicSource >= 0) {
    const ChannelId channel = musicSources[std::size_t(currentMusicSource)];
    // currentMusicSource keeps its value, so later music starts without the first music's delay.
    _newSourceFadeRoutine = StartFade(channel, Audio().GetVolume(channel), 0, kMusicFade);
  }
  currentMusic.clear();
}

void SoundManager::Unmute(const std::string& what) {
  GetEngine().GetLog().Info("Unmute - " + what);
  const bool effectsOn = what == "all" || what == "sound";
  musicMuted = !(what == "all" || what == "music");
  Audio().SetMute(effectsSource, !effectsOn);
  // Music the setting silenced has stopped at the end of its fade; with music on again it counts
  // as no music, so that the next request starts it rather than keeping silence going.
  if (!musicMuted && currentMusicSource >= 0 && !Audio().IsPlaying(musicSources[std::size_t(currentMusicSource)]))
    currentMusic.clear();
}

void SoundManager::Pause(bool how) {
  GetEngine().GetLog().Info("SoundManager Pause - " + Culture::FormatBool(how));
  isPaused = how;
  // Otherwise a running fade would raise the volume again in the next frame.
  StopFades();
  AudioDevice& audio = Audio();
  if (how) {
    // The channels are silenced but not stopped.
    for (ChannelId channel : musicSources) audio.SetVolume(channel, 0);
    // Must be read before the next line sets it to 0.
    effectsSourceVolume = audio.GetVolume(effectsSource);
    audio.SetVolume(effectsSource, 0);
    return;
  }
  if (currentMusicSource >= 0) {
    const ChannelId channel = musicSources[std::size_t(currentMusicSource)];
    // With music muted the channel is not restarted, and the fade below heads for 0 whatever
    // volume is passed.
    if (!musicMuted && !audio.IsPlaying(channel)) audio.Play(channel);
    _newSourceFadeRoutine = StartFade(channel, audio.GetVolume(channel), currentMusicMaxVolume, kMusicFade);
  }
  audio.SetVolume(effectsSource, effectsSourceVolume);
}

}  // namespace vx
