/*
 * Runs a text through UTF-8 decoding, a 16-bit XOR and UTF-8 encoding, so ScrambleText serves both
 * to scramble and to unscramble. ToUtf16 eats its input through TakeCodePoint, one code point at a
 * time, and ToUtf8 joins surrogate pairs again before AppendUtf8 writes them. Malformed input
 * never stops the conversion: it becomes U+FFFD and goes on.
 */
#include "persistence/scramble.h"

#include <vector>

namespace vx {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// One code point from the front of text (shortest form only, no surrogates, at most U+10FFFF);
// a malformed sequence gives U+FFFD and consumes its first byte.
char32_t TakeCodePoint(std::string_view& text) {
  // text must not be empty, since byte 0 is read unchecked; ToUtf16 calls this only while input is
  // left.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  // Length 0 marks a byte that cannot lead: a continuation byte (80..BF) or F8 and above.
  std::size_t length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
  char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
  bool valid = length != 0 && text.size() >= length;
  for (std::size_t i = 1; valid && i < length; ++i) {
    valid = IsContinuation(byte(i));
    c = (c << 6) | (byte(i) & 0x3F);
  }
  // Indexed by length: C0 80 decodes to 0, below 0x80, and is refused as an overlong form.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (!valid || c < kSmallest[length] || c > 0x10FFFF || IsSurrogate(c)) {
    text.remove_prefix(1);
    return kReplacement;
  }
  text.remove_prefix(length);
  return c;
}

std::vector<char16_t> ToUtf16(std::string_view utf8) {
  std::vector<char16_t> units;
  units.reserve(utf8.size());
  while (!utf8.empty()) {
    const char32_t c = TakeCodePoint(utf8);
    if (c < 0x10000) {
      units.push_back(static_cast<char16_t>(c));
    } else {
      // U+1F600 leaves 0xF600 after the subtraction, giving D83D here and DE00 below.
      units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
  }
  return units;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string ToUtf8(const std::vector<char16_t>& units) {
  std::string out;
  out.reserve(units.size() * 3);
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char32_t unit = units[i];
    // XOR can turn two ordinary characters into a valid pair, U+8310 and U+852D into D83D DE00, so
    // pairs are looked for after it too.
    const bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                      units[i + 1] <= 0xDFFF;
    if (pair) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00));
    } else {
      AppendUtf8(out, IsSurrogate(unit) ? kReplacement : unit);
    }
  }
  return out;
}

}  // namespace

std::string ScrambleText(std::string_view utf8) {
  std::vector<char16_t> units = ToUtf16(utf8);
  // '5' (0x35) becomes U+5B18, so one byte of ASCII grows to three.
  for (char16_t& unit : units) unit = static_cast<char16_t>(unit ^ kSaveKey);
  return ToUtf8(units);
}

}  // namespace vx
