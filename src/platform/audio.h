// The audio device as the game's sound manager sees it: sound sources ("channels") that hold a
// clip and play it, once or looping, at a volume, plus fire-and-forget one-shots on a channel.
// Clips are 16-bit PCM handed over once at start-up. A backend without a sound device still keeps
// the state (clip, volume, loop, mute) and lets clips run out on time, silently.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

// The rate the game's sounds are made at and the backends mix at.
inline constexpr int kAudioSampleRate = 48000;

struct PcmClip {
  std::string name;
  int sampleRate = kAudioSampleRate;
  int channels = 1;                   // 1 mono or 2 interleaved stereo
  std::vector<std::int16_t> samples;  // frames × channels
  double Seconds() const {
    return sampleRate > 0 && channels > 0 ? double(samples.size()) / channels / sampleRate : 0.0;
  }
};

using ClipId = int;     // -1: no clip
using ChannelId = int;  // -1: no channel

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual ClipId AddClip(PcmClip clip) = 0;
  virtual ChannelId CreateChannel() = 0;
  // Sets the channel's clip; what the channel's own clip was playing stops.
  virtual void SetClip(ChannelId ch, ClipId clip) = 0;
  // Starts the channel's clip from its beginning (looping when the channel's loop flag is set).
  virtual void Play(ChannelId ch) = 0;
  // Plays clip once on the channel at volume × the channel's volume, beside whatever it plays;
  // pitch is the playback rate (2: an octave up and half as long).
  virtual void PlayOneShot(ChannelId ch, ClipId clip, float volume, float pitch) = 0;
  // Stops the channel's clip and its one-shots.
  virtual void Stop(ChannelId ch) = 0;
  virtual void SetVolume(ChannelId ch, float volume) = 0;  // 0..1
  virtual float GetVolume(ChannelId ch) const = 0;
  virtual void SetLoop(ChannelId ch, bool loop) = 0;
  virtual void SetMute(ChannelId ch, bool mute) = 0;  // a muted channel plays on silently
  // True while the channel's own clip (not a one-shot) is playing.
  virtual bool IsPlaying(ChannelId ch) const = 0;
};

}  // namespace vx
