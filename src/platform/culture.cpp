/*
 * Formats and parses numbers, booleans and time spans, with a culture reduced to two strings: the
 * decimal separator and the minus sign. Doubles are formatted through DecimalDigits:
 * ToDecimalDigits takes rounded digits from the standard library, RoundToDecimals shortens them
 * for custom formats and FixedText lays them out. Parsing goes the other way, rewriting culture
 * text into a plain form for from_chars, and gives nullopt for text it cannot accept. ParseBool
 * and FormatTimeSpan use neither string.
 */
#include "platform/culture.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

namespace vx {

namespace {

// A non-negative decimal 0.d1d2d3... x 10^pointPos. digits has no leading or trailing zeros;
// zero is empty digits with pointPos 0.
struct DecimalDigits {
  // 12.5 is "125" with pointPos 2; 0.05 is "5" with pointPos -1.
  std::string digits;
  int pointPos = 0;
};

void DropTrailingZeros(DecimalDigits& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  // Gives zero a single form, so that FormatCustom can recognise it by its empty digits.
  if (d.digits.empty()) d.pointPos = 0;
}

// The exact binary value correctly rounded to significantDigits decimal digits.
DecimalDigits ToDecimalDigits(double magnitude, int significantDigits) {
  DecimalDigits d;
  if (magnitude == 0) return d;
  std::array<char, 64> buffer{};
  // The precision counts only the digits after the point, hence one fewer than significantDigits.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                    std::chars_format::scientific, significantDigits - 1);
  const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
  const std::size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c != '.') d.digits += c;
  }
  std::size_t expStart = e + 1;
  // from_chars accepts a minus but not a plus, so the plus is skipped by hand.
  if (text[expStart] == '+') ++expStart;
  int exponent = 0;
  std::from_chars(text.data() + expStart, text.data() + text.size(), exponent);
  // Scientific text has one digit before the point, DecimalDigits none: 1.25e+01 becomes "125"
  // with pointPos 2.
  d.pointPos = exponent + 1;
  DropTrailingZeros(d);
  return d;
}

// Rounds half away from zero on the decimal digits, keeping at most `decimals` after the point.
void RoundToDecimals(DecimalDigits& d, int decimals) {
  // The number of leading digits that survive: 12.345 at two decimals has pointPos 2, so 4 of its
  // 5 digits stay.
  const int keep = d.pointPos + decimals;
  if (keep >= static_cast<int>(d.digits.size())) return;
  // The value is then below half a unit of the last kept place and rounds to zero: 0.004 at one
  // decimal has pointPos -2, so keep is -1.
  if (keep < 0) {
    d = {};
    return;
  }
  // The first dropped digit decides alone: 12.345 at two decimals looks at the 5 and gives 12.35.
  // keep may be 0, as for 0.06 at one decimal, where the 6 carries into 0.1.
  const bool roundUp = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  // Nines that take the carry would become trailing zeros, so they are dropped and the digit
  // before them goes up: 1.299 at two decimals keeps "129", which turns into "13", that is 1.3.
  if (roundUp) {
    while (!d.digits.empty() && d.digits.back() == '9') d.digits.pop_back();
    if (d.digits.empty()) {
      // All kept digits were nines (or none were kept): the carry adds a new leading digit.
      d.digits = "1";
      ++d.pointPos;
    } else {
      ++d.digits.back();
    }
  }
  // Cutting can expose zeros: 1.204 at two decimals keeps "120".
  DropTrailingZeros(d);
}

