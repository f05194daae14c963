/*
 * Builds a WAV file in memory: a fixed 44-byte header, then the samples, all appended through the
 * two Put helpers, one for little-endian numbers and one for four-letter tags.
 */
#include "platform/audio/wav.h"

namespace vx {
namespace {

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

// The fifth element is the literal's terminating zero, which must stay out of the file.
void Put(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(std::span<const std::int16_t> samples, int channels, int sampleRate) {
  const auto dataBytes = std::uint32_t(samples.size() * sizeof(std::int16_t));
  const auto blockAlign = std::uint32_t(channels) * 2;
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  Put(out, "RIFF");
  // The RIFF size excludes its own tag and size field: 44 - 8 = 36.
  Put(out, 36 + dataBytes, 4);
  Put(out, "WAVE");
  Put(out, "fmt ");
  Put(out, 16, 4);  // the size of the format chunk
  Put(out, 1, 2);   // PCM
  Put(out, std::uint32_t(channels), 2);
  Put(out, std::uint32_t(sampleRate), 4);
  Put(out, std::uint32_t(sampleRate) * blockAlign, 4);
  Put(out, blockAlign, 2);
  Put(out, 16, 2);  // bits per sample
  Put(out, "data");
  Put(out, dataBytes, 4);
  for (const std::int16_t sample : samples) Put(out, std::uint16_t(sample), 2);
  return out;
}

}  // namespace vx
