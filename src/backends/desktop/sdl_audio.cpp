/*
 * Opens the default output and lets SDL's audio thread pull samples through a static callback. A
 * failed start leaves device_ at 0, so HasDevice answers false and the destructor closes nothing.
 */
#include "backends/desktop/sdl_audio.h"

#include <SDL.h>

#include <cstdio>

namespace vx {

SdlAudio::SdlAudio() : MixerAudioDevice(kSampleRate), subsystem_(SDL_INIT_AUDIO) {
  if (!subsystem_.Ok()) {
    std::fprintf(stderr, "audio: no sound (SDL audio init failed: %s)\n", subsystem_.Error().c_str());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = AudioMixer::kOutputChannels;
  want.samples = 1024;  // about 21 ms: short enough for taps, long enough for a software mixer
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  // No changes allowed: SDL converts to whatever the hardware wants.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0) {
    std::fprintf(stderr, "audio: no sound (no output device opened: %s)\n", SDL_GetError());
    return;
  }
  // SDL opens devices paused; device_ is already set when the callback first runs.
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  // The callback uses this object, so the device closes before members and base are destroyed.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SdlAudio::LockOutput() const { SDL_LockAudioDevice(device_); }

void SdlAudio::UnlockOutput() const { SDL_UnlockAudioDevice(device_); }

void SdlAudio::Callback(void* self, std::uint8_t* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  // In 16-bit stereo, 4096 bytes / (2 * 2) gives 1024 frames.
  const int frames = bytes / int(sizeof(std::int16_t) * AudioMixer::kOutputChannels);
  audio->Mix(reinterpret_cast<std::int16_t*>(stream), frames);
}

}  // namespace vx
