// Save codes: the bytes of a save record as one line of text that survives copy and paste through
// chat apps and e-mail, so progress moves between devices without an account. A code is the
// prefix "VX1." followed by URL-safe base64 (no padding, no white space) of the record's bytes and
// their CRC-32 (4 bytes, big-endian). Owns the code's format, its checks and the summary a player
// sees before importing; pure functions that never touch the game or its files (SaveSystem's
// ImportRecord writes an accepted record).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/save_record.h"

namespace vx {

class Culture;
class Game;

// The version this game writes and reads, and the prefix that carries it.
constexpr int kSaveCodeVersion = 1;
constexpr std::string_view kSaveCodePrefix = "VX1.";
// A code longer than this is refused before it is decoded: a real record is a few kilobytes.
constexpr std::size_t kSaveCodeMaxLength = 64 * 1024;

std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

// Why a code was refused: the key of the text table's sentence a player reads ("ui_transfer_why_cut"),
// what fills its "{0}", "{1}", ..., and the record reader's own words where it refused the record.
struct SaveCodeRefusal {
  std::string key;
  std::vector<std::string> values;
  std::string detail;
};

// The code of record (the MS-NRBF bytes of a save record).
std::string EncodeSaveCode(std::span<const std::uint8_t> record);
// The record's bytes in code, or nullopt with *refusal saying why. White space anywhere in the
// code is ignored (a mail program may have wrapped it). Checks the code only, not the record: see
// ReadSaveCode.
std::optional<std::vector<std::uint8_t>> DecodeSaveCode(std::string_view code, SaveCodeRefusal* refusal);

// What a code holds, as the import window and the console show it.
struct SaveCodeSummary {
  std::int32_t level = 0;
  std::int32_t subLevel = 0;    // the enemy of the level that the game goes on with
  std::int32_t bestMutant = 0;  // the highest mutant level on the field; 0 for an empty field
  std::int64_t coins = 0;
  std::int64_t crystals = 0;
  std::int64_t keys = 0;
  double savedTime = 0;  // seconds from 1900-01-01 local time, as the record keeps it
  std::string savedAt;   // savedTime as "YYYY-MM-DD HH:MM:SS"
};

// A code that passed every check: its record, the record's bytes and what it holds.
struct SaveCodeImport {
  SaveSystemData record;
  std::vector<std::uint8_t> bytes;
  SaveCodeSummary summary;
};

// The code checked as strictly as the save file is at start-up: the code's format and checksum,
// then the record's decoding and its fitness for game. Nullopt with *refusal saying why.
std::optional<SaveCodeImport> ReadSaveCode(std::string_view code, const Game& game, SaveCodeRefusal* refusal);

// A record time (seconds from 1900-01-01) as "YYYY-MM-DD HH:MM:SS".
std::string RecordTimeText(double seconds);

}  // namespace vx
