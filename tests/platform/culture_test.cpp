/*
 * Checks the text forms of numbers, truth values and time spans against literal expectations, in
 * both directions. Three shared cultures run through the number cases: the invariant one, one with
 * a decimal comma and one with a multi-byte minus, so a result that ignores its culture shows a
 * wrong separator or sign. Formatting is compared as exact text and parsing as an optional that is
 * empty when the text is rejected. One test feeds the general format back into the parser, which
 * ties the two halves together. Bool and time span calls are static and take no culture.
 */
#include "platform/culture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace vx {
namespace {

const Culture kInvariant = Culture::Invariant();
const Culture kComma(",", "-");
// U+2212 MINUS SIGN: a multi-byte sign shows whether UTF-8 text is handled as text, not as a char.
const Culture kUnicodeMinus(".", "\xE2\x88\x92");

// The expected text is the whole output, literal letters included, so a stray zero, sign or
// separator fails the row.
struct FormatCase {
  double value;
  const char* format;
  const char* expected;
};

// Ties go away from zero: 2.5 with "0" gives 3, where rounding to even would give 2. A # place
// vanishes when it would hold a trailing zero, so 99.999 with "0.##" carries over to 100 and
// prints no separator, while a 0 place stays and 1.5 with "0.00" prints 1.50. The sign is decided
// after rounding: -0.001 with "0.#" prints 0, not -0.
TEST(CultureFormatCustom, RoundsHalfAwayFromZeroAndDropsOptionalZeros) {
  const FormatCase cases[] = {
      {12.345, "0.##", "12.35"},
      {99.999, "0.##", "100"},
      {1000, "0.##", "1000"},
      {123.456, "0.#", "123.5"},
      {0.5, "0", "1"},
      {2.5, "0", "3"},
      {-1.25, "0.#", "-1.3"},
      {-0.001, "0.#", "0"},
      {-0.0, "0.##", "0"},
      {1.5, "0.00", "1.50"},
      {2, "0.0", "2.0"},
      {0.1234, "0.###", "0.123"},
      {0.0004, "0.###", "0"},
      {0.0005, "0.###", "0.001"},
      {0.25, "#.##", ".25"},
      {5, "00", "05"},
      {1e20, "0", "100000000000000000000"},
      // Compact amounts: the letter after the digits is literal.
      {12.345, "0.##k", "12.35k"},
      {99.999, "0.##k", "100k"},
      {999.999, "0.#k", "1000k"},
      {1.234567, "0.##M", "1.23M"},
      {123.456789, "0.#M", "123.5M"},
      // Literal text before the number; the sign goes in front of everything.
      {1.25, "x=0.#", "x=1.3"},
      {-2, "x=0", "-x=2"},
      // Fifteen significant digits come first: the binary neighbour just below 0.125 still
      // rounds up, and 0.1 + 0.2 shows as 0.3 however many places are allowed.
      {std::nextafter(0.125, 0.0), "0.##", "0.13"},
      {0.1 + 0.2, "0.#################", "0.3"},
      {std::numeric_limits<double>::quiet_NaN(), "0.#", "NaN"},
      {1.5, "", "1.5"},
      {7, "none", "none"},
  };
  // EXPECT lets the loop go on after a failure, so one run reports each wrong row, told apart by
  // the streamed value and format.
  for (const FormatCase& c : cases) {
    EXPECT_EQ(kInvariant.FormatCustom(c.value, c.format), c.expected) << c.value << " with " << c.format;
  }
}

TEST(CultureFormatCustom, UsesCultureSeparatorAndMinus) {
  EXPECT_EQ(kComma.FormatCustom(12.345, "0.##"), "12,35");
  EXPECT_EQ(kComma.FormatCustom(-1.25, "0.#"), "-1,3");
  EXPECT_EQ(kComma.FormatCustom(1.5, "0.00M"), "1,50M");
  // No grouping mark appears for thousands, and no separator is left behind when both optional
  // decimals are dropped.
  EXPECT_EQ(kComma.FormatCustom(1000, "0.##"), "1000");
  // The literal is split because a hex escape takes in each hex digit that follows; unsplit, the 1
  // of "1.3" would become part of the escape for the last byte of the sign.
  EXPECT_EQ(kUnicodeMinus.FormatCustom(-1.25, "0.#"), "\xE2\x88\x92" "1.3");
}

// The form follows from the exponent after rounding to fifteen digits: 999999999999999 fits and
// stays plain, but 999999999999999.9 rounds up to 1E+15 and prints like 1e15. At the small end
// 0.0001 is plain and 0.00001 becomes 1E-05. The exponent carries its sign and at least two
// digits.
TEST(CultureFormatGeneral, FifteenSignificantDigitsAndExponentForm) {
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {100, "100"},
      {3912345678.123456, "3912345678.12346"},
      {1.0 / 3, "0.333333333333333"},
      {0.1 + 0.2, "0.3"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {0.000015, "1.5E-05"},
      {999999999999999, "999999999999999"},
      {1e15, "1E+15"},
      {999999999999999.9, "1E+15"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {-2.5e20, "-2.5E+20"},
      {1e300, "1E+300"},
      {5e-324, "4.94065645841247E-324"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  // The literal 5e-324 is stored as the smallest positive double, about 4.94e-324, which is why
  // its expected text shows other digits than the source.
  for (const auto& c : cases) EXPECT_EQ(kInvariant.FormatGeneral(c.value), c.expected) << c.value;

  EXPECT_EQ(kComma.FormatGeneral(1.5), "1,5");
  EXPECT_EQ(kComma.FormatGeneral(-0.000015), "-1,5E-05");
  // The culture's minus is used twice, before the number and inside the exponent.
  EXPECT_EQ(kUnicodeMinus.FormatGeneral(-0.000015), "\xE2\x88\x92" "1.5E\xE2\x88\x92" "05");
  EXPECT_EQ(kUnicodeMinus.FormatGeneral(-std::numeric_limits<double>::infinity()), "\xE2\x88\x92" "Infinity");
}

// A float widened to double shows its binary error at fifteen digits: 0.35f is about 0.349999994,
// which seven digits round back to 0.35. The digit count also moves the switch to the exponent
// form, so 9999999 stays plain and 1e7, one digit longer, becomes 1E+07.
TEST(CultureFormatGeneral, FewerDigitsForSinglePrecisionValues) {
  EXPECT_EQ(kInvariant.FormatGeneral(0.35f, 7), "0.35");
  EXPECT_EQ(kInvariant.FormatGeneral(2.5f, 7), "2.5");
  EXPECT_EQ(kInvariant.FormatGeneral(1e7f, 7), "1E+07");
  EXPECT_EQ(kInvariant.FormatGeneral(9999999.0f, 7), "9999999");
}

TEST(CultureFormatInt, PlainDecimalWithCultureMinus) {
  EXPECT_EQ(kInvariant.FormatInt(0), "0");
  EXPECT_EQ(kInvariant.FormatInt(1234567), "1234567");
  EXPECT_EQ(kComma.FormatInt(-5000000), "-5000000");
  // The lowest value has no positive counterpart in 64 bits, so negating it before writing the
  // digits would overflow.
  EXPECT_EQ(kInvariant.FormatInt(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(kUnicodeMinus.FormatInt(-5), "\xE2\x88\x92" "5");
}

// Parsing ignores letter case and surrounding white space but wants one of the two whole words: a
// number, a part of the word or an extra letter gives nullopt.
TEST(CultureBool, TextAndParsing) {
  EXPECT_EQ(Culture::FormatBool(true), "True");
  EXPECT_EQ(Culture::FormatBool(false), "False");
  EXPECT_EQ(Culture::ParseBool(" TRUE "), true);
  EXPECT_EQ(Culture::ParseBool("false\n"), false);
  EXPECT_EQ(Culture::ParseBool("True"), true);
  for (const char* bad : {"yes", "", " ", "1", "truex", "tru"}) {
    EXPECT_EQ(Culture::ParseBool(bad), std::nullopt) << bad;
  }
}

// The rows go up to both 32-bit limits and one step past them: 2147483647 is read, 2147483648
// gives nullopt instead of wrapping. White space may stand around the number but not inside it,
// and no more than one sign may precede the digits.
TEST(CultureParseInt, AcceptsSignsAndSpaceRejectsGarbageAndOverflow) {
  const struct {
    const char* text;
    std::optional<std::int32_t> expected;
  } cases[] = {
      {" 42 ", 42},
      {"\t-7\n", -7},
      {"+7", 7},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {"12a", std::nullopt},
      {"1 2", std::nullopt},
      {"1.0", std::nullopt},
      {"0x10", std::nullopt},
      {"--1", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(kInvariant.ParseInt32(c.text), c.expected) << c.text;

  EXPECT_EQ(kInvariant.ParseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(kInvariant.ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(kInvariant.ParseInt64("9223372036854775808"), std::nullopt);
  EXPECT_EQ(kUnicodeMinus.ParseInt32("\xE2\x88\x92" "5"), -5);
  // The ASCII minus is accepted beside the culture's own sign.
  EXPECT_EQ(kUnicodeMinus.ParseInt32("-5"), -5);
}

// The separator is strict both ways: the other culture's mark makes the whole text fail, rather
// than ending the number early at 1. Digits may be missing on one side of it, as in ".5" and "5.",
// but not on both. A value too small for a double becomes 0, one too large is rejected.
TEST(CultureParseDouble, FollowsCultureSeparator) {
  const struct {
    // A reference is enough, since the rows name the constants above, which outlive the table.
    const Culture& culture;
    const char* text;
    std::optional<double> expected;
  } cases[] = {
      {kInvariant, "1.5", 1.5},
      {kInvariant, " -2.5e3 ", -2500},
      {kInvariant, "+.5", 0.5},
      {kInvariant, "5.", 5},
      {kInvariant, "1E-3", 0.001},
      {kInvariant, "1e-400", 0},
      {kInvariant, "1e400", std::nullopt},
      {kInvariant, "1,5", std::nullopt},
      {kInvariant, "1.2.3", std::nullopt},
      {kInvariant, ".", std::nullopt},
      {kInvariant, "1e", std::nullopt},
      {kInvariant, "1e+", std::nullopt},
      {kInvariant, "1.5x", std::nullopt},
      {kInvariant, "abc", std::nullopt},
      {kInvariant, "-Infinity", -std::numeric_limits<double>::infinity()},
      {kComma, "1,5", 1.5},
      {kComma, "-2,5E3", -2500},
      {kComma, " 0,001 ", 0.001},
      {kComma, "1.5", std::nullopt},
      {kUnicodeMinus, "\xE2\x88\x92" "1.5E\xE2\x88\x92" "5", -1.5e-5},
  };
  for (const auto& c : cases) EXPECT_EQ(c.culture.ParseDouble(c.text), c.expected) << c.text;
  // NaN does not compare equal to itself, so it cannot be a table row; value_or(0) makes a
  // rejected text fail the check too.
  EXPECT_TRUE(std::isnan(kInvariant.ParseDouble("NaN").value_or(0)));
}

// The written exponent alone does not tell whether a number is too large or too small. "0.", 400
// zeros and a 1 is 1e-401, which e401 brings back to exactly 1; in the same way a 1 with 400 zeros
// and e-400 is 1.
TEST(CultureParseDouble, RangeIsJudgedByMagnitudeNotByExponentSign) {
  EXPECT_EQ(kInvariant.ParseDouble("1" + std::string(400, '0')), std::nullopt);
  EXPECT_EQ(kInvariant.ParseDouble("0." + std::string(400, '0') + "1"), 0.0);
  EXPECT_EQ(kInvariant.ParseDouble("0." + std::string(400, '0') + "1e401"), 1.0);
  EXPECT_EQ(kInvariant.ParseDouble("1" + std::string(400, '0') + "e-400"), 1.0);
  // This exponent does not fit into 64 bits, and must count as too large rather than wrap round to
  // a small one.
  EXPECT_EQ(kInvariant.ParseDouble("1e99999999999999999999999"), std::nullopt);
}

// Exact equality holds because these values have at most fifteen significant digits, so formatting
// drops nothing. A value such as 1.0 / 3 would come back changed.
TEST(CultureParseDouble, ReadsBackGeneralForm) {
  for (const Culture* culture : {&kInvariant, &kComma, &kUnicodeMinus}) {
    for (double value : {-1.5e-5, 3912345678.12346, 1e300, 0.0001, -2.5e20}) {
      EXPECT_EQ(culture->ParseDouble(culture->FormatGeneral(value)), value) << culture->FormatGeneral(value);
    }
  }
}

// A region can overrule its language: de-DE has a comma and de-CH a dot, es a comma and es-MX a
// dot. Hyphen and underscore work alike, letter case does not matter, and encoding or modifier
// suffixes are passed over. Unknown and malformed names end at the dot.
TEST(CultureFromName, PicksSeparatorByLanguageAndRegion) {
  const struct {
    const char* name;
    const char* separator;
  } cases[] = {
      {"en-US", "."},   {"en", "."},         {"de-DE", ","},       {"de_DE.UTF-8", ","},
      {"de@euro", ","}, {"FR", ","},         {"ru_RU", ","},       {"es", ","},
      {"es-MX", "."},   {"de-CH", "."},      {"it", ","},          {"pt-BR", ","},
      {"ja-JP", "."},   {"C", "."},          {"POSIX", "."},       {"", "."},
      {"xx-YY", "."},   {"xx_YY@euro", "."}, {"sr_RS@latin", ","}, {"sh_BA", ","},
      {"_DE", "."},     {"de_", ","},        {"@.-_", "."},        {"\xff\xfe garbage", "."},
  };
  for (const auto& c : cases) {
    const Culture culture = Culture::FromName(c.name);
    EXPECT_EQ(culture.DecimalSeparator(), c.separator) << c.name;
    EXPECT_EQ(culture.MinusSign(), "-") << c.name;
  }
}

TEST(CultureConstruction, EmptyPartsFallBackToInvariant) {
  const Culture culture("", "");
  EXPECT_EQ(culture.DecimalSeparator(), ".");
  EXPECT_EQ(culture.MinusSign(), "-");
  EXPECT_EQ(culture.FormatCustom(-1.25, "0.#"), "-1.3");
}

// Each component is what remains within the next larger unit, not a total: 93600 seconds are 26
// hours, so hh prints 02, and 360000 seconds are exactly 100 hours, so mm prints 00. Fractions are
// cut, not rounded, and a negative or NaN span counts as zero.
TEST(CultureFormatTimeSpan, ComponentsAndLiterals) {
  const struct {
    double seconds;
    // Doubling a letter pads to two digits. A backslash makes the next character literal and
    // quotes do so for a run, so 65 seconds with 'm'mm print a plain m and then 01.
    const char* pattern;
    const char* expected;
  } cases[] = {
      {605, "mm\\:ss", "10:05"},
      {3725, "hh\\:mm\\:ss", "01:02:05"},
      {1800, "mm':'ss", "30:00"},
      {59, "mm':'ss", "00:59"},
      {59.99, "ss", "59"},
      {3725, "h\\:m\\:s", "1:2:5"},
      {90061, "d\\.hh\\:mm\\:ss", "1.01:01:01"},
      {90061, "dd\" days\"", "01 days"},
      {93600, "hh", "02"},
      {360000, "mm", "00"},
      {-5, "mm\\:ss", "00:00"},
      {std::numeric_limits<double>::quiet_NaN(), "mm\\:ss", "00:00"},
      {65, "'m'mm", "m01"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Culture::FormatTimeSpan(c.seconds, c.pattern), c.expected) << c.seconds << " with " << c.pattern;
  }
}

}  // namespace
}  // namespace vx
