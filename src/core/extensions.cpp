/*
 * Tests thresholds from the largest down, so the first match fixes divisor, suffix and decimals:
 * 250,000 fails both M tests and becomes 250k.
 */
#include "core/extensions.h"

namespace vx {

std::string Extensions::FormatNumber(std::int64_t num, const Culture& culture) {
  const double value = static_cast<double>(num);
  if (num >= 100'000'000) return culture.FormatCustom(value / 1'000'000.0, "0.#M");
  if (num >= 1'000'000) return culture.FormatCustom(value / 1'000'000.0, "0.##M");
  if (num >= 100'000) return culture.FormatCustom(value / 1'000.0, "0.#k");
  if (num >= 10'000) return culture.FormatCustom(value / 1'000.0, "0.##k");
  return culture.FormatInt(num);
}

}  // namespace vx
