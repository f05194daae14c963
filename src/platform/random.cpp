/*
 * Turns 32-bit draws into floats and unbiased integers, seeds and steps the generator, and plays
 * back scripted results. The base conversions reach NextU32() and Value() through virtual calls,
 * so a subclass that overrides one changes what the others return. A scripted draw with an empty
 * queue runs the base conversion, which then draws from the fallback generator.
 */
#include "platform/random.h"

#include <algorithm>

namespace vx {

namespace {

std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

Random::~Random() = default;

float Random::Value() { return static_cast<float>(NextU32() / 4294967295.0); }

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // Widened first because b - a can exceed an int; the span itself fits 32 bits.
  const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
  // Reject the low 2^32 mod span draws so that every residue is equally likely.
  const std::uint32_t threshold = (0u - span) % span;
  // For span 6 the threshold is 4, which leaves 4294967292 usable draws, a multiple of 6.
  std::uint32_t draw = NextU32();
  while (draw < threshold) draw = NextU32();
  return static_cast<int>(static_cast<std::int64_t>(a) + draw % span);
}

void SeededRandom::Seed(std::uint64_t seed) {
  for (int i = 0; i < 2; ++i) {
    const std::uint64_t bits = SplitMix64(seed);
    state_[2 * i] = static_cast<std::uint32_t>(bits);
    state_[2 * i + 1] = static_cast<std::uint32_t>(bits >> 32);
  }
}

std::uint32_t SeededRandom::NextU32() {
  const std::uint32_t result = RotateLeft(state_[1] * 5, 7) * 9;
  // Taken before state_[1] is mixed below.
  const std::uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 11);
  return result;
}

void ScriptedRandom::PushValue(float value) { values_.push_back(std::clamp(value, 0.0f, 1.0f)); }

void ScriptedRandom::PushInt(int value) { ints_.push_back(value); }

float ScriptedRandom::Value() {
  if (values_.empty()) return Random::Value();
  const float value = values_.front();
  values_.pop_front();
  return value;
}

int ScriptedRandom::Range(int a, int b) {
  if (ints_.empty()) return Random::Range(a, b);
  const int value = ints_.front();
  ints_.pop_front();
  // The queued int is used up even when the range is empty.
  return b <= a ? a : std::clamp(value, a, b - 1);
}

}  // namespace vx
