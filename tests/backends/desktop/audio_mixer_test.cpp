/*
 * Pins down the mixer's arithmetic by comparing mixed samples with exact numbers, and then the
 * clip preparation that brings sound to the mixer's rate. The mixer tests share a fixture with one
 * four-frame ramp and one channel, and most read the output through MixLeft. Time moves on only
 * when Mix or Advance is called, so each expected value follows from the frames asked for so far.
 * No sound device is involved.
 */
#include "backends/desktop/audio_mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace vx {
namespace {

constexpr int kRate = 1000;  // small rate keeps clip lengths readable

// A mono clip whose frame i holds step * (i + 1), so a mixed sample tells which frame played.
MixClip Ramp(int frames, int step = 100) {
  MixClip clip;
  for (int i = 0; i < frames; ++i) clip.samples.push_back(std::int16_t(step * (i + 1)));
  return clip;
}

class AudioMixerTest : public testing::Test {
 protected:
  // The left samples of the next frames frames.
  std::vector<int> MixLeft(int frames) {
    // Starting from -1 rather than 0 shows whether Mix writes silence itself: a sample it left
    // alone would fail where 0 is expected. Frames are interleaved, left then right.
    std::vector<std::int16_t> out(std::size_t(frames) * 2, -1);
    mixer.Mix(out.data(), frames);
    std::vector<int> left;
    for (int i = 0; i < frames; ++i) {
      EXPECT_EQ(out[std::size_t(2 * i)], out[std::size_t(2 * i + 1)]) << "mono plays on both sides";
      left.push_back(out[std::size_t(2 * i)]);
    }
    return left;
  }

