/*
 * Measures 16-bit PCM in two passes: the first gathers the peak, the sum per channel and the
 * energy per frame, the second slides a window over those energies to find the loudest stretch.
 * The decibel levels pass through GainToDb, so silence and empty input both read as kSilenceDb.
 */
#include "platform/audio/pcm_levels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace vx {

double GainToDb(double gain) { return gain > 0 ? std::max(kSilenceDb, 20 * std::log10(gain)) : kSilenceDb; }

PcmLevels MeasurePcm(std::span<const std::int16_t> samples, int channels, int sampleRate, double windowSeconds) {
  PcmLevels levels;
  if (channels <= 0) return levels;
  const auto stride = std::size_t(channels);
  const std::size_t frames = samples.size() / stride;
  levels.frames = std::int64_t(frames);
  if (frames == 0) return levels;
  constexpr double kFull = 32768.0;
  std::vector<double> sums(stride, 0.0);
  // Energy of each frame (all channels), for the whole and for the sliding window.
  std::vector<double> energy(frames, 0.0);
  int peak = 0;
  for (std::size_t f = 0; f < frames; ++f) {
    for (std::size_t c = 0; c < stride; ++c) {
      const int s = samples[f * stride + c];
      peak = std::max(peak, std::abs(s));
      sums[c] += s;
      energy[f] += double(s) * s;
    }
  }
  double total = 0;
  for (double e : energy) total += e;
  // The window holds at least one frame and at most the whole input: 0.1 s at 48000 Hz is 4800
  // frames, but a clip of 1000 frames is measured whole.
  const std::size_t window = std::clamp<std::size_t>(std::size_t(std::lround(windowSeconds * sampleRate)), 1, frames);
  double running = 0, loudest = 0;
  for (std::size_t f = 0; f < frames; ++f) {
    running += energy[f];
    if (f >= window) running -= energy[f - window];
    if (f + 1 >= window) loudest = std::max(loudest, running);
  }
  const double samplesInWindow = double(window * stride);
  levels.peakDb = GainToDb(peak / kFull);
  levels.rmsDb = GainToDb(std::sqrt(total / double(frames * stride)) / kFull);
  levels.loudestDb = GainToDb(std::sqrt(std::max(0.0, loudest) / samplesInWindow) / kFull);
  for (double sum : sums) {
    const double mean = sum / double(frames) / kFull;
    // Compares by size but keeps the sign: means of 0.01 and -0.02 give -0.02.
    if (std::abs(mean) > std::abs(levels.dc)) levels.dc = mean;
  }
  return levels;
}

}  // namespace vx
