/*
 * These tests run SdlAudio once with SDL's dummy driver and once with a driver name that does not
 * exist. The fixture sets the driver variable before a test constructs its SdlAudio, since that is
 * when SDL reads it. Both runs share the same expectations apart from HasDevice, so channels must
 * start, run out, loop and stop in the same way even when no device opened.
 */
#include "backends/desktop/sdl_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

namespace vx {
namespace {

// A quiet tone of the given length at 22050 Hz, so that adding it also resamples.
PcmClip Tone(double seconds) {
  // The length follows from the rate: 0.2 s gives 4410 samples. The wave is square, 32 samples
  // high and 32 low, so it repeats about 344 times a second.
  PcmClip clip{"tone", 22050, 1, {}};
  clip.samples.resize(std::size_t(seconds * clip.sampleRate));
  for (std::size_t i = 0; i < clip.samples.size(); ++i)
    clip.samples[i] = std::int16_t(i % 64 < 32 ? 500 : -500);
  return clip;
}

bool EventuallyTrue(const std::function<bool()>& condition) {
  // Two seconds is ten times the length of the clip used below, which leaves room for a slow
  // machine.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // One last look, because the final sleep may have run past the deadline while the condition
  // became true.
  return condition();
}

struct Driver {
  const char* name;  // value of SDL_AUDIODRIVER
  // The expected result of HasDevice, not a setting.
  bool opens;
  friend void PrintTo(const Driver& driver, std::ostream* out) { *out << driver.name; }
};

// SDL reads SDL_AUDIODRIVER when its audio subsystem starts, which each SdlAudio does itself.
class SdlAudioDriver : public testing::TestWithParam<Driver> {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", GetParam().name, 1); }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_P(SdlAudioDriver, ChannelsPlayAndFinishByTheClipsLength) {
  SdlAudio audio;
  EXPECT_EQ(audio.HasDevice(), GetParam().opens);

  const ClipId tone = audio.AddClip(Tone(0.2));
  const ChannelId once = audio.CreateChannel();
  const ChannelId muted = audio.CreateChannel();
  const ChannelId looping = audio.CreateChannel();
  for (ChannelId ch : {once, muted, looping}) audio.SetClip(ch, tone);
  audio.SetMute(muted, true);
  audio.SetLoop(looping, true);
  audio.SetVolume(once, 0.5f);
  for (ChannelId ch : {once, muted, looping}) audio.Play(ch);
  // Played on a channel that is already playing the same clip; the channel must still come to
  // report that it has finished.
  audio.PlayOneShot(once, tone, 1.0f, 1.0f);

  EXPECT_TRUE(audio.IsPlaying(once));
  EXPECT_TRUE(audio.IsPlaying(muted));
  EXPECT_TRUE(EventuallyTrue([&] { return !audio.IsPlaying(once); }));
  EXPECT_TRUE(EventuallyTrue([&] { return !audio.IsPlaying(muted); })) << "a muted clip still runs out";
  // This channel started together with the other two and plays the same clip, so once they have
  // run out only looping can keep it going.
  EXPECT_TRUE(audio.IsPlaying(looping));

  audio.Stop(looping);
  EXPECT_FALSE(audio.IsPlaying(looping));
  audio.Play(once);
  EXPECT_TRUE(audio.IsPlaying(once)) << "a finished channel plays again";
}

TEST_P(SdlAudioDriver, SecondDeviceAfterTheFirstIsGone) {
  { SdlAudio first; }
  SdlAudio second;
  EXPECT_EQ(second.HasDevice(), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Drivers, SdlAudioDriver,
                         testing::Values(Driver{"dummy", true}, Driver{"vx-no-such-driver", false}),
                         [](const testing::TestParamInfo<Driver>& info) {
                           // GoogleTest allows no hyphens in test names, so the driver's own name
                           // cannot be used here.
                           return info.param.opens ? std::string("Dummy") : std::string("NoDevice");
                         });

}  // namespace
}  // namespace vx
