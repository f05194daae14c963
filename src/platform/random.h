// Random numbers for game rules: one interface with fixed conventions, a seeded generator for play
// and a scripted variant that lets tests hit exact edge values. Relies on nothing but the standard
// library; must never read a clock or any global state, so a seed replays the same run.
#pragma once

#include <cstdint>
#include <deque>

namespace vx {

class Random {
 public:
  virtual ~Random();
  // 32 uniformly distributed bits.
  virtual std::uint32_t NextU32() = 0;
  // A float in [0, 1], both ends included: NextU32() / (2^32 - 1).
  virtual float Value();
  // a + (b - a) * Value(): both ends included.
  virtual float Range(float a, float b);
  // An integer in [a, b), b excluded, without modulo bias; a when b <= a.
  virtual int Range(int a, int b);
};

// xoshiro128** seeded through splitmix64: small, fast and the same on every platform.
class SeededRandom : public Random {
 public:
  explicit SeededRandom(std::uint64_t seed = 0) { Seed(seed); }
  // Restarts the sequence; equal seeds give equal sequences.
  void Seed(std::uint64_t seed);
  std::uint32_t NextU32() override;

 private:
  std::uint32_t state_[4] = {};
};

// Returns queued results first, then falls back to a SeededRandom. Floats and integers have
// separate queues: Value() and the float Range take the next pushed value, the int Range the next
// pushed int, each in push order, so the order of draws between the two kinds does not matter.
// NextU32() always comes from the fallback generator.
class ScriptedRandom : public Random {
 public:
  explicit ScriptedRandom(std::uint64_t fallbackSeed = 0) : fallback_(fallbackSeed) {}
  // The next Value(); clamped into [0, 1] to keep the interface's promise.
  void PushValue(float value);
  // The next int Range(a, b); clamped into [a, b - 1] (a when b <= a).
  void PushInt(int value);
  // Scripted results not yet drawn, of both kinds.
  int Remaining() const { return static_cast<int>(values_.size() + ints_.size()); }

  std::uint32_t NextU32() override { return fallback_.NextU32(); }
  float Value() override;
  using Random::Range;
  int Range(int a, int b) override;

 private:
  SeededRandom fallback_;
  std::deque<float> values_;
  std::deque<int> ints_;
};

}  // namespace vx
