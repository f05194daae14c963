// Progress: what a kill may not lose, as the game holds it in memory (read from the console's
// `dump`) or as a save record holds it. Owns the comparison of the two: the parts that only grow
// while the kill test's player plays (the field's worth, coins spent, upgrade levels, the enemy
// level), and reads a save file's bytes with the game's own strict reader, refusing any record
// that is not whole.
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace vx::app::kill {

struct Progress {
  static constexpr int kRows = 5, kColumns = 4;
  // Slot stats by row and column: a mutant's level, 0 for an empty slot (a dropped item counts
  // as empty, as the save keeps it).
  std::array<std::array<int, kColumns>, kRows> field{};
  std::map<std::string, int> upgrades;
  std::int64_t coins = 0, spentCoins = 0, cry = 0, keys = 0;
  int enemyLevel = 0;
  // A save's savedTime (seconds since 1900 in local time); 0 in a dump's progress.
  double savedTime = 0;

  // Grows by at least one with every spawn (a mutant is added) and every merge (two become one
  // of the same worth): twice the field's worth in level-1 mutants, less the mutants on it.
  std::int64_t FieldProgress() const;
};

// The progress in a `dump` answer; nullopt with *error naming what is missing.
std::optional<Progress> ProgressOfDump(const nlohmann::json& dump, std::string* error);

// The progress in a save file's bytes, read as the game reads them; nullopt with *error saying
// why the bytes are not a whole record (cut, not a record, a member or an entry missing or
// unreadable, a field that is not 5 × 4).
std::optional<Progress> ProgressOfSave(std::span<const std::uint8_t> bytes, std::string* error);

// What `later` lost of `earlier`: empty when every growing part of later is at least earlier's,
// else the first part that went back, with both values.
std::string Lost(const Progress& earlier, const Progress& later);

// What differs between a save and the game that has just loaded it, beyond what the first frames
// of play may add (spawns onto empty slots, coins and crystals of hits and kills): empty when the
// game holds the save.
std::string NotLoaded(const Progress& saved, const Progress& loaded);

}  // namespace vx::app::kill
