#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace vx {
namespace {

constexpr int kBlockFrames = 1024;
constexpr float kSampleScale = 1.0f / 32768.0f;

// Volumes outside 0..1 (tween overshoot) are clamped; NaN counts as silence.
float SafeVolume(float volume) { return volume >= 0 ? std::min(volume, 1.0f) : 0.0f; }

// Playback rates outside a quarter to four times are clamped; NaN or zero plays at the clip's speed.
float SafePitch(float pitch) { return pitch > 0 ? std::clamp(pitch, 0.25f, 4.0f) : 1.0f; }

float Glide(float gain, float target, float step) {
  return gain < target ? std::min(target, gain + step) : std::max(target, gain - step);
}

// A limited sample clamped to [-1, 1] and rounded as std::lround does (halves away from zero); NaN
// gives 0, as lround's result cast to a sample did. Without branches and the library call, so that
// the loop over a block vectorises (the call per sample cost a tenth of a headless frame).
std::int16_t ToSample(float limited) {
  const float x = std::min(std::max(limited == limited ? limited : 0.0f, -1.0f), 1.0f) * 32767.0f;
  const int whole = int(x);                 // toward zero
  const float fraction = x - float(whole);  // exact: both lie within 2^24
  return std::int16_t(whole + int(fraction >= 0.5f) - int(fraction <= -0.5f));
}

}  // namespace

AudioMixer::AudioMixer(int sampleRate)
    : sampleRate_(sampleRate > 0 ? sampleRate : kAudioSampleRate),
      glidePerFrame_(float(1.0 / (kGainGlideSeconds * sampleRate_))),
      limiterRelease_(float(1.0 - std::exp(-1.0 / (kLimiterReleaseSeconds * sampleRate_)))) {
  voices_.reserve(kMaxVoices);
  scratch_.resize(std::size_t(kBlockFrames) * kOutputChannels);
}

ClipId AudioMixer::AddClip(PcmClip clip) {
  if (clip.channels != 1 && clip.channels != 2) {
    std::fprintf(stderr, "audio: clip '%s' has %d channels (1 or 2 expected); it will be silent\n", clip.name.c_str(),
                 clip.channels);
    clip.channels = 1;
    clip.samples.clear();
  }
  if (clip.samples.size() % std::size_t(clip.channels) != 0) {
    std::fprintf(stderr, "audio: clip '%s' ends in a partial frame; the partial frame is dropped\n", clip.name.c_str());
    clip.samples.resize(clip.samples.size() - clip.samples.size() % std::size_t(clip.channels));
  }
  if (clip.sampleRate <= 0) {
    std::fprintf(stderr, "audio: clip '%s' has sample rate %d; playing it at %d Hz\n", clip.name.c_str(),
                 clip.sampleRate, sampleRate_);
    clip.sampleRate = sampleRate_;
  }
  clips_.push_back(std::move(clip));
  return ClipId(clips_.size()) - 1;
}

ChannelId AudioMixer::CreateChannel() {
  channels_.emplace_back();
  return ChannelId(channels_.size()) - 1;
}

AudioMixer::ChannelState* AudioMixer::Find(ChannelId ch, const char* action) {
  return const_cast<ChannelState*>(std::as_const(*this).Find(ch, action));
}

const AudioMixer::ChannelState* AudioMixer::Find(ChannelId ch, const char* action) const {
  if (ch >= 0 && ch < ChannelId(channels_.size())) return &channels_[std::size_t(ch)];
  std::fprintf(stderr, "audio: %s on unknown channel %d ignored\n", action, ch);
  return nullptr;
}

const AudioMixer::ChannelState* AudioMixer::Channel(ChannelId ch) const {
  return ch >= 0 && ch < ChannelId(channels_.size()) ? &channels_[std::size_t(ch)] : nullptr;
}

const PcmClip* AudioMixer::Clip(ClipId clip) const { return ValidClip(clip) ? &clips_[std::size_t(clip)] : nullptr; }

float AudioMixer::TargetGain(const Voice& voice) const {
  const ChannelState& channel = channels_[std::size_t(voice.channel)];
  if (voice.releasing || channel.mute) return 0;
  return channel.volume * (voice.own ? 1.0f : voice.volume);
}

