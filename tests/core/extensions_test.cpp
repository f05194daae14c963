/*
 * Checks the compact number text, from plain digits through "k" to "M", including the limits of
 * the 64-bit range and culture-specific signs.
 */
#include "core/extensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace vx {
namespace {

struct FormatCase {
  std::int64_t num;
  const char* expected;
};

TEST(ExtensionsFormatNumber, CompactsFromTenThousandOn) {
  // Scaled values below 100 keep up to two decimals and larger ones one, without trailing zeros.
  // The unit is chosen before rounding: 999999 is 999.999 thousand and becomes "1000k", not "1M".
  // Negative numbers are never shortened.
  const FormatCase cases[] = {
      {0, "0"},
      {9999, "9999"},
      {10000, "10k"},
      {10005, "10.01k"},  // half away from zero, not the binary neighbour of 10.005
      {12345, "12.35k"},
      {99999, "100k"},
      {100000, "100k"},
      {123456, "123.5k"},
      {999999, "1000k"},
      {1000000, "1M"},
      {1005000, "1.01M"},
      {1234567, "1.23M"},
      {99950000, "99.95M"},
      {99999999, "100M"},
      {100000000, "100M"},
      {123456789, "123.5M"},
      {std::numeric_limits<std::int64_t>::max(), "9223372036854.8M"},
      {-1, "-1"},
      {-12345, "-12345"},
      {-5000000, "-5000000"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
  };
  const Culture invariant = Culture::Invariant();
  for (const FormatCase& c : cases) {
    EXPECT_EQ(Extensions::FormatNumber(c.num, invariant), c.expected) << c.num;
  }
}

TEST(ExtensionsFormatNumber, UsesTheCulturesSeparatorAndMinusSign) {
  const Culture comma(",", "-");
  EXPECT_EQ(Extensions::FormatNumber(12345, comma), "12,35k");
  EXPECT_EQ(Extensions::FormatNumber(123456789, comma), "123,5M");
  EXPECT_EQ(Extensions::FormatNumber(9999, comma), "9999");  // no group separator

  const Culture unicodeMinus(".", "\xE2\x88\x92");  // U+2212 MINUS SIGN
  // The literal is split because a hex escape takes in all following hex digits; joined, the 5
  // would become part of the last byte's escape.
  EXPECT_EQ(Extensions::FormatNumber(-5000000, unicodeMinus), "\xE2\x88\x92" "5000000");
  EXPECT_EQ(Extensions::FormatNumber(1234567, unicodeMinus), "1.23M");
}

}  // namespace
}  // namespace vx
