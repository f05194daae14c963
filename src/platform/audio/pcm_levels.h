// Levels of 16-bit PCM as the tests, the console and the sound table's checks report them: peak,
// root mean square over the whole and over the loudest short window, and the offset (DC). Full
// scale is 32768; decibels are dBFS, with silence reported as kSilenceDb.
#pragma once

#include <cstdint>
#include <span>

namespace vx {

inline constexpr double kSilenceDb = -120;

struct PcmLevels {
  std::int64_t frames = 0;
  double peakDb = kSilenceDb;
  double rmsDb = kSilenceDb;
  // The RMS of the loudest window (a short-term loudness).
  double loudestDb = kSilenceDb;
  // The channel mean furthest from zero, as a fraction of full scale.
  double dc = 0;
};

double GainToDb(double gain);
// samples are interleaved frames of channels; a trailing partial frame is ignored.
PcmLevels MeasurePcm(std::span<const std::int16_t> samples, int channels, int sampleRate, double windowSeconds = 0.1);

}  // namespace vx
