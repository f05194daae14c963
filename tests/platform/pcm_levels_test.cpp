/*
 * Feeds synthetic 16-bit signals to MeasurePcm and compares peak, RMS, loudest window and offset
 * with values worked out by hand. One table drives the cases, and two calls after it cover empty
 * input and a zero channel count.
 */
#include "platform/audio/pcm_levels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace vx {
namespace {

constexpr int kRate = 1000;

TEST(PcmLevels, PeakRmsLoudestWindowAndOffsetOfKnownSignals) {
  struct Case {
    const char* what;
    std::vector<std::int16_t> samples;
    int channels;
    double peakDb, rmsDb, loudestDb, dc;
  };
  std::vector<std::int16_t> sine, burst(2000, 0), offset(500, 8192), stereo;
  for (int i = 0; i < 1000; ++i)
    sine.push_back(std::int16_t(std::lround(16384 * std::sin(2 * 3.14159265358979 * i / 50))));
  for (int i = 900; i < 1000; ++i) burst[std::size_t(i)] = i % 2 ? 16384 : -16384;  // 0.1 s, half scale
  for (int i = 0; i < 100; ++i) stereo.insert(stereo.end(), {16384, 0});
  // Full scale is 32768, so 16384 is 0.5 or -6.02 dB, and a sine's RMS lies 3.01 dB lower. The
  // burst fills 1/20 of its signal, which takes 13.01 dB off the RMS but nothing off the loudest
  // window. One-sided stereo expects dc 0.5, not the 0.25 that averaging both channels would give.
  const Case cases[] = {
      {"half-scale sine", sine, 1, -6.02, -9.03, -9.03, 0},
      {"a loud tenth of a second in two seconds", burst, 1, -6.02, -19.03, -6.02, 0},
      {"a quarter-scale offset", offset, 1, -12.04, -12.04, -12.04, 0.25},
      {"one side only", stereo, 2, -6.02, -9.03, -9.03, 0.5},
      {"silence", std::vector<std::int16_t>(100, 0), 1, kSilenceDb, kSilenceDb, kSilenceDb, 0},
  };
  for (const Case& c : cases) {
    const PcmLevels levels = MeasurePcm(c.samples, c.channels, kRate);
    EXPECT_EQ(levels.frames, std::int64_t(c.samples.size()) / c.channels) << c.what;
    EXPECT_NEAR(levels.peakDb, c.peakDb, 0.02) << c.what;
    EXPECT_NEAR(levels.rmsDb, c.rmsDb, 0.02) << c.what;
    EXPECT_NEAR(levels.loudestDb, c.loudestDb, 0.02) << c.what;
    EXPECT_NEAR(levels.dc, c.dc, 1e-6) << c.what;
  }
  EXPECT_EQ(MeasurePcm({}, 2, kRate).frames, 0);
  EXPECT_EQ(MeasurePcm(sine, 0, kRate).peakDb, kSilenceDb) << "no channels: nothing measured";
}

}  // namespace
}  // namespace vx
