// WAV files of 16-bit PCM: the 44-byte RIFF header (format 1, little endian) and the samples, as
// the console writes the mixed output for a person to listen to.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vx {

// samples are interleaved frames of channels.
std::vector<std::uint8_t> EncodeWav(std::span<const std::int16_t> samples, int channels, int sampleRate);

}  // namespace vx