// Fixed-point text of d with at least minIntDigits before and minDecimals after the separator.
std::string FixedText(const DecimalDigits& d, int minIntDigits, int minDecimals,
                      std::string_view separator) {
  const std::size_t size = d.digits.size();
  const std::size_t intLen = static_cast<std::size_t>(std::max(d.pointPos, 0));
  const std::size_t intFromDigits = std::min(intLen, size);
  std::string intPart = d.digits.substr(0, intFromDigits);
  // Digits that end before the point are filled up with zeros: "15" with pointPos 4 is 1500.
  intPart.append(intLen - intFromDigits, '0');
  // With minIntDigits 0 nothing is added, so a half prints as ".5".
  if (intPart.size() < static_cast<std::size_t>(minIntDigits)) {
    intPart.insert(0, static_cast<std::size_t>(minIntDigits) - intPart.size(), '0');
  }
  std::string fraction;
  // A negative pointPos counts the zeros right after the point: "5" with pointPos -2 is 0.005.
  if (d.pointPos < 0) fraction.append(static_cast<std::size_t>(-d.pointPos), '0');
  if (size > intLen) fraction.append(d.digits, intLen);
  if (fraction.size() < static_cast<std::size_t>(minDecimals)) {
    fraction.append(static_cast<std::size_t>(minDecimals) - fraction.size(), '0');
  }
  if (fraction.empty()) return intPart;
  return intPart + std::string(separator) + fraction;
}

// The placeholders of a custom numeric format and the literal text around them.
struct NumberPattern {
  // Views into the format string, which must outlive the pattern.
  std::string_view prefix, suffix;
  int minIntDigits = 0;  // placeholders from the first '0' up to the point
  int minDecimals = 0;   // placeholders after the point up to the last '0'
  int maxDecimals = 0;   // all placeholders after the point
  bool hasPlaceholders = false;
};

bool IsPlaceholder(char c) { return c == '0' || c == '#'; }

// Splits the format around its first number: "x0.0#y" gives prefix x, one integer digit, one to
// two decimals and suffix y. Anything after that number, further placeholders included, is literal
// suffix.
NumberPattern ParseNumberPattern(std::string_view format) {
  NumberPattern p;
  std::size_t i = 0;
  // A point starts the number only when a placeholder follows it, so a full stop in the prefix
  // stays text.
  const auto startsNumber = [&](std::size_t at) {
    return IsPlaceholder(format[at]) ||
           (format[at] == '.' && at + 1 < format.size() && IsPlaceholder(format[at + 1]));
  };
  while (i < format.size() && !startsNumber(i)) ++i;
  p.prefix = format.substr(0, i);
  int intCount = 0;
  int firstZero = -1;
  for (; i < format.size() && IsPlaceholder(format[i]); ++i, ++intCount) {
    if (format[i] == '0' && firstZero < 0) firstZero = intCount;
  }
  // Counts from the first '0' whatever follows it: "#0##" asks for 3 digits.
  p.minIntDigits = firstZero < 0 ? 0 : intCount - firstZero;
  // The point is consumed even with no placeholder behind it, so "0." prints no point.
  if (i < format.size() && format[i] == '.') {
    for (++i; i < format.size() && IsPlaceholder(format[i]); ++i) {
      ++p.maxDecimals;
      if (format[i] == '0') p.minDecimals = p.maxDecimals;
    }
  }
  p.hasPlaceholders = intCount > 0 || p.maxDecimals > 0;
  p.suffix = format.substr(i);
  return p;
}

// The range from tab to carriage return also covers line feed, vertical tab and form feed.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Removes a leading sign; true when it was a minus. ASCII '-' always counts as a minus so that
// text typed on a keyboard parses under a culture whose minus is another character.
bool TakeSign(std::string_view& text, std::string_view minusSign) {
  // The culture's minus may be several bytes long, so it is matched as a whole. It must not be
  // empty, or it would match every text; the constructor sees to that.
  if (text.starts_with(minusSign)) {
    text.remove_prefix(minusSign.size());
    return true;
  }
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    const bool minus = text.front() == '-';
    text.remove_prefix(1);
    return minus;
  }
  return false;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](char c) { return LowerAscii(c); });
  return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return LowerAscii(a) == LowerAscii(b); }

