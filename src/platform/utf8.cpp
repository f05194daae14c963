/*
 * Both whole-text functions walk from offset 0 and advance by what Utf8SequenceLength reports, so
 * the search and the repair agree on which bytes are well-formed.
 */
#include "platform/utf8.h"

#include <cstdint>

namespace vx {

std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos) {
  const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(text[pos + i]); };
  const std::uint8_t lead = at(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint8_t low = 0x80;  // bounds of the second byte, narrower after some lead bytes
  std::uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // E0 followed by less than A0 would be an overlong form of a value below U+0800; ED followed
    // by more than 9F would be a surrogate.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The size test must come first: it keeps at(1) and the loop below from reading past the end.
  if (text.size() - pos < length || at(1) < low || at(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (at(i) < 0x80 || at(i) > 0xBF) return 0;
  }
  return length;
}

std::size_t FirstInvalidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, pos);
    if (length == 0) return pos;
    pos += length;
  }
  return std::string_view::npos;
}

std::string RepairedUtf8(std::string_view text) {
  std::string repaired;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, pos);
    repaired += length == 0 ? std::string_view("\xEF\xBF\xBD") : text.substr(pos, length);
    // Skipping one byte retries at the next: E2 82 41 becomes two U+FFFD, then A.
    pos += length == 0 ? 1 : length;
  }
  return repaired;
}

}  // namespace vx
