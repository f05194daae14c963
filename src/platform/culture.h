// Numbers, booleans and time spans as text under the device culture (decimal separator and minus
// sign). Owns every number-to-text and text-to-number conversion of the game so that no other code
// depends on the C locale. Pure values: no globals, never reads or changes the process locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

class Culture {
 public:
  // The invariant culture: "." and "-".
  Culture() = default;
  // Separator and sign are UTF-8 text; an empty one falls back to the invariant "." or "-".
  Culture(std::string decimalSeparator, std::string minusSign);

  static Culture Invariant();
  // A culture from a language name: "en-US", "de", or a POSIX locale such as "de_DE.UTF-8" (the
  // language is the part before '_', '-', '.' or '@'). Unknown names give the invariant culture.
  static Culture FromName(std::string_view name);

  const std::string& DecimalSeparator() const { return decimalSeparator_; }
  const std::string& MinusSign() const { return minusSign_; }

  // Plain decimal, no group separators.
  std::string FormatInt(std::int64_t value) const;

  // A custom numeric format: optional literal text, then digit placeholders ("0" mandatory,
  // "#" optional, at most one '.'), then literal text, e.g. "0.##", "0.#M", "00". The value is
  // first taken to 15 significant digits, then rounded half away from zero to the placeholders
  // after the point. Trailing optional zeros, a bare point and the sign of a zero are dropped.
  // An empty format gives FormatGeneral; a format without placeholders is written as it stands.
  std::string FormatCustom(double value, std::string_view format) const;

  // The general form: significantDigits (1..17) significant digits, trailing zeros dropped,
  // exponent form ("1.5E-05", "1E+15") below 0.0001 or from 10^significantDigits on.
  std::string FormatGeneral(double value, int significantDigits = 15) const;

  static std::string FormatBool(bool value) { return value ? "True" : "False"; }

  // Each parse allows white space around the text and rejects anything else that is not part of
  // the number, as well as values out of range.
  std::optional<std::int32_t> ParseInt32(std::string_view text) const;
  std::optional<std::int64_t> ParseInt64(std::string_view text) const;
  // Accepts the culture's decimal separator and minus sign (and "+"), an exponent ("1,5E-3"),
  // and "NaN", "Infinity", "-Infinity" as FormatGeneral writes them. An exponent too small for a
  // double gives zero; too large gives nullopt.
  std::optional<double> ParseDouble(std::string_view text) const;
  // "true" or "false" in any letter case.
  static std::optional<bool> ParseBool(std::string_view text);

  // seconds as a time span: negative or NaN counts as 0, fractions are truncated. Pattern tokens:
  // d..dddddddd days, h/hh hours (0-23), m/mm minutes (0-59), s/ss seconds (0-59); the doubled
  // forms pad to two digits. Literals: "\x" for one character, '...' or "..." for a run; any
  // other character is written as it stands. Example: 605 with "mm\:ss" gives "10:05".
  static std::string FormatTimeSpan(double seconds, std::string_view pattern);

 private:
  std::string decimalSeparator_ = ".";
  std::string minusSign_ = "-";
};

}  // namespace vx