// Accepts surrounding spaces, one sign and digits, nothing else. The magnitude is read as 64
// unsigned bits first and then held against the range of Int.
template <typename Int>
std::optional<Int> ParseInteger(std::string_view text, std::string_view minusSign) {
  text = Trim(text);
  const bool negative = TakeSign(text, minusSign);
  std::uint64_t magnitude = 0;
  // from_chars would stop at the first other character and still report success, so "12x" has to
  // be refused here.
  if (!AllDigits(text)) return std::nullopt;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (result.ec != std::errc{}) return std::nullopt;
  // The negative side reaches one further: for 32 bits, 2147483648 passes only with a minus.
  const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<Int>::max()) + (negative ? 1 : 0);
  if (magnitude > limit) return std::nullopt;
  // Two's complement wrap (defined since C++20) reaches the minimum without overflow.
  return negative ? static_cast<Int>(static_cast<std::int64_t>(0 - magnitude)) : static_cast<Int>(magnitude);
}

void AppendPadded(std::string& out, std::int64_t value, std::size_t width) {
  const std::string digits = std::to_string(value);
  if (digits.size() < width) out.append(width - digits.size(), '0');
  out += digits;
}

// Languages that write a comma before the decimals.
constexpr std::array<std::string_view, 45> kCommaLanguages = {
    "af", "az", "be", "bg", "bs", "ca", "cs", "da", "de", "el", "es", "et", "eu", "fi", "fo",
    "fr", "gl", "hr", "hu", "hy", "id", "is", "it", "ka", "kk", "lt", "lv", "mk", "nb", "nl",
    "nn", "no", "pl", "pt", "ro", "ru", "sh", "sk", "sl", "sq", "sr", "sv", "tr", "uk", "vi"};
// Regions whose language elsewhere writes a comma but which write a point.
constexpr std::array<std::string_view, 5> kPointRegions = {"de-ch", "de-li", "it-ch", "es-mx", "es-us"};

}  // namespace

// Empty arguments become the invariant "." and "-", since the parsers rely on both strings having
// at least one character.
Culture::Culture(std::string decimalSeparator, std::string minusSign)
    : decimalSeparator_(decimalSeparator.empty() ? "." : std::move(decimalSeparator)),
      minusSign_(minusSign.empty() ? "-" : std::move(minusSign)) {}

Culture Culture::Invariant() { return Culture(); }

// Takes the language up to the first separator, and the part after it as region only when that
// separator is '_' or '-'. "de_CH.UTF-8" gives de and ch, a point region, so the result is
// Invariant; "de_DE" gets the comma. Unknown and empty names are invariant too.
Culture Culture::FromName(std::string_view name) {
  constexpr std::string_view kSeparators = "_-.@";
  const std::size_t languageEnd = name.find_first_of(kSeparators);
  const std::string language = LowerAscii(name.substr(0, languageEnd));
  std::string region;
  if (languageEnd != std::string_view::npos && (name[languageEnd] == '_' || name[languageEnd] == '-')) {
    const std::string_view rest = name.substr(languageEnd + 1);
    region = LowerAscii(rest.substr(0, rest.find_first_of(kSeparators)));
  }
  const bool commaLanguage =
      std::find(kCommaLanguages.begin(), kCommaLanguages.end(), language) != kCommaLanguages.end();
  const bool pointRegion =
      std::find(kPointRegions.begin(), kPointRegions.end(), language + "-" + region) != kPointRegions.end();
  return commaLanguage && !pointRegion ? Culture(",", "-") : Invariant();
}

std::string Culture::FormatInt(std::int64_t value) const {
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
  if (value >= 0) return std::string(text);
  // Swaps the ASCII minus of to_chars for the culture's. Working on the text avoids negating the
  // value, which would overflow for the smallest one.
  text.remove_prefix(1);
  return minusSign_ + std::string(text);
}