void AudioMixer::StartVoice(Voice voice) {
  const PcmClip& clip = clips_[std::size_t(voice.clip)];
  if (clip.samples.empty()) return;
  if (!voice.own) {
    int sameClip = 0;
    for (const Voice& other : voices_) sameClip += !other.own && !other.releasing && other.clip == voice.clip;
    for (Voice& other : voices_) {
      if (sameClip < kVoicesPerClip) break;
      if (!other.own && !other.releasing && other.clip == voice.clip) {
        other.releasing = true;
        --sameClip;
      }
    }
  }
  if (voices_.size() >= std::size_t(kMaxVoices)) {
    // Full: the oldest one-shot makes room at once; with none, a new one-shot is not heard.
    const auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.own; });
    if (oldest == voices_.end() && !voice.own) return;
    voices_.erase(oldest == voices_.end() ? voices_.begin() : oldest);
  }
  voice.step = double(clip.sampleRate) / sampleRate_ * voice.step;
  voice.gain = TargetGain(voice);
  if (keepPlayed_) {
    if (played_.size() == kMaxPlayedLog) {
      played_.pop_front();
      ++playedTaken_;
    }
    voice.played = playedTaken_ + std::int64_t(played_.size());
    played_.push_back({clip.name, frames_, voice.gain, voice.channel});
  }
  voices_.push_back(voice);
}

void AudioMixer::ReleaseOwnVoice(ChannelId ch) {
  for (Voice& voice : voices_)
    if (voice.own && voice.channel == ch) voice.releasing = true;
}

void AudioMixer::SetClip(ChannelId ch, ClipId clip) {
  ChannelState* channel = Find(ch, "SetClip");
  if (channel == nullptr) return;
  if (clip != -1 && !ValidClip(clip)) {
    std::fprintf(stderr, "audio: unknown clip %d on channel %d; the channel has no clip now\n", clip, ch);
    clip = -1;
  }
  channel->clip = clip;
  ReleaseOwnVoice(ch);
}

void AudioMixer::Play(ChannelId ch) {
  ChannelState* channel = Find(ch, "Play");
  if (channel == nullptr) return;
  ReleaseOwnVoice(ch);
  if (ValidClip(channel->clip)) StartVoice(Voice{.clip = channel->clip, .channel = ch, .own = true});
}

void AudioMixer::PlayOneShot(ChannelId ch, ClipId clip, float volume, float pitch) {
  if (Find(ch, "PlayOneShot") == nullptr) return;
  if (!ValidClip(clip)) {
    std::fprintf(stderr, "audio: one-shot of unknown clip %d on channel %d ignored\n", clip, ch);
    return;
  }
  StartVoice(Voice{.clip = clip, .channel = ch, .step = SafePitch(pitch), .volume = SafeVolume(volume)});
}

void AudioMixer::Stop(ChannelId ch) {
  if (Find(ch, "Stop") == nullptr) return;
  for (Voice& voice : voices_)
    if (voice.channel == ch) voice.releasing = true;
}

void AudioMixer::SetVolume(ChannelId ch, float volume) {
  if (ChannelState* channel = Find(ch, "SetVolume")) channel->volume = SafeVolume(volume);
}

float AudioMixer::GetVolume(ChannelId ch) const {
  const ChannelState* channel = Find(ch, "GetVolume");
  return channel != nullptr ? channel->volume : 0.0f;
}

void AudioMixer::SetLoop(ChannelId ch, bool loop) {
  if (ChannelState* channel = Find(ch, "SetLoop")) channel->loop = loop;
}

void AudioMixer::SetMute(ChannelId ch, bool mute) {
  if (ChannelState* channel = Find(ch, "SetMute")) channel->mute = mute;
}

bool AudioMixer::IsPlaying(ChannelId ch) const { return !PlayingClip(ch).empty(); }

std::string AudioMixer::PlayingClip(ChannelId ch) const {
  for (const Voice& voice : voices_)
    if (voice.own && !voice.releasing && voice.channel == ch) return clips_[std::size_t(voice.clip)].name;
  return {};
}

