// Compact text of large amounts ("12.35k", "1.23M") for coins, prices, damage and health. Relies
// on vx::Culture for the decimal separator, the minus sign and the rounding of custom formats.
// Never reads the process locale or any global: the caller passes the device's current culture.
#pragma once

#include <cstdint>
#include <string>

#include "platform/culture.h"

namespace vx {

struct Extensions {
  // From 10,000 on: thousands with "k", from 1,000,000 on: millions with "M", two decimals below
  // a hundred units of the suffix and one from there on. Smaller and negative numbers are written
  // in full, without group separators.
  static std::string FormatNumber(std::int64_t num, const Culture& culture);
};

}  // namespace vx
