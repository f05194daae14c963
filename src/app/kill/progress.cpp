/*
 * Turns the game's state into a Progress from either of two sources, a JSON dump of the running
 * game or the bytes of its save file, and compares two such records. Both readers return nullopt
 * and fill in error when their input is incomplete or does not read. Lost asks whether a later
 * state fell behind an earlier one, while NotLoaded asks whether a started game matches the save
 * it came from. Both comparisons return an empty string when all is well, otherwise a description
 * of the first difference found.
 */
#include "app/kill/progress.h"

#include <utility>
#include <vector>

#include "persistence/save_record.h"
#include "persistence/scramble.h"
#include "platform/culture.h"

namespace vx::app::kill {

namespace {

using Json = nlohmann::json;

// The members a whole record holds, every one of them present.
const nrbf::Text SaveSystemData::*const kTextMembers[] = {&SaveSystemData::currectEnemyLevel,
                                                          &SaveSystemData::currectEnemySubLevel,
                                                          &SaveSystemData::coins,
                                                          &SaveSystemData::spentCoins,
                                                          &SaveSystemData::cry,
                                                          &SaveSystemData::keys,
                                                          &SaveSystemData::bonusTimer,
                                                          &SaveSystemData::chest1Number,
                                                          &SaveSystemData::chest2Number,
                                                          &SaveSystemData::chest3Number,
                                                          &SaveSystemData::forceShowBossFightBtn,
                                                          &SaveSystemData::tutorial,
                                                          &SaveSystemData::selectedAge,
                                                          &SaveSystemData::shownGDPRConsentForm,
                                                          &SaveSystemData::showPersonalisedAds,
                                                          &SaveSystemData::lastDownloadedLocationIsEu,
                                                          &SaveSystemData::isInEU,
                                                          &SaveSystemData::soundOptions,
                                                          &SaveSystemData::reviewShowed,
                                                          &SaveSystemData::savedTime};

// The member must be present, since it is dereferenced unchecked; ProgressOfSave goes through
// kTextMembers before it calls this.
std::optional<std::int64_t> Number(const nrbf::Text& member) {
  return Culture::Invariant().ParseInt64(ScrambleText(*member));
}

// The entries of a list member, each one unscrambled and read; nullopt when one is missing or
// not an entry.
std::optional<std::vector<SaveSystemHelpClass>> Entries(const nrbf::TextArray& list) {
  // The list itself must not be null, which the caller tests. An empty list gives an empty vector,
  // not nullopt.
  std::vector<SaveSystemHelpClass> entries;
  for (const nrbf::Text& text : *list) {
    if (!text) return std::nullopt;
    std::optional<SaveSystemHelpClass> entry = SaveSystemHelpClass::FromJson(ScrambleText(*text));
    if (!entry) return std::nullopt;
    entries.push_back(std::move(*entry));
  }
  return entries;
}

// Why entries are not one of every slot of the field, or "".
std::string FieldDamage(const std::vector<SaveSystemHelpClass>& slots) {
  // With exactly 20 entries, all in range and none repeated, every slot must occur once, so no
  // separate search for missing slots is needed.
  if (slots.size() != std::size_t(Progress::kRows * Progress::kColumns))
    return "the field has " + std::to_string(slots.size()) + " slots, not 20";
  std::array<std::array<bool, Progress::kColumns>, Progress::kRows> seen{};
  for (const SaveSystemHelpClass& slot : slots) {
    // The range tests must come before the lookup in seen, which x and y index. Here x is the row
    // (0 to 4) and y the column (0 to 3); a stat of 0 is accepted, a negative one is not.
    if (slot.x < 0 || slot.x >= Progress::kRows || slot.y < 0 || slot.y >= Progress::kColumns || slot.stat < 0 ||
        seen[std::size_t(slot.x)][std::size_t(slot.y)])
      return "the field holds a slot that is not one of its own: " + slot.ToJson();
    seen[std::size_t(slot.x)][std::size_t(slot.y)] = true;
  }
  return "";
}

// Equal values pass. With 12 earlier and 9 later, the text says that what went back from 12 to 9.
std::string Compare(const char* what, std::int64_t earlier, std::int64_t later) {
  return later >= earlier
             ? ""
             : std::string(what) + " went back from " + std::to_string(earlier) + " to " + std::to_string(later);
}

}  // namespace

// Each mutant of level n, up to 41, counts 2^n - 1, so replacing an equal pair with one a level
// higher raises the total by 1. Two of level 3 give worth 8 and mutants 2, so 14; one of level 4
// gives worth 8 and mutants 1, so 15. A plain sum of levels would fall from 6 to 4 and make a
// merge look like lost progress.
std::int64_t Progress::FieldProgress() const {
  std::int64_t worth = 0, mutants = 0;
  for (const auto& row : field)
    for (const int stat : row)
      if (stat > 0) {
        // The cap on the shift keeps the sum over 20 slots well inside 64 bits; levels above 41
        // count the same as 41.
        worth += std::int64_t{1} << std::min(stat - 1, 40);
        ++mutants;
      }
  return 2 * worth - mutants;
}

// A missing field or a wrong type makes the JSON library throw, and the catch below turns that,
// like the size errors thrown here, into error and nullopt. savedTime is not filled in from a
// dump.
std::optional<Progress> ProgressOfDump(const Json& dump, std::string* error) {
  try {
    const Json& fields = dump.at("fields");
    Progress progress;
    const Json& field = fields.at("gameField");
    if (field.size() != std::size_t(Progress::kRows)) throw std::runtime_error("the field does not have 5 rows");
    for (int r = 0; r < Progress::kRows; ++r) {
      if (field[std::size_t(r)].size() != std::size_t(Progress::kColumns))
        throw std::runtime_error("a row of the field does not have 4 slots");
      // Negative values, which stand for dropped items in the dump, become 0, so they count as
      // empty slots in both comparisons.
      for (int c = 0; c < Progress::kColumns; ++c)
        progress.field[std::size_t(r)][std::size_t(c)] = std::max(field[std::size_t(r)][std::size_t(c)].get<int>(), 0);
    }
    for (const auto& [id, level] : fields.at("upgrades").items()) progress.upgrades[id] = level.get<int>();
    progress.coins = fields.at("coins").get<std::int64_t>();
    progress.spentCoins = fields.at("spentCoins").get<std::int64_t>();
    progress.cry = fields.at("cry").get<std::int64_t>();
    progress.keys = fields.at("keys").get<std::int64_t>();
    progress.enemyLevel = fields.at("currectEnemyLevel").get<int>();
    return progress;
  } catch (const std::exception& e) {
    *error = std::string("the dump does not say the game's progress: ") + e.what();
    return std::nullopt;
  }
}

std::optional<Progress> ProgressOfSave(std::span<const std::uint8_t> bytes, std::string* error) {
  const std::optional<SaveSystemData> record = SaveSystemData::Decode(bytes, error);
  if (!record) return std::nullopt;
  // This must run before any call to Number or ScrambleText below, as those dereference the
  // members.
  for (const nrbf::Text SaveSystemData::*member : kTextMembers)
    if (!(*record.*member)) {
      *error = "a member of the record is missing";
      return std::nullopt;
    }
  // A missing list is caught here because Entries dereferences its argument; it then fails just
  // like a list with a bad entry.
  const auto slots = record->gameFieldSave ? Entries(record->gameFieldSave) : std::nullopt;
  const auto upgrades = record->upgradesSave ? Entries(record->upgradesSave) : std::nullopt;
  if (!slots || !upgrades) {
    *error = "a list of the record is missing or holds an entry that is not one";
    return std::nullopt;
  }
  // The check has to precede the copying of slots further down, where x and y index the array
  // without another test.
  if (const std::string damage = FieldDamage(*slots); !damage.empty()) {
    *error = damage;
    return std::nullopt;
  }
  Progress progress;
  for (const SaveSystemHelpClass& slot : *slots) progress.field[std::size_t(slot.x)][std::size_t(slot.y)] = slot.stat;
  // Should an upgrade id occur twice, the later entry replaces the earlier one.
  for (const SaveSystemHelpClass& upgrade : *upgrades) progress.upgrades[upgrade.id] = upgrade.stat;
  const auto coins = Number(record->coins), spent = Number(record->spentCoins), cry = Number(record->cry),
             keys = Number(record->keys), level = Number(record->currectEnemyLevel);
  const std::optional<double> savedTime =
      SaveSystemData::ParseTime(Culture::Invariant(), ScrambleText(*record->savedTime));
  // The sub-level only has to read as a number; its value is not kept in Progress.
  if (!coins || !spent || !cry || !keys || !level || !Number(record->currectEnemySubLevel) || !savedTime) {
    *error = "a number of the record does not read";
    return std::nullopt;
  }
  progress.coins = *coins;
  progress.spentCoins = *spent;
  progress.cry = *cry;
  progress.keys = *keys;
  progress.enemyLevel = int(*level);
  progress.savedTime = *savedTime;
  return progress;
}

// Later may be ahead of earlier in anything, since a game can save again after its last dump.
// Coins, cry and keys are not compared, so a drop in those is not reported.
std::string Lost(const Progress& earlier, const Progress& later) {
  std::string lost = Compare("the field's progress", earlier.FieldProgress(), later.FieldProgress());
  if (lost.empty()) lost = Compare("the coins spent", earlier.spentCoins, later.spentCoins);
  if (lost.empty()) lost = Compare("the enemy level", earlier.enemyLevel, later.enemyLevel);
  // Only the upgrades of the earlier state are looked up; one found solely in the later state is
  // no loss.
  for (const auto& [id, level] : earlier.upgrades) {
    if (!lost.empty()) break;
    const auto found = later.upgrades.find(id);
    lost = found == later.upgrades.end() ? "the upgrade " + id + " is missing"
                                         : Compare(("the level of " + id).c_str(), level, found->second);
  }
  return lost;
}

// Stricter than Lost: apart from what may grow while the game starts, the values must be equal, so
// being ahead of the save is also reported.
std::string NotLoaded(const Progress& saved, const Progress& loaded) {
  for (int r = 0; r < Progress::kRows; ++r)
    for (int c = 0; c < Progress::kColumns; ++c) {
      // Only slots occupied in the save are compared. A slot saved as 0 may hold 1 by the time of
      // the dump, but one saved as 3 must still hold 3, and 4 is reported too.
      const int was = saved.field[std::size_t(r)][std::size_t(c)], is = loaded.field[std::size_t(r)][std::size_t(c)];
      if (was > 0 && is != was)
        return "slot " + std::to_string(r) + " " + std::to_string(c) + " holds " + std::to_string(is) +
               " where the save has " + std::to_string(was);
    }
  // The whole collections are compared, so an upgrade present on one side only is a difference,
  // even at level 0.
  if (loaded.upgrades != saved.upgrades) return "the upgrade levels differ from the save's";
  if (loaded.spentCoins != saved.spentCoins || loaded.keys != saved.keys || loaded.enemyLevel != saved.enemyLevel)
    return "the coins spent, the keys or the enemy level differ from the save's";
  // Coins and cry may have grown since loading, so only a smaller amount is an error.
  if (loaded.coins < saved.coins || loaded.cry < saved.cry) return "fewer coins or crystals than the save holds";
  return "";
}

}  // namespace vx::app::kill
