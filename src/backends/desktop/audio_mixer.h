// The sound state and sample mixing behind SdlAudio: clips at the mixer's rate, channels with a
// clip, volume, loop and mute flags, and each channel's one-shots. Time passes only through Mix
// (producing samples) or Advance (silently), so it is deterministic and needs no device.
// Relies on nothing but the standard library; not thread-safe: the caller serialises access.
// Must never allocate per sample or block inside Mix beyond growing its scratch buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace vx {

// A clip converted to the mixer's sample rate, ready to mix.
struct MixClip {
  int channels = 1;  // 1 or 2
  std::vector<std::int16_t> samples;
  std::int64_t Frames() const { return std::int64_t(samples.size()) / channels; }
};

// Converts clip to sampleRate (linear interpolation). A clip with an unusable layout becomes a
// silent, empty clip and a message on stderr, so ids stay stable.
MixClip PrepareClip(PcmClip clip, int sampleRate);

class AudioMixer {
 public:
  static constexpr int kOutputChannels = 2;  // Mix writes interleaved stereo

  explicit AudioMixer(int sampleRate) : sampleRate_(sampleRate) {}
  int SampleRate() const { return sampleRate_; }

  ClipId AddClip(MixClip clip);
  ChannelId CreateChannel();
  // Sets the channel's clip and stops what the channel's own clip was playing.
  void SetClip(ChannelId ch, ClipId clip);
  void Play(ChannelId ch);
  void PlayOneShot(ChannelId ch, ClipId clip, float volume);
  void Stop(ChannelId ch);
  void SetVolume(ChannelId ch, float volume);
  void SetLoop(ChannelId ch, bool loop);
  void SetMute(ChannelId ch, bool mute);
  bool IsPlaying(ChannelId ch) const;

  // Writes frames stereo frames to out (interleaved signed 16-bit) and moves every voice on.
  void Mix(std::int16_t* out, int frames);
  // Moves every voice on by frames without producing samples.
  void Advance(std::int64_t frames);

 private:
  struct Voice {
    ClipId clip = -1;
    std::int64_t position = 0;  // in frames
    float volume = 1;
  };
  struct Channel {
    ClipId clip = -1;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    bool playing = false;
    std::int64_t position = 0;
    std::vector<Voice> oneShots;
  };

  Channel* Find(ChannelId ch, const char* action);
  const Channel* Find(ChannelId ch, const char* action) const;
  bool ValidClip(ClipId clip) const { return clip >= 0 && clip < ClipId(clips_.size()); }
  // Adds frames of the clip from position on to scratch_ at gain; returns false once the clip ran out.
  bool MixVoice(ClipId clip, std::int64_t& position, bool loop, float gain, int frames);
  bool AdvanceVoice(ClipId clip, std::int64_t& position, bool loop, std::int64_t frames) const;

  int sampleRate_;
  std::vector<MixClip> clips_;
  std::vector<Channel> channels_;
  std::vector<float> scratch_;  // one mix period, stereo
};

}  // namespace vx