std::string Culture::FormatCustom(double value, std::string_view format) const {
  if (format.empty() || !std::isfinite(value)) return FormatGeneral(value);
  const NumberPattern pattern = ParseNumberPattern(format);
  // A format without placeholders is literal text and the value does not show.
  if (!pattern.hasPlaceholders) return std::string(format);
  // Fifteen significant digits first, as the reference runtime does for custom formats: the
  // decimal rounding then sees 12.345 rather than its binary neighbour 12.3449999...
  DecimalDigits d = ToDecimalDigits(std::fabs(value), 15);
  RoundToDecimals(d, pattern.maxDecimals);
  // The sign is decided after rounding, so -0.001 as "0.00" gives "0.00" with no minus. It goes
  // before the prefix: -5 as "$0" gives "-$5".
  std::string out = value < 0 && !d.digits.empty() ? minusSign_ : std::string();
  out += pattern.prefix;
  out += FixedText(d, pattern.minIntDigits, pattern.minDecimals, decimalSeparator_);
  out += pattern.suffix;
  return out;
}

std::string Culture::FormatGeneral(double value, int significantDigits) const {
  const std::string sign = std::signbit(value) ? minusSign_ : std::string();
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return sign + "Infinity";
  // Drops the sign of negative zero and keeps zero, which has no digits, away from the scientific
  // branch.
  if (value == 0) return "0";
  // 17 significant digits are enough to tell any two doubles apart.
  significantDigits = std::clamp(significantDigits, 1, 17);
  const DecimalDigits d = ToDecimalDigits(std::fabs(value), significantDigits);
  // Plain notation reaches down to 0.0001 and up to as many integer digits as were asked for. With
  // 15 digits, 1e15 has pointPos 16 and becomes "1E+15"; 0.00001 has pointPos -4 and becomes
  // "1E-05".
  if (d.pointPos <= significantDigits && d.pointPos >= -3) {
    return sign + FixedText(d, 1, 0, decimalSeparator_);
  }
  std::string out = sign + d.digits.substr(0, 1);
  if (d.digits.size() > 1) out += decimalSeparator_ + d.digits.substr(1);
  const int exponent = d.pointPos - 1;
  out += 'E';
  out += exponent < 0 ? minusSign_ : "+";
  AppendPadded(out, std::abs(exponent), 2);
  return out;
}

std::optional<std::int32_t> Culture::ParseInt32(std::string_view text) const {
  return ParseInteger<std::int32_t>(text, minusSign_);
}

std::optional<std::int64_t> Culture::ParseInt64(std::string_view text) const {
  return ParseInteger<std::int64_t>(text, minusSign_);
}

