/*
 * Packs the bytes of a save record into a line of text and unpacks them again, refusing text that
 * was cut, mistyped or altered. Encoding appends a checksum to the bytes and writes both in base64
 * behind the prefix. Decoding runs the other way, from cheap checks on the text to the checksum
 * over the bytes, and the first failure fills the refusal and ends the work. ReadSaveCode
 * continues from there: it decodes the record, tests it against the game and sums it up for the
 * player. Nothing here changes the game, so a refused code leaves no trace.
 */
#include "persistence/save_code.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/game.h"
#include "persistence/scramble.h"
#include "platform/culture.h"
#include "platform/engine.h"

namespace vx {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::size_t kChecksumBytes = 4;

// The position in the alphabet is the six-bit value; -1 marks a character outside it, which
// DecodeSaveCode tests for before it decodes.
int Sextet(char c) {
  const std::size_t at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : int(at);
}

std::string Base64Url(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve((bytes.size() * 4 + 2) / 3);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = std::uint32_t(bytes[i]) << 16;
    if (n > 1) group |= std::uint32_t(bytes[i + 1]) << 8;
    if (n > 2) group |= bytes[i + 2];
    // n bytes give n + 1 characters, which is why no padding is needed: the single byte 0x41
    // becomes "QQ", two bytes become three characters and three become four.
    for (std::size_t k = 0; k <= n; ++k) text += kAlphabet[(group >> (18 - 6 * k)) & 63];
  }
  return text;
}

// Nullopt when text has a length no base64 text without padding has, or leftover bits that are
// not zero (both only come from a cut or mistyped code).
std::optional<std::vector<std::uint8_t>> FromBase64Url(std::string_view text) {
  // One character left over holds six bits, too few for a byte, so no encoder produces such a
  // length.
  if (text.size() % 4 == 1) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() * 3 / 4);
  std::uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    // The characters must already be checked: a -1 from Sextet would set every bit here. Bits
    // shifted out at the top belong to bytes already written, since at most 12 are pending.
    bits = (bits << 6) | std::uint32_t(Sextet(c));
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes.push_back(std::uint8_t((bits >> count) & 0xFF));
    }
  }
  // After the last byte 0, 2 or 4 bits remain, and Base64Url leaves them zero. "QQ" ends in 0000
  // and passes, while "QR" would give the same byte but ends in 0001 and is refused.
  if ((bits & ((1u << count) - 1)) != 0) return std::nullopt;
  return bytes;
}

// Returns nullopt so that a caller can fill the refusal and leave in one statement. A null refusal
// is allowed and just drops the reason.
std::nullopt_t Refuse(SaveCodeRefusal* refusal, std::string key, std::vector<std::string> values = {},
                      std::string detail = {}) {
  if (refusal) *refusal = {"ui_transfer_why_" + std::move(key), std::move(values), std::move(detail)};
  return std::nullopt;
}

// The version a code names ("VX<digits>."), or nullopt when it does not start like a save code.
std::optional<long> CodeVersion(std::string_view code) {
  // The dot must sit at index 3 to 8, so the version has one to six digits and cannot overflow a
  // long.
  if (code.size() < 4 || code.substr(0, 2) != "VX") return std::nullopt;
  const std::size_t dot = code.find('.');
  if (dot == std::string_view::npos || dot == 2 || dot > 8) return std::nullopt;
  long version = 0;
  for (char c : code.substr(2, dot - 2)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    version = version * 10 + (c - '0');
  }
  return version;
}

// Null elements and texts that are not entries are passed over, and the starting 0 is the result
// for a missing list too.
std::int32_t BestMutant(const SaveSystemData& record) {
  std::int32_t best = 0;
  if (!record.gameFieldSave) return best;
  for (const nrbf::Text& element : *record.gameFieldSave)
    if (element)
      if (const auto entry = SaveSystemHelpClass::FromJson(ScrambleText(*element))) best = std::max(best, entry->stat);
  return best;
}

// A missing or unparsable member shows as 0 in the summary instead of refusing the import.
template <typename T, typename Parse>
T Member(const nrbf::Text& member, Parse parse) {
  if (!member) return 0;
  return parse(ScrambleText(*member)).value_or(0);
}

SaveCodeSummary Summarise(const SaveSystemData& record, const Culture& culture) {
  SaveCodeSummary summary;
  auto int32 = [&](std::string_view t) { return culture.ParseInt32(t); };
  auto int64 = [&](std::string_view t) { return culture.ParseInt64(t); };
  summary.level = Member<std::int32_t>(record.currectEnemyLevel, int32);
  // The record keeps the enemy before the one the game goes on with.
  summary.subLevel = Member<std::int32_t>(record.currectEnemySubLevel, int32) + 1;
  summary.bestMutant = BestMutant(record);
  summary.coins = Member<std::int64_t>(record.coins, int64);
  summary.crystals = Member<std::int64_t>(record.cry, int64);
  summary.keys = Member<std::int64_t>(record.keys, int64);
  // A record without a readable time gives 0 here, which RecordTimeText then shows as 1900-01-01
  // 00:00:00.
  summary.savedTime = record.RecordTime(culture);
  summary.savedAt = RecordTimeText(summary.savedTime);
  return summary;
}

}  // namespace