  // Must stay the first member, because the two initializers below call it.
  AudioMixer mixer{kRate};
  ClipId ramp = mixer.AddClip(Ramp(4));
  ChannelId channel = mixer.CreateChannel();
};

// Half of 100, 200 and 300 gives the first three samples. The last frame, 400, is still to come,
// so the channel counts as playing until a Mix runs past the end and fills the rest with 0.
TEST_F(AudioMixerTest, PlaysTheClipOnceAtTheChannelVolumeThenStops) {
  mixer.SetClip(channel, ramp);
  mixer.SetVolume(channel, 0.5f);
  mixer.Play(channel);
  EXPECT_TRUE(mixer.IsPlaying(channel));
  EXPECT_EQ(MixLeft(3), (std::vector<int>{50, 100, 150}));
  EXPECT_TRUE(mixer.IsPlaying(channel));
  EXPECT_EQ(MixLeft(3), (std::vector<int>{200, 0, 0}));
  EXPECT_FALSE(mixer.IsPlaying(channel));
}

TEST_F(AudioMixerTest, LoopingClipWrapsAndKeepsPlaying) {
  mixer.SetClip(channel, ramp);
  mixer.SetLoop(channel, true);
  mixer.Play(channel);
  EXPECT_EQ(MixLeft(6), (std::vector<int>{100, 200, 300, 400, 100, 200}));
  // 1001 frames is over 250 lengths of the clip, so the position has to wrap by remainder. Taking
  // off one length of 4 would not bring it back into range.
  mixer.Advance(1001);
  EXPECT_TRUE(mixer.IsPlaying(channel));
  EXPECT_EQ(MixLeft(1), (std::vector<int>{400})) << "position 2 + 1001 frames = 3 (mod 4)";
}

TEST_F(AudioMixerTest, MutedChannelAdvancesSilently) {
  mixer.SetClip(channel, ramp);
  mixer.SetMute(channel, true);
  mixer.Play(channel);
  EXPECT_EQ(MixLeft(2), (std::vector<int>{0, 0}));
  mixer.SetMute(channel, false);
  EXPECT_EQ(MixLeft(3), (std::vector<int>{300, 400, 0})) << "resumes where the silent clip got to";
  EXPECT_FALSE(mixer.IsPlaying(channel));
}

TEST_F(AudioMixerTest, OneShotsMixBesideTheClipAndDoNotCountAsPlaying) {
  const ClipId blip = mixer.AddClip(Ramp(2, 10));
  mixer.SetClip(channel, ramp);
  mixer.Play(channel);
  mixer.PlayOneShot(channel, blip, 1.0f);
  // Ramp(2, 10) holds 10 and 20, which are added to the ramp's 100 and 200.
  EXPECT_EQ(MixLeft(2), (std::vector<int>{110, 220}));
  mixer.Stop(channel);
  mixer.SetVolume(channel, 0.5f);
  mixer.PlayOneShot(channel, blip, 0.5f);
  EXPECT_FALSE(mixer.IsPlaying(channel));
  // The factor is 0.5 * 0.5 = 0.25, so 10 becomes 2.5 and 20 becomes 5. Expecting 3 for the first
  // fixes the rounding: cutting off the fraction would give 2.
  EXPECT_EQ(MixLeft(3), (std::vector<int>{3, 5, 0})) << "one-shot volume times channel volume";
}

TEST_F(AudioMixerTest, StopAndSetClipEndWhatIsPlaying) {
  mixer.SetClip(channel, ramp);
  mixer.Play(channel);
  mixer.PlayOneShot(channel, ramp, 1.0f);
  mixer.Stop(channel);
  EXPECT_EQ(MixLeft(1), (std::vector<int>{0})) << "Stop also ends one-shots";
  mixer.Play(channel);
  mixer.SetClip(channel, mixer.AddClip(Ramp(8)));
  // Changing the clip ends playback, so Play has to be called again to hear the new one.
  EXPECT_FALSE(mixer.IsPlaying(channel));
  mixer.Play(channel);
  EXPECT_EQ(MixLeft(1), (std::vector<int>{100})) << "a new clip plays from its start";
}

TEST_F(AudioMixerTest, LoudVoicesSaturateInsteadOfWrapping) {
  MixClip loud;
  loud.samples = {30000, -30000};
  const ClipId clip = mixer.AddClip(loud);
  mixer.PlayOneShot(channel, clip, 1.0f);
  mixer.PlayOneShot(channel, clip, 1.0f);
  // The sums are 60000 and -60000. Kept in 16 bits they would wrap to -5536 and 5536, a loud
  // click, so they must stop at the limits.
  EXPECT_EQ(MixLeft(2), (std::vector<int>{32767, -32768}));
}

TEST_F(AudioMixerTest, StereoClipKeepsItsSides) {
  MixClip stereo;
  stereo.channels = 2;
  stereo.samples = {100, -100, 200, -200};
  // Calls Mix directly, as MixLeft expects equal sides.
  mixer.PlayOneShot(channel, mixer.AddClip(stereo), 1.0f);
  std::vector<std::int16_t> out(4);
  mixer.Mix(out.data(), 2);
  EXPECT_EQ(out, (std::vector<std::int16_t>{100, -100, 200, -200}));
}

TEST_F(AudioMixerTest, AdvanceEndsTheClipAfterItsLength) {
  mixer.SetClip(channel, ramp);
  mixer.Play(channel);
  // Advance moves the position without producing samples. After 3 of 4 frames one is left; the
  // fourth ends the clip exactly at its length.
  mixer.Advance(3);
  EXPECT_TRUE(mixer.IsPlaying(channel));
  mixer.Advance(1);
  EXPECT_FALSE(mixer.IsPlaying(channel));
}

TEST_F(AudioMixerTest, BadIdsAndVolumesAreHarmless) {
  mixer.SetClip(channel, 99);  // unknown clip: the channel has none
  mixer.Play(channel);
  EXPECT_FALSE(mixer.IsPlaying(channel));
  mixer.PlayOneShot(channel, 99, 1.0f);
  mixer.Play(42);
  EXPECT_FALSE(mixer.IsPlaying(-1));
  mixer.SetClip(channel, ramp);
  mixer.SetVolume(channel, 7.0f);  // clamped to 1
  mixer.Play(channel);
  EXPECT_EQ(MixLeft(1), (std::vector<int>{100}));
  // NaN fails every ordered comparison, so a plain clamp to 0..1 can let it through. The channel
  // must fall silent instead of playing 200, its next frame.
  mixer.SetVolume(channel, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(MixLeft(1), (std::vector<int>{0}));
}

TEST(PrepareClip, ResamplesLinearlyToTheMixerRate) {
  PcmClip clip{"half-rate", 500, 1, {0, 1000, 2000}};
  const MixClip out = PrepareClip(clip, kRate);
  EXPECT_EQ(out.channels, 1);
  // Output frame i reads source position i * 500 / 1000, so frame 1 lies halfway between 0 and
  // 1000 and gives 500. Frame 5 reads position 2.5, past the last sample, and repeats 2000.
  EXPECT_EQ(out.samples, (std::vector<std::int16_t>{0, 500, 1000, 1500, 2000, 2000}));

  PcmClip stereo{"double-rate", 2000, 2, {0, 0, 10, -10, 20, -20, 30, -30}};
  // Going from 2000 to 1000 reads source frames 0 and 2. Both sides move together, so the pair 10,
  // -10 is passed over whole.
  EXPECT_EQ(PrepareClip(stereo, kRate).samples, (std::vector<std::int16_t>{0, 0, 20, -20}));
}

TEST(PrepareClip, RepairsOrSilencesBadClips) {
  // Three samples in stereo make one full frame and half of another, and the half is dropped. A
  // rate of 0 gives no usable ratio, so those samples come through unchanged. Six channels yield
  // an empty clip.
  const MixClip partial = PrepareClip({"partial", kRate, 2, {1, 2, 3}}, kRate);
  EXPECT_EQ(partial.samples, (std::vector<std::int16_t>{1, 2}));
  const MixClip noRate = PrepareClip({"no-rate", 0, 1, {5, 6}}, kRate);
  EXPECT_EQ(noRate.samples, (std::vector<std::int16_t>{5, 6}));
  const MixClip surround = PrepareClip({"surround", kRate, 6, std::vector<std::int16_t>(12, 1)}, kRate);
  EXPECT_EQ(surround.Frames(), 0);
}

}  // namespace
}  // namespace vx