bool AudioMixer::MixVoice(Voice& voice, int frames, bool produce) {
  const PcmClip& clip = clips_[std::size_t(voice.clip)];
  const int stride = clip.channels;
  const double length = double(clip.samples.size() / std::size_t(stride));
  const bool loop = voice.own && channels_[std::size_t(voice.channel)].loop;
  const float target = TargetGain(voice);
  float loudest = voice.gain;
  bool ended = false;
  if (!produce || (voice.gain == 0 && target == 0)) {
    // Silent or unheard: only the position and the gain move.
    voice.gain = Glide(voice.gain, target, glidePerFrame_ * float(frames));
    voice.position += voice.step * frames;
    if (voice.position >= length) {
      if (loop) voice.position = std::fmod(voice.position, length);
      else ended = true;
    }
  } else {
    const std::int16_t* samples = clip.samples.data();
    const auto last = std::int64_t(length) - 1;
    float* out = scratch_.data();
    // Position and gain in locals: the compiler cannot tell that out never points into voice, and
    // would store and reload both at every frame.
    double position = voice.position;
    float gain = voice.gain;
    const double step = voice.step;
    const float glide = glidePerFrame_;
    for (int i = 0; i < frames; ++i) {
      if (position >= length) {
        if (!loop) {
          ended = true;
          break;
        }
        position = std::fmod(position, length);
      }
      const auto i0 = std::int64_t(position);
      const std::int64_t i1 = i0 < last ? i0 + 1 : (loop ? 0 : i0);
      const float t = float(position - double(i0));
      const std::int16_t* a = samples + i0 * stride;
      const std::int16_t* b = samples + i1 * stride;
      const float left = float(a[0]) + float(b[0] - a[0]) * t;
      const float right = stride == 2 ? float(a[1]) + float(b[1] - a[1]) * t : left;
      gain = Glide(gain, target, glide);
      out[2 * i] += gain * kSampleScale * left;
      out[2 * i + 1] += gain * kSampleScale * right;
      loudest = std::max(loudest, gain);
      position += step;
      if (voice.releasing && gain == 0) break;
    }
    voice.position = position;
    voice.gain = gain;
  }
  loudest = std::max(loudest, voice.gain);
  if (voice.played >= playedTaken_) {
    PlayedVoice& entry = played_[std::size_t(voice.played - playedTaken_)];
    entry.volume = std::max(entry.volume, loudest);
  }
  return !ended && !(voice.releasing && voice.gain == 0);
}

void AudioMixer::Limit(std::int16_t* out, int frames) {
  // The gain follows the peaks frame by frame and is applied in place; the conversion to samples
  // is a loop of its own.
  float* mixed = scratch_.data();
  float gain = limiterGain_;
  // The release step is a pure function of the gain and what is needed: once it leaves the gain
  // as it was, it does so for as long as the same gain is needed (the usual quiet stretch, where
  // the gain rests just below 1), and the step need not be taken, which frees the loop from the
  // chain of one frame's gain on the last.
  float settledAt = -1;  // the needed gain at which gain no longer moves; none yet
  for (int i = 0; i < frames; ++i) {
    const float peak = std::max(std::abs(mixed[2 * i]), std::abs(mixed[2 * i + 1]));
    const float needed = peak > kLimiterCeiling ? kLimiterCeiling / peak : 1.0f;
    if (needed < gain) {
      gain = needed;
      settledAt = -1;
    } else if (needed != settledAt) {
      const float next = gain + (needed - gain) * limiterRelease_;
      settledAt = next == gain ? needed : -1;
      gain = next;
    }
    mixed[2 * i] *= gain;
    mixed[2 * i + 1] *= gain;
  }
  limiterGain_ = gain;
  for (int s = 0; s < frames * kOutputChannels; ++s) out[s] = ToSample(mixed[s]);
}

void AudioMixer::MixBlock(std::int16_t* out, int frames) {
  const bool produce = out != nullptr;
  if (produce) std::fill_n(scratch_.begin(), std::size_t(frames) * kOutputChannels, 0.0f);
  std::erase_if(voices_, [&](Voice& voice) { return !MixVoice(voice, frames, produce); });
  if (produce) Limit(out, frames);
  else limiterGain_ = 1 - (1 - limiterGain_) * float(std::pow(1 - limiterRelease_, frames));
  frames_ += frames;
}

void AudioMixer::Mix(std::int16_t* out, int frames) {
  for (int done = 0; done < frames;) {
    const int block = std::min(kBlockFrames, frames - done);
    MixBlock(out + std::size_t(done) * kOutputChannels, block);
    done += block;
  }
}

void AudioMixer::Advance(std::int64_t frames) {
  for (std::int64_t done = 0; done < frames;) {
    const int block = int(std::min<std::int64_t>(kBlockFrames, frames - done));
    MixBlock(nullptr, block);
    done += block;
  }
}

std::vector<AudioMixer::PlayedVoice> AudioMixer::TakePlayed() {
  std::vector<PlayedVoice> taken(played_.begin(), played_.end());
  playedTaken_ += std::int64_t(played_.size());
  played_.clear();
  return taken;
}

}  // namespace vx
