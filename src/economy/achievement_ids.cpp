/*
 * Turns the settings text into the fifteen identifiers and answers lookups by game key. One
 * constant table ties each game key to its settings entry and to the member holding the
 * identifier, so parsing, lookup and listing all walk the same rows. Parsing fills a fresh object
 * and returns it only if every table entry is there exactly once and well formed; otherwise it
 * throws, so the caller never receives a half-filled set.
 */
#include "economy/achievement_ids.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace vx {

namespace {

// The member pointer lets one row serve both directions: Parse writes through it, ForKey and All
// read through it.
struct Entry {
  const char* key;       // the game's name of the achievement
  const char* constant;  // the entry of the settings file
  std::string AchievementIds::*field;
};

constexpr std::size_t kIdLength = 18;

// Row order is the order of All. The size is fixed at 15: removing a row without lowering it would
// leave null names, which the string comparisons below cannot take.
const std::array<Entry, 15> kEntries{{
    {"achievementMergeLevel5Mutant", "achievement_plated_bear", &AchievementIds::achievement_plated_bear},
    {"achievementMergeLevel10Mutant", "achievement_fighting_terrier", &AchievementIds::achievement_fighting_terrier},
    {"achievementMergeLevel30Mutant", "achievement_cyber_mutant", &AchievementIds::achievement_cyber_mutant},
    {"achievementKillSecondBoss", "achievement_wooden_boar", &AchievementIds::achievement_wooden_boar},
    {"achievementKillBoss5", "achievement_poisonous_bulldog", &AchievementIds::achievement_poisonous_bulldog},
    {"achievementKillBoss10", "achievement_muscles_rhinoceros", &AchievementIds::achievement_muscles_rhinoceros},
    {"achievementKillTheBossAtTheLastSecond", "achievement_better_late_than_never",
     &AchievementIds::achievement_better_late_than_never},
    {"achievementDeal10CritsInARow", "achievement_crit_king", &AchievementIds::achievement_crit_king},
    {"achievementDeal333DamageOrMoreInOneShot", "achievement_333", &AchievementIds::achievement_333},
    {"achievementSpend20MilCoins", "achievement_big_spender", &AchievementIds::achievement_big_spender},
    {"achievementUpgradeChanceToDropACrystalTo50", "achievement_crystal_clear",
     &AchievementIds::achievement_crystal_clear},
    {"achievementUpgradeMutationsSpeedTo5Seconds", "achievement_i_am_speed", &AchievementIds::achievement_i_am_speed},
    {"achievementUnlockSpecialStrike", "achievement_one_hit_wonder", &AchievementIds::achievement_one_hit_wonder},
    {"achievementUnlockUltimateSmite", "achievement_smite_me_oh_mighty_smiter",
     &AchievementIds::achievement_smite_me_oh_mighty_smiter},
    {"achievementCollect20Chests", "achievement_master_lockpick", &AchievementIds::achievement_master_lockpick},
}};

// Plain ASCII ranges, so the answer does not depend on the locale.
bool IsIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsIdentifier(const std::string& text) {
  return text.size() == kIdLength && std::all_of(text.begin(), text.end(), IsIdentifierChar);
}

[[noreturn]] void Fail(const std::string& file, const std::string& what) {
  throw std::runtime_error("achievement identifiers " + file + ": " + what);
}

// The result points into the constant table and stays valid; null means the name is unknown.
const Entry* FindConstant(const std::string& constant) {
  for (const Entry& entry : kEntries)
    if (constant == entry.constant) return &entry;
  return nullptr;
}

}  // namespace

std::string AchievementIds::ForKey(const std::string& key) const {
  for (const Entry& entry : kEntries)
    if (key == entry.key) return this->*entry.field;
  return {};
}

std::vector<AchievementIds::Achievement> AchievementIds::All() const {
  std::vector<Achievement> all;
  for (const Entry& entry : kEntries) {
    // Recognised by its field, not its name: this row gets 20 steps, the others 0.
    const bool incremental = entry.field == &AchievementIds::achievement_master_lockpick;
    all.push_back({entry.constant, this->*entry.field, incremental ? kChestSteps : 0});
  }
  return all;
}

AchievementIds AchievementIds::Parse(std::string_view jsonText, const std::string& file) {
  // The parser keeps only the last of repeated names, so they are counted while parsing.
  std::map<std::string, int> seen;
  const auto countNames = [&seen](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    // Depth 1 is a key of the outermost object; keys nested deeper are not counted. Returning true
    // keeps every parsed element, as false would drop it.
    if (event == nlohmann::json::parse_event_t::key && depth == 1) ++seen[parsed.get<std::string>()];
    return true;
  };
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(jsonText.begin(), jsonText.end(), countNames);
  } catch (const nlohmann::json::exception& e) {
    Fail(file, std::string("not valid JSON (") + e.what() + ")");
  }
  // Checked before the loop over items, which would also accept an array and present its indices
  // as names.
  if (!root.is_object()) Fail(file, "expected one object of constant names and identifiers");
  // With "achievement_333" given twice, root holds one value but seen holds 2, so the text is
  // refused here.
  for (const auto& [name, count] : seen)
    if (count > 1) Fail(file, "entry \"" + name + "\" appears " + std::to_string(count) + " times");

  AchievementIds ids;
  for (const auto& [name, value] : root.items()) {
    const Entry* entry = FindConstant(name);
    if (!entry) Fail(file, "unknown entry \"" + name + "\"");
    // The type test comes first because get would throw the library's own exception on a number or
    // null, outside the try above.
    if (!value.is_string() || !IsIdentifier(value.get<std::string>()))
      Fail(file, "entry \"" + name + "\" must be " + std::to_string(kIdLength) +
                     " letters, digits or underscores, not " + value.dump());
    ids.*(entry->field) = value.get<std::string>();
  }
  // Unknown and repeated names are already refused, so only gaps remain: "{}" gets this far and
  // fails on achievement_plated_bear.
  for (const Entry& entry : kEntries)
    if (!root.contains(entry.constant)) Fail(file, std::string("missing entry \"") + entry.constant + "\"");
  return ids;
}

}  // namespace vx
