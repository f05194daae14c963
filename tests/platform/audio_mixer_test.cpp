/*
 * Mixes short made-up clips into a buffer and compares the samples with sums worked out by hand. A
 * ramp clip shows which frame is sounding, and a constant clip shows the gain. Clips are
 * registered first, then put on a channel or fired as one-shots, and time moves on only through
 * Mix or Advance. Voices, gains and the frame count carry over within a test, so a fade has to be
 * run through before the next exact comparison.
 */
#include "platform/audio/audio_mixer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace vx {
namespace {

using ::testing::ElementsAre;

constexpr int kRate = 1000;  // a small rate keeps clip lengths readable; a gain glides 0.2 per frame

// A mono clip whose frame i holds step * (i + 1), so a mixed sample tells which frame played.
PcmClip Ramp(int frames, int step = 100) {
  PcmClip clip{"ramp", kRate, 1, {}};
  for (int i = 0; i < frames; ++i) clip.samples.push_back(std::int16_t(step * (i + 1)));
  return clip;
}

PcmClip Constant(const char* name, int frames, std::int16_t value) {
  return PcmClip{name, kRate, 1, std::vector<std::int16_t>(std::size_t(frames), value)};
}

// A sample within a few steps of value: gains glide in float.
auto Around(int value) { return testing::AllOf(testing::Ge(value - 3), testing::Le(value + 3)); }

class AudioMixerTest : public testing::Test {
 protected:
  // The left samples of the next frames frames; mono clips sound the same on both sides.
  std::vector<int> MixLeft(int frames) {
    // Filled with -1 so that a frame Mix fails to write shows up as -1 and cannot pass for
    // silence. There are two samples per frame, left then right.
    std::vector<std::int16_t> out(std::size_t(frames) * 2, -1);
    mixer.Mix(out.data(), frames);
    std::vector<int> left;
    for (int i = 0; i < frames; ++i) {
      EXPECT_EQ(out[std::size_t(2 * i)], out[std::size_t(2 * i + 1)]) << "mono plays on both sides";
      left.push_back(out[std::size_t(2 * i)]);
    }
    return left;
  }

