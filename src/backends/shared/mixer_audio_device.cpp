/*
 * Every method here builds a temporary Access, reaches the mixer through it and drops it at the
 * end of the statement. With a live output that temporary holds the output's lock during the mixer
 * call; otherwise its constructor first moves the mixer up to the present. A returned value is
 * therefore read before the lock goes.
 */
#include "backends/shared/mixer_audio_device.h"

#include <utility>

namespace vx {

class MixerAudioDevice::Access {
 public:
  explicit Access(const MixerAudioDevice& device) : device_(device), live_(device.OutputLive()) {
    if (live_) {
      device_.silentSince_.reset();
      device_.LockOutput();
      return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!device_.silentSince_) {
      device_.silentSince_ = now;
      device_.silentFrames_ = 0;
    }
    const double seconds = std::chrono::duration<double>(now - *device_.silentSince_).count();
    const auto target = std::int64_t(seconds * device_.mixer_.SampleRate());
    // Frames are counted from the start of the silence, not from call to call, so fractions are
    // not lost: at 48000 Hz, calls 0.01 ms apart are 0.48 frames each, yet after 1 ms the mixer
    // has moved about 48.
    device_.mixer_.Advance(target - device_.silentFrames_);
    device_.silentFrames_ = target;
  }
  ~Access() {
    if (live_) device_.UnlockOutput();
  }
  Access(const Access&) = delete;
  Access& operator=(const Access&) = delete;

  AudioMixer& Mixer() const { return device_.mixer_; }

 private:
  const MixerAudioDevice& device_;
  // Read once, so the destructor unlocks exactly when the constructor locked, even if OutputLive
  // changes in between.
  const bool live_;
};

ClipId MixerAudioDevice::AddClip(PcmClip clip) { return Access(*this).Mixer().AddClip(std::move(clip)); }

ChannelId MixerAudioDevice::CreateChannel() { return Access(*this).Mixer().CreateChannel(); }

void MixerAudioDevice::SetClip(ChannelId ch, ClipId clip) { Access(*this).Mixer().SetClip(ch, clip); }

void MixerAudioDevice::Play(ChannelId ch) { Access(*this).Mixer().Play(ch); }

void MixerAudioDevice::PlayOneShot(ChannelId ch, ClipId clip, float volume, float pitch) {
  Access(*this).Mixer().PlayOneShot(ch, clip, volume, pitch);
}

void MixerAudioDevice::Stop(ChannelId ch) { Access(*this).Mixer().Stop(ch); }

void MixerAudioDevice::SetVolume(ChannelId ch, float volume) { Access(*this).Mixer().SetVolume(ch, volume); }

float MixerAudioDevice::GetVolume(ChannelId ch) const { return Access(*this).Mixer().GetVolume(ch); }

void MixerAudioDevice::SetLoop(ChannelId ch, bool loop) { Access(*this).Mixer().SetLoop(ch, loop); }

void MixerAudioDevice::SetMute(ChannelId ch, bool mute) { Access(*this).Mixer().SetMute(ch, mute); }

bool MixerAudioDevice::IsPlaying(ChannelId ch) const { return Access(*this).Mixer().IsPlaying(ch); }

}  // namespace vx
