// vx::AudioDevice on SDL audio: one output device (48 kHz, stereo, signed 16-bit) fed by a
// callback that runs AudioMixer on SDL's audio thread. When no device opens, the same state runs on the wall clock,
// silent, so channels still finish on time. Holds the SDL audio subsystem for its lifetime.
// Must never touch the mixer from the main thread without holding the device's lock.
#pragma once

#include <chrono>
#include <cstdint>

#include "backends/desktop/sdl_subsystem.h"
#include "platform/audio.h"
#include "platform/audio/audio_mixer.h"

namespace vx {

class SdlAudio final : public AudioDevice {
 public:
  static constexpr int kSampleRate = kAudioSampleRate;

  // Opens the default output device; without one, logs one line and runs silent.
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // True when a real (or SDL dummy) output device is open.
  bool HasDevice() const { return device_ != 0; }

  ClipId AddClip(PcmClip clip) override;
  ChannelId CreateChannel() override;
  void SetClip(ChannelId ch, ClipId clip) override;
  void Play(ChannelId ch) override;
  void PlayOneShot(ChannelId ch, ClipId clip, float volume, float pitch) override;
  void Stop(ChannelId ch) override;
  void SetVolume(ChannelId ch, float volume) override;
  float GetVolume(ChannelId ch) const override;
  void SetLoop(ChannelId ch, bool loop) override;
  void SetMute(ChannelId ch, bool mute) override;
  bool IsPlaying(ChannelId ch) const override;

 private:
  // Holds the device lock, or without a device brings the silent mixer up to the wall clock.
  class Access;

  static void Callback(void* self, std::uint8_t* stream, int bytes);

  SdlSubsystem subsystem_;
  std::uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 = none
  mutable AudioMixer mixer_{kSampleRate};
  std::chrono::steady_clock::time_point silentStart_ = std::chrono::steady_clock::now();
  mutable std::int64_t silentFrames_ = 0;  // frames the silent mixer has advanced since silentStart_
};

}  // namespace vx