  // Members are initialised in the order they are declared, so the mixer has to stand before the
  // clip and the channel it makes.
  AudioMixer mixer{kRate};
  ClipId ramp = mixer.AddClip(Ramp(4));
  ChannelId channel = mixer.CreateChannel();
};

TEST_F(AudioMixerTest, PlaysTheClipOnceAtTheChannelVolumeThenStops) {
  mixer.SetClip(channel, ramp);
  mixer.SetVolume(channel, 0.5f);
  mixer.Play(channel);
  EXPECT_TRUE(mixer.IsPlaying(channel));
  EXPECT_EQ(mixer.PlayingClip(channel), "ramp");
  // A voice starts at its channel's gain without gliding up to it: the first sample is already 100
  // * 0.5 = 50.
  EXPECT_EQ(MixLeft(3), (std::vector<int>{50, 100, 150}));
  EXPECT_TRUE(mixer.IsPlaying(channel));
  EXPECT_EQ(MixLeft(3), (std::vector<int>{200, 0, 0}));
  EXPECT_FALSE(mixer.IsPlaying(channel));
  EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST_F(AudioMixerTest, LoopingClipWrapsAndAdvanceMovesItAsMixingWould) {
  mixer.SetClip(channel, ramp);
  mixer.SetLoop(channel, true);
  mixer.Play(channel);
  EXPECT_EQ(MixLeft(6), (std::vector<int>{100, 200, 300, 400, 100, 200}));
  mixer.Advance(1001);
  EXPECT_TRUE(mixer.IsPlaying(channel));
  EXPECT_EQ(MixLeft(1), (std::vector<int>{400})) << "position 6 + 1001 frames = 3 (mod 4)";
  // Mixed and advanced frames count on the same clock.
  EXPECT_EQ(mixer.Frames(), 6 + 1001 + 1);
}

TEST_F(AudioMixerTest, VolumeAndMuteGlideInsteadOfStepping) {
  const ClipId steady = mixer.AddClip(Constant("steady", 100, 10000));
  mixer.SetClip(channel, steady);
  mixer.SetLoop(channel, true);
  mixer.Play(channel);
  EXPECT_EQ(MixLeft(2), (std::vector<int>{10000, 10000}));
  mixer.SetMute(channel, true);
  const std::vector<int> fading = MixLeft(6);
  // The first frame after the change already has one step taken off, 10000 * 0.8. Five float steps
  // of 0.2 may leave a tiny remainder, hence at most 1 in the fifth frame, and exactly 0 in the
  // sixth.
  EXPECT_THAT(fading, ElementsAre(Around(8000), Around(6000), Around(4000), Around(2000), testing::Le(1), 0))
      << "a mute takes 5 ms, not one sample";
  EXPECT_TRUE(mixer.IsPlaying(channel)) << "a muted channel plays on";
  mixer.SetMute(channel, false);
  mixer.SetVolume(channel, 0.5f);
  const std::vector<int> rising = MixLeft(4);
  // The target gain is 0.5, so the third step stops there and does not go on to 0.6. That makes
  // the last two samples exact.
  EXPECT_THAT(rising, ElementsAre(Around(2000), Around(4000), 5000, 5000));

  // A channel muted before it starts is silent from its first sample.
  const ChannelId quiet = mixer.CreateChannel();
  mixer.Stop(channel);
  // Ten frames outlast the five-frame fade, so nothing of the first channel is left in the samples
  // of the quiet one.
  mixer.Advance(10);
  mixer.SetClip(quiet, ramp);
  mixer.SetMute(quiet, true);
  mixer.Play(quiet);
  EXPECT_EQ(MixLeft(2), (std::vector<int>{0, 0}));
}

TEST_F(AudioMixerTest, StopAndNewClipsFadeTheOldSoundOutAndPlayRestartsIt) {
  const ClipId steady = mixer.AddClip(Constant("steady", 100, 10000));
  mixer.SetClip(channel, steady);
  mixer.Play(channel);
  mixer.PlayOneShot(channel, ramp, 1, 1);
  // One frame at full gain comes first, so the fade below starts from 1 with the ramp at its
  // second frame.
  MixLeft(1);
  mixer.Stop(channel);
  EXPECT_FALSE(mixer.IsPlaying(channel)) << "stopped at once for the game";
  // The ramp moves on while it fades: (10000 + 200) * 0.8 = 8160, (10000 + 300) * 0.6 = 6180,
  // (10000 + 400) * 0.4 = 4160. Then the ramp is over and the steady clip alone gives 2000.
  EXPECT_THAT(MixLeft(6), ElementsAre(Around(8160), Around(6180), Around(4160), Around(2000), testing::Le(1), 0))
      << "the clip and the one-shot fade out together";
  EXPECT_EQ(mixer.VoiceCount(), 0);

  mixer.SetClip(channel, ramp);
  mixer.Play(channel);
  EXPECT_EQ(MixLeft(2), (std::vector<int>{100, 200})) << "Play starts the clip at its beginning";
  mixer.Play(channel);
  // The 240s are the old voice going on from its third frame: 300 * 0.8 and then 400 * 0.6.
  EXPECT_THAT(MixLeft(2), ElementsAre(100 + 240, 200 + 240)) << "a new start while the old one fades out";
  mixer.SetClip(channel, steady);
  EXPECT_FALSE(mixer.IsPlaying(channel)) << "a new clip stops the old one";
}

TEST_F(AudioMixerTest, OneShotsMixBesideTheClipAtTheirVolumeAndPitch) {
  mixer.SetClip(channel, ramp);
  mixer.Play(channel);
  mixer.PlayOneShot(channel, ramp, 0.5f, 2.0f);
  EXPECT_FALSE(mixer.IsPlaying(mixer.CreateChannel()));
  // At pitch 2 the one-shot reads 100 and 300, halved to 50 and 150. Its next position, 4, is past
  // the end, so the third frame holds the clip alone.
  EXPECT_EQ(MixLeft(3), (std::vector<int>{100 + 50, 200 + 150, 300})) << "twice as fast: frames 0 and 2";
  mixer.Stop(channel);
  mixer.Advance(10);

  mixer.PlayOneShot(channel, ramp, 1, 0.5f);
  // The positions are 0, 0.5, 1 and 1.5, and a position between two frames gives their mean, such
  // as 150 between 100 and 200.
  EXPECT_EQ(MixLeft(4), (std::vector<int>{100, 150, 200, 250})) << "half as fast, between the frames";
  EXPECT_FALSE(mixer.IsPlaying(channel)) << "one-shots are not the channel's own clip";

  // A clip made at half the mixer's rate plays at its own speed.
  const ClipId slow = mixer.AddClip(PcmClip{"half-rate", kRate / 2, 1, {0, 1000, 2000}});
  mixer.Advance(10);
  mixer.PlayOneShot(channel, slow, 1, 1);
  // Each source frame lasts two output frames. Position 2.5 has no following frame to blend with,
  // so it holds 2000, and position 3 is the end.
  EXPECT_EQ(MixLeft(7), (std::vector<int>{0, 500, 1000, 1500, 2000, 2000, 0}));
}

TEST_F(AudioMixerTest, OnlyTheNewestOneShotsOfAClipSoundTogether) {
  const ClipId steady = mixer.AddClip(Constant("steady", 100, 1000));
  for (int i = 0; i < AudioMixer::kVoicesPerClip + 2; ++i) mixer.PlayOneShot(channel, steady, 1, 1);
  // Voices over the limit fade and are not cut, so they still count until their five frames have
  // passed.
  MixLeft(6);  // the oldest two fade out
  EXPECT_EQ(mixer.VoiceCount(), AudioMixer::kVoicesPerClip);
  EXPECT_EQ(MixLeft(1), (std::vector<int>{AudioMixer::kVoicesPerClip * 1000}));

  // Past the voice table's size, the oldest one-shot gives way to the new one.
  for (int i = 0; i < AudioMixer::kMaxVoices + 3; ++i) {
    // A new clip on every pass keeps the per-clip limit out of play, so only the size of the whole
    // table can hold the count down.
    const ClipId own = mixer.AddClip(Constant("many", 100, 10));
    mixer.PlayOneShot(channel, own, 1, 1);
  }
  EXPECT_EQ(mixer.VoiceCount(), AudioMixer::kMaxVoices);
}

TEST_F(AudioMixerTest, TheLimiterKeepsLoudMixesUnderTheCeilingAndLetsGo) {
  // Four full-scale square waves at once would be four times too loud.
  for (int i = 0; i < 4; ++i) {
    PcmClip square{"square", kRate, 1, {}};
    // Five frames high and five low, so frame 1 lies in a positive half and frame 6 in a negative
    // one, as the sign checks below need.
    for (int f = 0; f < 200; ++f) square.samples.push_back(f % 10 < 5 ? 30000 : -30000);
    mixer.PlayOneShot(channel, mixer.AddClip(square), 1, 1);
  }
  const std::vector<int> loud = MixLeft(200);
  // The added 1 leaves room for rounding to a whole sample.
  const int ceiling = int(AudioMixer::kLimiterCeiling * 32767) + 1;
  for (int sample : loud) EXPECT_LE(std::abs(sample), ceiling);
  EXPECT_GT(loud[1], 20000) << "still loud, and the right way up";
  EXPECT_LT(loud[6], -20000);

  // The clip has to outlast the 3000 frames of recovery to be measured again at the end.
  const ClipId quiet = mixer.AddClip(Constant("quiet", 5000, 1000));
  mixer.PlayOneShot(channel, quiet, 1, 1);
  EXPECT_LT(MixLeft(1)[0], 1000) << "the gain comes back slowly";
  mixer.Advance(3000);
  EXPECT_EQ(MixLeft(1)[0], 1000) << "and fully";
}

TEST_F(AudioMixerTest, StereoClipKeepsItsSides) {
  mixer.PlayOneShot(channel, mixer.AddClip(PcmClip{"stereo", kRate, 2, {100, -100, 200, -200}}), 1, 1);
  std::vector<std::int16_t> out(4);
  // Mix is called directly because MixLeft expects both sides to be equal.
  mixer.Mix(out.data(), 2);
  EXPECT_EQ(out, (std::vector<std::int16_t>{100, -100, 200, -200}));
}

TEST_F(AudioMixerTest, ThePlayedLogNamesEachVoiceWithItsStartAndLoudestGain) {
  const ClipId steady = mixer.AddClip(Constant("steady", 100, 1000));
  // This voice is still sounding when the log begins, but it is not listed: only voices started
  // from then on are.
  mixer.PlayOneShot(channel, steady, 1, 1);  // before the log is kept
  mixer.KeepPlayedLog(true);
  mixer.Advance(10);
  mixer.SetVolume(channel, 0.5f);
  mixer.PlayOneShot(channel, ramp, 1, 1);
  const ChannelId muted = mixer.CreateChannel();
  // Muted before Play, so the voice starts at gain 0 and has no audible first frames to raise its
  // loudest gain.
  mixer.SetMute(muted, true);
  mixer.SetClip(muted, steady);
  mixer.Play(muted);
  // The four-frame ramp ends within these five frames, so the louder volume set next cannot reach
  // it.
  mixer.Advance(5);
  mixer.SetVolume(channel, 1);
  mixer.PlayOneShot(channel, steady, 0.8f, 1);
  mixer.Advance(20);
  // The two steady voices are still sounding here, so a voice is listed without having to end
  // first.
  const std::vector<AudioMixer::PlayedVoice> played = mixer.TakePlayed();
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[0].name, "ramp");
  EXPECT_EQ(played[0].startFrame, 10);
  EXPECT_FLOAT_EQ(played[0].volume, 0.5f) << "it ended before the channel got louder";
  EXPECT_EQ(played[1].name, "steady");
  EXPECT_EQ(played[1].channel, muted);
  EXPECT_EQ(played[1].volume, 0) << "a muted voice was never heard";
  EXPECT_EQ(played[2].startFrame, 15);
  EXPECT_FLOAT_EQ(played[2].volume, 0.8f);
  EXPECT_TRUE(mixer.TakePlayed().empty()) << "each voice is handed over once";
}

TEST_F(AudioMixerTest, BadIdsValuesAndClipsAreHarmless) {
  mixer.SetClip(channel, 99);  // unknown clip: the channel has none
  mixer.Play(channel);
  EXPECT_FALSE(mixer.IsPlaying(channel));
  mixer.PlayOneShot(channel, 99, 1, 1);
  mixer.Play(42);
  EXPECT_FALSE(mixer.IsPlaying(-1));
  EXPECT_EQ(mixer.GetVolume(42), 0);
  mixer.SetClip(channel, ramp);
  mixer.SetVolume(channel, 7.0f);  // clamped to 1
  mixer.Play(channel);
  mixer.PlayOneShot(channel, ramp, 1, std::numeric_limits<float>::quiet_NaN());  // at its own pitch
  // 100 from the clip and 100 from the one-shot: the volume of 7 counted as 1, and the NaN pitch
  // did not stop the one-shot.
  EXPECT_EQ(MixLeft(1), (std::vector<int>{200}));
  mixer.SetVolume(channel, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(mixer.GetVolume(channel), 0);
  mixer.Advance(10);
  EXPECT_EQ(MixLeft(1), (std::vector<int>{0}));

  // Three samples make one whole stereo frame and half of another, and the half is dropped.
  const ClipId partial = mixer.AddClip({"partial", kRate, 2, {1, 2, 3}});
  EXPECT_EQ(mixer.Clip(partial)->samples, (std::vector<std::int16_t>{1, 2}));
  const ClipId noRate = mixer.AddClip({"no-rate", 0, 1, {5, 6}});
  EXPECT_EQ(mixer.Clip(noRate)->sampleRate, kRate);
  // Six channels are not mixed down. The clip still gets an id, but it holds no samples.
  const ClipId surround = mixer.AddClip({"surround", kRate, 6, std::vector<std::int16_t>(12, 1)});
  EXPECT_TRUE(mixer.Clip(surround)->samples.empty());
  mixer.PlayOneShot(channel, surround, 1, 1);
  EXPECT_EQ(mixer.VoiceCount(), 0) << "an empty clip never sounds";
}

}  // namespace
}  // namespace vx
