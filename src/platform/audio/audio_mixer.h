// AudioMixer: the sound state behind every audio backend and the sample mixing: clips, channels
// with a clip, volume, loop and mute flags, and the voices that play (a channel's own clip and its
// one-shots). Mixing is in float with per-voice gains that glide to their targets (so volume
// changes, mutes and stops never click) and a peak limiter on the master bus that keeps the output
// below -1 dBFS however many voices sound together. Time passes only through Mix (producing
// samples) or Advance (voices and gains move on, nothing is mixed), so it is deterministic and
// needs no device.
// Relies on nothing but the standard library; not thread-safe: the caller serialises access.
// Mix never allocates once its voice table and scratch buffer have their size.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace vx {

class AudioMixer {
 public:
  static constexpr int kOutputChannels = 2;  // Mix writes interleaved stereo
  // Voices that can sound at once; a one-shot beyond that is dropped.
  static constexpr int kMaxVoices = 64;
  // One-shots of one clip that sound together; a further one fades the oldest out.
  static constexpr int kVoicesPerClip = 4;
  // The time a gain takes to glide over its whole range (0 to 1).
  static constexpr double kGainGlideSeconds = 0.005;
  // The limiter's ceiling (about -1.5 dBFS) and the time its gain takes to recover.
  static constexpr float kLimiterCeiling = 0.84f;
  static constexpr double kLimiterReleaseSeconds = 0.15;

  struct ChannelState {
    ClipId clip = -1;
    float volume = 1;
    bool loop = false;
    bool mute = false;
  };
  // A voice the mixer started: its clip's name, the output frame it started at and the highest
  // gain it has been mixed at so far (channel volume × its own volume; 0 on a muted channel).
  struct PlayedVoice {
    std::string name;
    std::int64_t startFrame = 0;
    float volume = 0;
    ChannelId channel = -1;
  };

  explicit AudioMixer(int sampleRate);
  int SampleRate() const { return sampleRate_; }

  // A clip with an unusable layout is kept empty (silent) with a message on stderr, so ids stay
  // stable; a clip of another rate plays at its own speed through resampling.
  ClipId AddClip(PcmClip clip);
  ChannelId CreateChannel();
  void SetClip(ChannelId ch, ClipId clip);
  void Play(ChannelId ch);
  void PlayOneShot(ChannelId ch, ClipId clip, float volume, float pitch);
  void Stop(ChannelId ch);
  void SetVolume(ChannelId ch, float volume);
  float GetVolume(ChannelId ch) const;
  void SetLoop(ChannelId ch, bool loop);
  void SetMute(ChannelId ch, bool mute);
  bool IsPlaying(ChannelId ch) const;

  // Null for an unknown id.
  const ChannelState* Channel(ChannelId ch) const;
  const PcmClip* Clip(ClipId clip) const;
  // The name of the channel's own clip while it plays; "" otherwise.
  std::string PlayingClip(ChannelId ch) const;
  int VoiceCount() const { return int(voices_.size()); }

  // Writes frames stereo frames to out (interleaved signed 16-bit) and moves every voice on.
  void Mix(std::int16_t* out, int frames);
  // Moves every voice on by frames, exactly as mixing would, without producing samples.
  void Advance(std::int64_t frames);
  // Output frames mixed or advanced since creation.
  std::int64_t Frames() const { return frames_; }

  // Keeps the voices started from now on for TakePlayed (off by default: a sound card has no
  // reader for it), at most the last kMaxPlayedLog of them when nobody takes them.
  void KeepPlayedLog(bool keep) { keepPlayed_ = keep; }
  static constexpr std::size_t kMaxPlayedLog = 4096;
  // The voices started since the last call (of the last kMaxPlayedLog), in order; their volumes go
  // on rising while they play.
  std::vector<PlayedVoice> TakePlayed();

 private:
  struct Voice {
    ClipId clip = -1;
    ChannelId channel = -1;
    bool own = false;          // the channel's own clip rather than a one-shot
    bool releasing = false;    // fading out to be removed
    double position = 0;       // in clip frames
    double step = 1;           // clip frames per output frame
    float volume = 1;          // the one-shot's own volume
    float gain = 0;            // as mixed now; glides to its target
    std::int64_t played = -1;  // its entry in the played log, counted from the log's first entry ever
  };
  ChannelState* Find(ChannelId ch, const char* action);
  const ChannelState* Find(ChannelId ch, const char* action) const;
  bool ValidClip(ClipId clip) const { return clip >= 0 && clip < ClipId(clips_.size()); }
  void StartVoice(Voice voice);
  void ReleaseOwnVoice(ChannelId ch);
  float TargetGain(const Voice& voice) const;
  // Adds the voice's next frames to scratch_ (or only moves it on when silent); false once it ended.
  bool MixVoice(Voice& voice, int frames, bool produce);
  void MixBlock(std::int16_t* out, int frames);
  void Limit(std::int16_t* out, int frames);

  int sampleRate_;
  float glidePerFrame_;
  float limiterRelease_;
  float limiterGain_ = 1;
  std::vector<PcmClip> clips_;
  std::vector<ChannelState> channels_;
  std::vector<Voice> voices_;
  std::vector<float> scratch_;  // one block, stereo
  std::int64_t frames_ = 0;
  bool keepPlayed_ = false;
  std::deque<PlayedVoice> played_;
  std::int64_t playedTaken_ = 0;  // entries before played_[0]: handed out by TakePlayed or dropped
};

}  // namespace vx