std::optional<double> Culture::ParseDouble(std::string_view text) const {
  text = Trim(text);
  // Tested before the sign is taken, so a signed NaN is refused.
  if (EqualsIgnoreCase(text, "NaN")) return std::numeric_limits<double>::quiet_NaN();
  const bool negative = TakeSign(text, minusSign_);
  const double sign = negative ? -1.0 : 1.0;
  if (EqualsIgnoreCase(text, "Infinity")) return sign * std::numeric_limits<double>::infinity();

  std::string intDigits, fracDigits;
  bool seenPoint = false;
  // Collects digits up to the first character that does not fit. Grouping is unknown: "1,234" is
  // 1.234 under a comma culture and refused under a point culture.
  while (!text.empty()) {
    if (text.front() >= '0' && text.front() <= '9') {
      (seenPoint ? fracDigits : intDigits) += text.front();
      text.remove_prefix(1);
    } else if (!seenPoint && text.starts_with(decimalSeparator_)) {
      seenPoint = true;
      text.remove_prefix(decimalSeparator_.size());
    } else {
      break;
    }
  }
  // "5." and ".5" pass, a lone separator does not.
  if (intDigits.empty() && fracDigits.empty()) return std::nullopt;

  // Exponents beyond any double saturate; the result then is out of range either way.
  constexpr std::int64_t kExponentLimit = std::int64_t{1} << 40;
  std::int64_t exponent = 0;
  if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
    text.remove_prefix(1);
    const bool exponentNegative = TakeSign(text, minusSign_);
    if (!AllDigits(text)) return std::nullopt;
    // The text is all digits here, so the only possible failure is a value too large for 64 bits.
    if (std::from_chars(text.data(), text.data() + text.size(), exponent).ec != std::errc{}) {
      exponent = kExponentLimit;
    }
    // The cap also leaves room to add and subtract digit counts below without overflow.
    exponent = std::min(exponent, kExponentLimit) * (exponentNegative ? -1 : 1);
    text = {};
  }
  if (!text.empty()) return std::nullopt;

  // Normalise to 0.DIGITS x 10^order so that an out-of-range result is known to be too large
  // (order > 0) or too small.
  std::string digits = intDigits + fracDigits;
  // 12.5e3 has two integer digits, so its order is 2 + 3 = 5 and it reads 0.125e5.
  std::int64_t order = static_cast<std::int64_t>(intDigits.size()) + exponent;
  const std::size_t firstNonZero = digits.find_first_not_of('0');
  // No non-zero digit means zero whatever the exponent, even for "0e999"; a minus gives negative
  // zero.
  if (firstNonZero == std::string::npos) return sign * 0.0;
  digits.erase(0, firstNonZero);
  // Each leading zero removed moves the point: 0.05 starts as "005" with order 1 and ends as "5"
  // with order -1.
  order -= static_cast<std::int64_t>(firstNonZero);
  const std::string normal = "0." + digits + "e" + std::to_string(order);
  double magnitude = 0;
  const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), magnitude);
  // from_chars reports both ends of the range with the same error, so order tells them apart:
  // 1e400 is refused, 1e-400 becomes zero.
  if (result.ec == std::errc::result_out_of_range) {
    if (order > 0) return std::nullopt;
    return sign * 0.0;
  }
  if (result.ec != std::errc{}) return std::nullopt;
  return sign * magnitude;
}

std::optional<bool> Culture::ParseBool(std::string_view text) {
  text = Trim(text);
  if (EqualsIgnoreCase(text, "true")) return true;
  if (EqualsIgnoreCase(text, "false")) return false;
  return std::nullopt;
}

// Replaces runs of d, h, m and s by the parts of the whole seconds, fractions cut off: 3661 as
// "h:mm:ss" gives "1:01:01". A backslash or quotes make text literal.
std::string Culture::FormatTimeSpan(double seconds, std::string_view pattern) {
  // NaN fails the first comparison and counts as 0 like a negative span.
  const std::int64_t total = seconds > 0 ? (seconds < 9.2e18 ? static_cast<std::int64_t>(seconds)
                                                             : std::numeric_limits<std::int64_t>::max())
                                         : 0;
  std::string out;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c == '\\') {
      if (i + 1 < pattern.size()) out += pattern[i + 1];
      // After a backslash at the very end i passes the pattern's size, which the loop condition
      // allows for.
      i += 2;
      continue;
    }
    if (c == '\'' || c == '"') {
      // Without a closing quote find returns npos; the minimum turns that into the end, so the
      // rest is literal.
      const std::size_t close = std::min(pattern.find(c, i + 1), pattern.size());
      out += pattern.substr(i + 1, close - i - 1);
      i = close + 1;
      continue;
    }
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    // A longer run is handled in pieces: "hhh" prints as "hh" followed by "h".
    std::size_t width = std::min<std::size_t>(run, 2);
    switch (c) {
      case 'd':
        width = std::min<std::size_t>(run, 8);
        AppendPadded(out, total / 86400, width);
        break;
      case 'h':
        // Hours wrap at a day even when the pattern has no d: 90000 seconds is 25 hours and prints
        // 1.
        AppendPadded(out, total / 3600 % 24, width);
        break;
      case 'm':
        AppendPadded(out, total / 60 % 60, width);
        break;
      case 's':
        AppendPadded(out, total % 60, width);
        break;
      default:
        out += c;
        // Other characters are copied one by one, so a repeated one keeps its full length.
        width = 1;
        break;
    }
    i += width;
  }
  return out;
}

}  // namespace vx
