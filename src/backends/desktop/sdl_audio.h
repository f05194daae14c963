// vx::AudioDevice on SDL audio: one output device (48 kHz, stereo, signed 16-bit) fed by a
// callback that runs the mixer on SDL's audio thread. When no device opens, the mixer runs on the
// wall clock, silent, so channels still finish on time (MixerAudioDevice). Holds the SDL audio
// subsystem for its lifetime. Must never touch the mixer from the main thread without holding the
// device's lock.
#pragma once

#include <cstdint>

#include "backends/desktop/sdl_subsystem.h"
#include "backends/shared/mixer_audio_device.h"

namespace vx {

class SdlAudio final : public MixerAudioDevice {
 public:
  static constexpr int kSampleRate = kAudioSampleRate;

  // Opens the default output device; without one, logs one line and runs silent.
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // True when a real (or SDL dummy) output device is open.
  bool HasDevice() const { return device_ != 0; }

 private:
  bool OutputLive() const override { return HasDevice(); }
  void LockOutput() const override;
  void UnlockOutput() const override;

  static void Callback(void* self, std::uint8_t* stream, int bytes);

  SdlSubsystem subsystem_;
  std::uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 = none
};

}  // namespace vx
