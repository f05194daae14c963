// vx::AudioDevice on the platform's AudioMixer for backends whose sound output pulls mixed samples
// (SDL's callback, Web Audio's processor). While no output pulls (no device, or the browser keeps
// audio suspended), the mixer follows the wall clock silently, so clips end on time and no sound
// queued meanwhile bursts out when the output starts. A backend says whether its output is live
// and, when its output runs on another thread, how to lock it out.
// Must never let the output mix while the game's thread changes the mixer without the lock.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/audio.h"
#include "platform/audio/audio_mixer.h"

namespace vx {

class MixerAudioDevice : public AudioDevice {
 public:
  explicit MixerAudioDevice(int sampleRate) : mixer_(sampleRate) {}

  ClipId AddClip(PcmClip clip) final;
  ChannelId CreateChannel() final;
  void SetClip(ChannelId ch, ClipId clip) final;
  void Play(ChannelId ch) final;
  void PlayOneShot(ChannelId ch, ClipId clip, float volume, float pitch) final;
  void Stop(ChannelId ch) final;
  void SetVolume(ChannelId ch, float volume) final;
  float GetVolume(ChannelId ch) const final;
  void SetLoop(ChannelId ch, bool loop) final;
  void SetMute(ChannelId ch, bool mute) final;
  bool IsPlaying(ChannelId ch) const final;

 protected:
  // True while the output pulls samples through Mix; false: the silent wall clock moves the mixer.
  virtual bool OutputLive() const = 0;
  // Around every change from the game's thread while the output is live.
  virtual void LockOutput() const {}
  virtual void UnlockOutput() const {}
  // For the output: the next frames of stereo, interleaved signed 16-bit (under the output's lock).
  void Mix(std::int16_t* out, int frames) { mixer_.Mix(out, frames); }

 private:
  // Holds the output's lock, or without a live output brings the mixer up to the wall clock.
  class Access;

  mutable AudioMixer mixer_;
  // Since when the mixer has followed the wall clock, and how far; unset while the output is live.
  mutable std::optional<std::chrono::steady_clock::time_point> silentSince_;
  mutable std::int64_t silentFrames_ = 0;
};

}  // namespace vx
