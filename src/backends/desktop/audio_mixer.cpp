/*
 * Resamples clips to the mixer's rate once, up front, so that mixing can step through them one
 * frame at a time. Clip and channel ids are indexes into vectors that only grow, so an id stays
 * valid once given out. Control calls change a channel's state, and Mix or Advance then moves its
 * own clip and its one-shots forward and drops those that have ended. Mix sums all voices as
 * floats in scratch_ and limits the total to 16 bits at the end.
 */
#include "backends/desktop/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace vx {
namespace {

// Volumes outside 0..1 (tween overshoot) are clamped; NaN counts as silence.
float SafeVolume(float volume) { return volume >= 0 ? std::min(volume, 1.0f) : 0.0f; }

}  // namespace

MixClip PrepareClip(PcmClip clip, int sampleRate) {
  MixClip out;
  if (clip.channels != 1 && clip.channels != 2) {
    std::fprintf(stderr, "audio: clip '%s' has %d channels (1 or 2 expected); it will be silent\n",
                 clip.name.c_str(), clip.channels);
    // The default MixClip has one channel and no samples, so Frames() is 0 without a division by
    // zero, and a voice playing it ends at the first Mix or Advance.
    return out;
  }
  out.channels = clip.channels;
  if (clip.samples.size() % std::size_t(clip.channels) != 0) {
    std::fprintf(stderr, "audio: clip '%s' ends in a partial frame; the partial frame is dropped\n",
                 clip.name.c_str());
    // Five samples in stereo become four. The resampling below indexes whole frames and relies on
    // this.
    clip.samples.resize(clip.samples.size() - clip.samples.size() % std::size_t(clip.channels));
  }
  if (clip.sampleRate <= 0) {
    std::fprintf(stderr, "audio: clip '%s' has sample rate %d; playing it at %d Hz\n", clip.name.c_str(),
                 clip.sampleRate, sampleRate);
    // This also keeps the rate usable as a divisor in the length calculation.
    clip.sampleRate = sampleRate;
  }
  if (clip.sampleRate == sampleRate || clip.samples.empty()) {
    out.samples = std::move(clip.samples);
    return out;
  }

  const std::int64_t inFrames = std::int64_t(clip.samples.size()) / clip.channels;
  // 100 frames at 22050 Hz become 200 at 44100 Hz. A very short clip could round to 0 frames, so
  // at least one is kept.
  const std::int64_t outFrames =
      std::max<std::int64_t>(1, std::llround(double(inFrames) * sampleRate / clip.sampleRate));
  // The distance in source frames between two output frames, 0.5 when going from 22050 to 44100
  // Hz. Multiplying it by i, rather than adding it up, keeps rounding errors from growing.
  const double step = double(clip.sampleRate) / sampleRate;
  out.samples.resize(std::size_t(outFrames * clip.channels));
  for (std::int64_t i = 0; i < outFrames; ++i) {
    const double source = double(i) * step;
    const std::int64_t i0 = std::min<std::int64_t>(std::int64_t(source), inFrames - 1);
    // At the end both indexes name the last frame, so its value is held. In the 200-frame example,
    // output frame 199 lies at 99.5 and uses frame 99 twice.
    const std::int64_t i1 = std::min<std::int64_t>(i0 + 1, inFrames - 1);
    const double t = source - double(i0);
    for (int c = 0; c < clip.channels; ++c) {
      const double a = clip.samples[std::size_t(i0 * clip.channels + c)];
      const double b = clip.samples[std::size_t(i1 * clip.channels + c)];
      // The result lies between a and b, so it fits 16 bits without clamping. With a = 100, b =
      // 200 and t = 0.5 it is 150.
      out.samples[std::size_t(i * clip.channels + c)] = std::int16_t(std::lround(a + (b - a) * t));
    }
  }
  return out;
}

ClipId AudioMixer::AddClip(MixClip clip) {
  clips_.push_back(std::move(clip));
  return ClipId(clips_.size()) - 1;
}

ChannelId AudioMixer::CreateChannel() {
  channels_.emplace_back();
  return ChannelId(channels_.size()) - 1;
}

AudioMixer::Channel* AudioMixer::Find(ChannelId ch, const char* action) {
  // Shares the const overload's check and message. Casting const away is sound because this
  // overload runs on a non-const mixer.
  return const_cast<Channel*>(std::as_const(*this).Find(ch, action));
}

const AudioMixer::Channel* AudioMixer::Find(ChannelId ch, const char* action) const {
  // The pointer is good until the next CreateChannel, which may move the channels.
  if (ch >= 0 && ch < ChannelId(channels_.size())) return &channels_[std::size_t(ch)];
  std::fprintf(stderr, "audio: %s on unknown channel %d ignored\n", action, ch);
  return nullptr;
}

void AudioMixer::SetClip(ChannelId ch, ClipId clip) {
  Channel* channel = Find(ch, "SetClip");
  if (channel == nullptr) return;
  // -1 is accepted without a message as the way to leave a channel without a clip.
  if (clip != -1 && !ValidClip(clip)) {
    std::fprintf(stderr, "audio: unknown clip %d on channel %d; the channel has no clip now\n", clip, ch);
    clip = -1;
  }
  channel->clip = clip;
  channel->playing = false;
  channel->position = 0;
}

