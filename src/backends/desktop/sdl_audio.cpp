#include "backends/desktop/sdl_audio.h"

#include <SDL.h>

#include <cstdio>
#include <utility>

namespace vx {

class SdlAudio::Access {
 public:
  explicit Access(const SdlAudio& audio) : audio_(audio) {
    if (audio_.HasDevice()) {
      SDL_LockAudioDevice(audio_.device_);
      return;
    }
    const auto elapsed = std::chrono::steady_clock::now() - audio_.silentStart_;
    const auto target = std::int64_t(std::chrono::duration<double>(elapsed).count() * kSampleRate);
    audio_.mixer_.Advance(target - audio_.silentFrames_);
    audio_.silentFrames_ = target;
  }
  ~Access() {
    if (audio_.HasDevice()) SDL_UnlockAudioDevice(audio_.device_);
  }
  Access(const Access&) = delete;
  Access& operator=(const Access&) = delete;

  AudioMixer& Mixer() const { return audio_.mixer_; }

 private:
  const SdlAudio& audio_;
};

SdlAudio::SdlAudio() : subsystem_(SDL_INIT_AUDIO) {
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
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SdlAudio::Callback(void* self, std::uint8_t* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  const int frames = bytes / int(sizeof(std::int16_t) * AudioMixer::kOutputChannels);
  audio->mixer_.Mix(reinterpret_cast<std::int16_t*>(stream), frames);
}

ClipId SdlAudio::AddClip(PcmClip clip) { return Access(*this).Mixer().AddClip(std::move(clip)); }

ChannelId SdlAudio::CreateChannel() { return Access(*this).Mixer().CreateChannel(); }

void SdlAudio::SetClip(ChannelId ch, ClipId clip) { Access(*this).Mixer().SetClip(ch, clip); }

void SdlAudio::Play(ChannelId ch) { Access(*this).Mixer().Play(ch); }

void SdlAudio::PlayOneShot(ChannelId ch, ClipId clip, float volume, float pitch) {
  Access(*this).Mixer().PlayOneShot(ch, clip, volume, pitch);
}

void SdlAudio::Stop(ChannelId ch) { Access(*this).Mixer().Stop(ch); }

void SdlAudio::SetVolume(ChannelId ch, float volume) { Access(*this).Mixer().SetVolume(ch, volume); }

float SdlAudio::GetVolume(ChannelId ch) const { return Access(*this).Mixer().GetVolume(ch); }

void SdlAudio::SetLoop(ChannelId ch, bool loop) { Access(*this).Mixer().SetLoop(ch, loop); }

void SdlAudio::SetMute(ChannelId ch, bool mute) { Access(*this).Mixer().SetMute(ch, mute); }

bool SdlAudio::IsPlaying(ChannelId ch) const { return Access(*this).Mixer().IsPlaying(ch); }

}  // namespace vx