// The usual reflected CRC-32, eight bits per table step; the text "123456789" gives 0xCBF43926.
// Codes already handed out depend on this exact result. The table is built on the first call and
// shared afterwards.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
  static const std::array<std::uint32_t, 256> kTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[i] = c;
    }
    return table;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) crc = kTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::string EncodeSaveCode(std::span<const std::uint8_t> record) {
  std::vector<std::uint8_t> payload(record.begin(), record.end());
  const std::uint32_t crc = Crc32(record);
  // Highest byte first, the order in which DecodeSaveCode shifts them back together.
  for (int shift = 24; shift >= 0; shift -= 8) payload.push_back(std::uint8_t(crc >> shift));
  return std::string(kSaveCodePrefix) + Base64Url(payload);
}

std::optional<std::vector<std::uint8_t>> DecodeSaveCode(std::string_view code, SaveCodeRefusal* refusal) {
  // Measured on the raw text, white space included, so an oversized paste is turned away before it
  // is copied.
  if (code.size() > kSaveCodeMaxLength)
    return Refuse(refusal, "too_long", {std::to_string(code.size()), std::to_string(kSaveCodeMaxLength)});
  std::string text;
  for (char c : code)
    if (!std::isspace(static_cast<unsigned char>(c))) text += c;
  if (text.empty()) return Refuse(refusal, "empty");
  const std::optional<long> version = CodeVersion(text);
  if (!version) return Refuse(refusal, "not_a_code", {std::string(kSaveCodePrefix)});
  // The version is tested before the body, so that a code in another format is reported by its
  // version and not as a bad character or damage. For version 1, a 2 is newer and a 0 is unknown.
  if (*version != kSaveCodeVersion)
    return Refuse(refusal, *version > kSaveCodeVersion ? "newer_version" : "unknown_version",
                  {std::to_string(*version), std::to_string(kSaveCodeVersion)});
  const std::string_view body = std::string_view(text).substr(kSaveCodePrefix.size());
  // Positions count from 1, include the prefix and leave out white space: a bad first character of
  // the body is reported as 5.
  for (std::size_t i = 0; i < body.size(); ++i)
    if (Sextet(body[i]) < 0)
      return Refuse(refusal, "character", {std::string(1, body[i]), std::to_string(kSaveCodePrefix.size() + i + 1)});
  std::optional<std::vector<std::uint8_t>> payload = FromBase64Url(body);
  // At least one record byte must come before the four checksum bytes, so the subtraction below
  // cannot go under zero.
  if (!payload || payload->size() <= kChecksumBytes) return Refuse(refusal, "cut");
  std::uint32_t stored = 0;
  for (std::size_t i = payload->size() - kChecksumBytes; i < payload->size(); ++i)
    stored = (stored << 8) | (*payload)[i];
  payload->resize(payload->size() - kChecksumBytes);
  // The checksum must be cut off first, because EncodeSaveCode computed it over the record's bytes
  // alone.
  if (Crc32(*payload) != stored) return Refuse(refusal, "damaged");
  return payload;
}

std::optional<SaveCodeImport> ReadSaveCode(std::string_view code, const Game& game, SaveCodeRefusal* refusal) {
  std::optional<std::vector<std::uint8_t>> bytes = DecodeSaveCode(code, refusal);
  if (!bytes) return std::nullopt;
  std::string why;
  // A matching checksum only shows that the text arrived as it was made; whether the bytes form a
  // record is decided here.
  std::optional<SaveSystemData> record = SaveSystemData::Decode(*bytes, &why);
  if (!record) return Refuse(refusal, "not_a_record", {}, why);
  why = record->Damage(game);
  if (!why.empty()) return Refuse(refusal, "unusable", {}, why);
  // Taken while record is still whole: the return below moves it into the result.
  SaveCodeSummary summary = Summarise(*record, game.GetEngine().GetCulture());
  return SaveCodeImport{std::move(*record), std::move(*bytes), std::move(summary)};
}

std::string RecordTimeText(double seconds) {
  // Turns away NaN, infinities and negatives, and the upper bound keeps the cast to a 64-bit
  // integer in range.
  if (!std::isfinite(seconds) || seconds < 0 || seconds > 1e12) return "unknown";
  const std::int64_t whole = std::int64_t(seconds);
  // Days from 1900-01-01 to a civil date (the inverse of SaveSystem::LocalTime's count).
  std::int64_t z = whole / 86400 - 25567 + 719468;  // 25567 days from 1900 to 1970
  // Works in cycles of 400 years, 146097 days each, with years that begin on 1 March so that the
  // leap day comes last. Second 0 gives z = 693901, era 4, day 109513 of the cycle, year 299 of it
  // and day 306 of that year.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0, so day 306 gives mp = 10, which becomes day 1 of month 1.
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the March year that began before them, hence the extra one: 299
  // + 1600 + 1 = 1900.
  const std::int64_t year = yoe + era * 400 + (month <= 2);
  const std::int64_t rest = whole % 86400;
  char text[96];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", (long long)year, (long long)month,
                (long long)day, (long long)(rest / 3600), (long long)(rest / 60 % 60), (long long)(rest % 60));
  return text;
}

}  // namespace vx