void AudioMixer::Play(ChannelId ch) {
  if (Channel* channel = Find(ch, "Play")) {
    // A channel is marked as playing only with a valid clip, because MixVoice and AdvanceVoice
    // index clips_ unchecked. Playing again restarts from the first frame.
    channel->playing = ValidClip(channel->clip);
    channel->position = 0;
  }
}

void AudioMixer::PlayOneShot(ChannelId ch, ClipId clip, float volume) {
  Channel* channel = Find(ch, "PlayOneShot");
  if (channel == nullptr) return;
  if (!ValidClip(clip)) {
    std::fprintf(stderr, "audio: one-shot of unknown clip %d on channel %d ignored\n", clip, ch);
    return;
  }
  // One-shots pile up beside the channel's own clip and each other, so the same clip can overlap
  // itself. The volume given here is later multiplied by the channel's current one.
  channel->oneShots.push_back({clip, 0, SafeVolume(volume)});
}

void AudioMixer::Stop(ChannelId ch) {
  if (Channel* channel = Find(ch, "Stop")) {
    channel->playing = false;
    channel->position = 0;
    channel->oneShots.clear();
  }
}

void AudioMixer::SetVolume(ChannelId ch, float volume) {
  if (Channel* channel = Find(ch, "SetVolume")) channel->volume = SafeVolume(volume);
}

void AudioMixer::SetLoop(ChannelId ch, bool loop) {
  if (Channel* channel = Find(ch, "SetLoop")) channel->loop = loop;
}

void AudioMixer::SetMute(ChannelId ch, bool mute) {
  if (Channel* channel = Find(ch, "SetMute")) channel->mute = mute;
}

bool AudioMixer::IsPlaying(ChannelId ch) const {
  const Channel* channel = Find(ch, "IsPlaying");
  // One-shots don't count: a channel with nothing but one-shots running reports false.
  return channel != nullptr && channel->playing;
}

bool AudioMixer::MixVoice(ClipId clip, std::int64_t& position, bool loop, float gain, int frames) {
  const MixClip& source = clips_[std::size_t(clip)];
  const std::int64_t length = source.Frames();
  const int stride = source.channels;
  for (int i = 0; i < frames; ++i) {
    if (position >= length) {
      // The check for length 0 keeps an empty looping clip from reading a sample that doesn't
      // exist.
      if (!loop || length == 0) return false;
      position = 0;
    }
    const std::int16_t* frame = &source.samples[std::size_t(position * stride)];
    scratch_[std::size_t(2 * i)] += gain * float(frame[0]);
    // For mono, stride - 1 is 0, so the one sample goes to both sides. For stereo it is 1, the
    // right sample.
    scratch_[std::size_t(2 * i + 1)] += gain * float(frame[stride - 1]);
    ++position;
  }
  // A one-time clip that ends exactly with this block is reported as finished now. A looping one
  // may stay at position == length, and the next call wraps it.
  return loop ? length > 0 : position < length;
}

bool AudioMixer::AdvanceVoice(ClipId clip, std::int64_t& position, bool loop, std::int64_t frames) const {
  const std::int64_t length = clips_[std::size_t(clip)].Frames();
  if (length == 0) return false;
  position += frames;
  if (loop) {
    // Wraps any number of loops at once: in a clip of 100 frames, position 90 moved on by 30
    // becomes 20.
    position %= length;
    return true;
  }
  return position < length;
}

void AudioMixer::Mix(std::int16_t* out, int frames) {
  if (frames <= 0) return;
  // Clears the sums of the previous block, and reuses the memory unless this block is larger.
  scratch_.assign(std::size_t(frames) * kOutputChannels, 0.0f);
  for (Channel& channel : channels_) {
    const float gain = channel.mute ? 0.0f : channel.volume;
    // A silent voice costs only its position update.
    if (channel.playing) {
      channel.playing = gain > 0 ? MixVoice(channel.clip, channel.position, channel.loop, gain, frames)
                                 : AdvanceVoice(channel.clip, channel.position, channel.loop, frames);
    }
    // Mixing happens inside the removal test, so each one-shot moves on once and is erased in the
    // same pass if it ended. Muted ones still run out on time.
    std::erase_if(channel.oneShots, [&](Voice& voice) {
      const float voiceGain = gain * voice.volume;
      const bool more = voiceGain > 0 ? MixVoice(voice.clip, voice.position, false, voiceGain, frames)
                                      : AdvanceVoice(voice.clip, voice.position, false, frames);
      return !more;
    });
  }
  for (std::size_t i = 0; i < scratch_.size(); ++i) {
    // Clamping must come before the narrowing: two voices adding up to 40000 give 32767 instead of
    // wrapping to a negative value.
    out[i] = std::int16_t(std::lround(std::clamp(scratch_[i], -32768.0f, 32767.0f)));
  }
}

void AudioMixer::Advance(std::int64_t frames) {
  // A negative count would move positions before the start of a clip.
  if (frames <= 0) return;
  for (Channel& channel : channels_) {
    if (channel.playing) channel.playing = AdvanceVoice(channel.clip, channel.position, channel.loop, frames);
    std::erase_if(channel.oneShots,
                  [&](Voice& voice) { return !AdvanceVoice(voice.clip, voice.position, false, frames); });
  }
}

}  // namespace vx
