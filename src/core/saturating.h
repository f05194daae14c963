// Arithmetic on the game's counters (coins, crystals, keys, levels) that stops at the type's
// limits instead of overflowing: a value at the edge of its range, as a damaged save or a script
// can set, stays there rather than wrapping round or making the program's behaviour undefined.
// Within the range the results are the ordinary ones.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace vx {

inline std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

inline std::int64_t SaturatingMul(std::int64_t a, std::int64_t b) {
  std::int64_t product = 0;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a > 0) == (b > 0) ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// The next of a 32-bit count, or the same at the top.
inline std::int32_t SaturatingIncrement(std::int32_t value) {
  return value == std::numeric_limits<std::int32_t>::max() ? value : value + 1;
}

// Truncation toward zero that stays defined for values no integer holds: the largest for those
// above the range (and +infinity), 0 for those below it and NaN.
inline std::int64_t TruncToInt64(double value) {
  if (!(std::fabs(value) < 9.2e18)) return value > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
  return static_cast<std::int64_t>(value);
}

}  // namespace vx
