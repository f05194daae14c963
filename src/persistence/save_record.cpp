/*
 * Converts between the running game and the bytes of a save record. Saving copies the game's
 * values into scrambled texts, one per member, and Encode writes them in the order of two member
 * tables. Decode goes back from bytes to texts and demands exactly the members of those tables,
 * but leaves the texts scrambled and unparsed. Damage then holds the two lists against a game, so
 * it needs a record that is already decoded. The same tables drive both directions, which keeps
 * writer and reader in step.
 */
#include "persistence/save_record.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/game.h"
#include "persistence/scramble.h"
#include "platform/engine.h"
#include "services/game_manager.h"

namespace vx {

namespace {

// The members in the file's order, by their names there: the two lists first, then the texts.
struct ListMember {
  // The name as it stands in the written bytes. Changing it makes existing records fail the layout
  // check, even if the C++ field keeps its name.
  const char* name;
  // A pointer to the member, so that Encode and Decode can loop over the tables instead of naming
  // each field.
  nrbf::TextArray SaveSystemData::*field;
};
struct TextMember {
  const char* name;
  nrbf::Text SaveSystemData::*field;
};

// Order is part of the format: MemberLayoutDamage compares position by position, so adding,
// removing or moving a row here or in the table below makes records written before unreadable.
constexpr ListMember kListMembers[] = {
    {"gameFieldSave", &SaveSystemData::gameFieldSave},
    {"upgradesSave", &SaveSystemData::upgradesSave},
};
// With the two lists these twenty make 22 members. A new one also needs a line in the constructor,
// to be filled, and one in RestoreSave, to be loaded.
constexpr TextMember kTextMembers[] = {
    {"currectEnemyLevel", &SaveSystemData::currectEnemyLevel},
    {"currectEnemySubLevel", &SaveSystemData::currectEnemySubLevel},
    {"coins", &SaveSystemData::coins},
    {"spentCoins", &SaveSystemData::spentCoins},
    {"cry", &SaveSystemData::cry},
    {"keys", &SaveSystemData::keys},
    {"bonusTimer", &SaveSystemData::bonusTimer},
    {"chest1Number", &SaveSystemData::chest1Number},
    {"chest2Number", &SaveSystemData::chest2Number},
    {"chest3Number", &SaveSystemData::chest3Number},
    {"forceShowBossFightBtn", &SaveSystemData::forceShowBossFightBtn},
    {"tutorial", &SaveSystemData::tutorial},
    {"selectedAge", &SaveSystemData::selectedAge},
    {"shownGDPRConsentForm", &SaveSystemData::shownGDPRConsentForm},
    {"showPersonalisedAds", &SaveSystemData::showPersonalisedAds},
    {"lastDownloadedLocationIsEu", &SaveSystemData::lastDownloadedLocationIsEu},
    {"isInEU", &SaveSystemData::isInEU},
    {"soundOptions", &SaveSystemData::soundOptions},
    {"reviewShowed", &SaveSystemData::reviewShowed},
    {"savedTime", &SaveSystemData::savedTime},
};

// Takes the table as an array reference so that its size comes along. The comparison is by
// content, because name is a std::string, and the result points into the table.
template <typename Member, std::size_t N>
const Member* FindMember(const Member (&members)[N], const std::string& name) {
  const auto it =
      std::find_if(std::begin(members), std::end(members), [&](const Member& m) { return name == m.name; });
  return it == std::end(members) ? nullptr : it;
}

// Why the record's members are not exactly ours, names in order; empty when they are.
std::string MemberLayoutDamage(const nrbf::ClassRecord& record) {
  std::vector<std::string_view> expected;
  for (const ListMember& member : kListMembers) expected.push_back(member.name);
  for (const TextMember& member : kTextMembers) expected.push_back(member.name);
  // Sizes are compared first, so the loop below can index the record's members by the expected
  // positions.
  if (record.members.size() != expected.size())
    return "it has " + std::to_string(record.members.size()) + " members, not " + std::to_string(expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    if (record.members[i].name != expected[i])
      return "its member " + std::to_string(i + 1) + " is \"" + record.members[i].name + "\", not " +
             std::string(expected[i]);
  return {};
}

nrbf::Text Scrambled(std::string_view plain) { return ScrambleText(plain); }

// Accepts whole numbers only: a missing key, a text, or 3.0, which the JSON library holds as
// floating point, gives nullopt.
std::optional<std::int32_t> Int32Of(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return std::nullopt;
  const std::int64_t value = it->get<std::int64_t>();
  // A number beyond the signed 64-bit range would wrap in value: 18446744073709551615 would turn
  // into -1 and pass the range test below.
  if (it->is_number_unsigned() &&
      it->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
    return std::nullopt;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// The first list element that is not an entry, or that check refuses, as a reason; empty when all pass.
template <typename Check>
std::string ListDamage(const nrbf::TextArray& list, const char* what, Check check) {
  // A missing list is no damage, since restoring then keeps what the game has.
  if (!list) return {};
  for (std::size_t i = 0; i < list->size(); ++i) {
    const nrbf::Text& element = (*list)[i];
    const std::optional<SaveSystemHelpClass> entry =
        element ? SaveSystemHelpClass::FromJson(ScrambleText(*element)) : std::nullopt;
    if (!entry) return std::string(what) + " entry " + std::to_string(i) + " is not an entry";
    // check sees only well-formed entries and answers with the end of a sentence, or with an empty
    // string to accept.
    if (std::string problem = check(*entry); !problem.empty())
      return std::string(what) + " entry " + std::to_string(i) + " " + problem;
  }
  return {};
}

}  // namespace

// Put together by hand to fix the key order, which the library would otherwise sort by name: row
// 2, column 3, level 5 gives {"id":"","x":2,"y":3,"stat":5}. The id still goes through the library
// for quoting, and the replace handler swaps invalid UTF-8 for a substitute character where dump
// would throw.
std::string SaveSystemHelpClass::ToJson() const {
  return "{\"id\":" + nlohmann::json(id).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
         ",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + ",\"stat\":" + std::to_string(stat) +
         "}";
}

std::optional<SaveSystemHelpClass> SaveSystemHelpClass::FromJson(std::string_view json) {
  // With exceptions switched off, broken JSON comes back as a discarded value, which is not an
  // object and so fails the next test.
  const nlohmann::json object = nlohmann::json::parse(json, nullptr, false);
  if (!object.is_object()) return std::nullopt;
  const auto id = object.find("id");
  const std::optional<std::int32_t> x = Int32Of(object, "x"), y = Int32Of(object, "y"),
                                    stat = Int32Of(object, "stat");
  // All four keys are required with the right type, but other keys are ignored and their order is
  // free.
  if (id == object.end() || !id->is_string() || !x || !y || !stat) return std::nullopt;
  return SaveSystemHelpClass{id->get<std::string>(), *x, *y, *stat};
}

// Takes a snapshot of the game. Numbers are formatted with the engine's culture, so reading them
// back has to go through a Culture as well. manager may be null.
SaveSystemData::SaveSystemData(const Game& game, const GameManager* manager) {
  const Culture& culture = game.GetEngine().GetCulture();
  std::vector<nrbf::Text> slots;
  for (std::size_t r = 0; r < game.gameField.size(); ++r)
    for (std::size_t c = 0; c < game.gameField[r].size(); ++c) {
      // A dropped item is not kept: its slot is saved empty.
      const SaveSystemHelpClass entry{"", std::int32_t(r), std::int32_t(c),
                                      std::max(game.gameField[r][c].stat, 0)};
      // Empty slots are written too, with level 0, so loading also clears slots that were filled
      // before.
      slots.push_back(Scrambled(entry.ToJson()));
    }
  gameFieldSave = std::move(slots);
  // An upgrade is identified by its id alone; x and y are 0 only because FromJson insists on them.
  std::vector<nrbf::Text> upgrades;
  for (const SimpleUpgrade& upgrade : game.upgrades.allUpgrades)
    upgrades.push_back(Scrambled(SaveSystemHelpClass{upgrade.id, 0, 0, upgrade.level}.ToJson()));
  upgradesSave = std::move(upgrades);

  currectEnemyLevel = Scrambled(culture.FormatInt(game.currectEnemyLevel));
  // One less than the field: the next enemy created counts it up again. A sub-level just loaded is
  // that already; one less again would lose an enemy at every start that saves before the enemy.
  const std::int64_t subLevel = game.currectEnemySubLevel;
  // With enemy 4 on the field 3 is saved; after loading, while that 3 still waits for its enemy, 3
  // is saved again. The 64-bit copy keeps the subtraction from overflowing.
  currectEnemySubLevel = Scrambled(culture.FormatInt(game.subLevelAwaitsEnemy ? subLevel : subLevel - 1));
  coins = Scrambled(culture.FormatInt(game.coins));
  spentCoins = Scrambled(culture.FormatInt(game.spentCoins));
  cry = Scrambled(culture.FormatInt(game.cry));
  keys = Scrambled(culture.FormatInt(game.keys));
  bonusTimer = Scrambled(culture.FormatInt(game.bonusTimer));
  chest1Number = Scrambled(culture.FormatInt(game.chest1Number));
  chest2Number = Scrambled(culture.FormatInt(game.chest2Number));
  chest3Number = Scrambled(culture.FormatInt(game.chest3Number));
  forceShowBossFightBtn = Scrambled(Culture::FormatBool(game.forceShowBossFightBtn));
  tutorial = Scrambled(Culture::FormatBool(game.tutorial));
  // Without a manager the five texts stay unset, which RestoreSave treats as missing: it keeps the
  // current answers instead of resetting them to zero or false.
  if (manager) {
    selectedAge = Scrambled(culture.FormatInt(manager->selectedAge));
    shownGDPRConsentForm = Scrambled(Culture::FormatBool(manager->shownGDPRConsentForm));
    showPersonalisedAds = Scrambled(Culture::FormatBool(manager->showPersonalisedAds));
    lastDownloadedLocationIsEu = Scrambled(Culture::FormatBool(manager->lastDownloadedLocationIsEu));
    isInEU = Scrambled(Culture::FormatBool(manager->isInEU));
  }
  soundOptions = Scrambled(game.soundOptions);
  reviewShowed = Scrambled(Culture::FormatBool(game.reviewShowed));
  // The decimal separator comes from the writer's culture, which is why reading goes through
  // ParseTime.
  savedTime = Scrambled(culture.FormatGeneral(game.savedTime, 15));
}

std::string SaveSystemData::EncryptDecrypt(std::string_view text) { return ScrambleText(text); }

std::optional<double> SaveSystemData::ParseTime(const Culture& culture, std::string_view plain) {
  // A save outlives the culture that wrote it: the device's language changes, a copy comes from
  // another device. Its text has no group separators, so a point or a comma in it can only be the
  // decimal separator of the writer: the reading culture's is tried first, then the other one.
  std::optional<double> value = culture.ParseDouble(plain);
  // Each attempt is made only while there is no value, so the first reading that works wins. A
  // text "120,5" that a culture with a point refuses fails again with "." and succeeds with "," as
  // 120.5. The culture's own minus sign is kept in both attempts.
  for (const char* separator : {".", ","})
    if (!value) value = Culture(separator, culture.MinusSign()).ParseDouble(plain);
  // An infinite or NaN time would spoil the later subtraction from the current time, so it counts
  // as unreadable.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

// Missing and unparsable both give 0, the value that RestoreTimeSave takes for no saved time.
double SaveSystemData::RecordTime(const Culture& culture) const {
  return savedTime ? ParseTime(culture, ScrambleText(*savedTime)).value_or(0) : 0;
}

// Writes every member of both tables, unset ones included, because Decode refuses a record with
// fewer.
std::vector<std::uint8_t> SaveSystemData::Encode() const {
  nrbf::ClassRecord record{kLibraryName, kClassName, {}};
  record.members.reserve(std::size(kListMembers) + std::size(kTextMembers));
  for (const ListMember& member : kListMembers) record.members.push_back({member.name, this->*member.field});
  for (const TextMember& member : kTextMembers) record.members.push_back({member.name, this->*member.field});
  return nrbf::Write(record);
}

// Checks from the outside in: the bytes, the class name, the member layout, then each value's
// kind. On failure the reason goes to *error, so error must not be null; on success it is left
// untouched.
std::optional<SaveSystemData> SaveSystemData::Decode(std::span<const std::uint8_t> bytes,
                                                     std::string* error) {
  const nrbf::ReadResult read = nrbf::Read(bytes);
  if (!read.record) {
    *error = "it does not decode: " + read.error;
    return std::nullopt;
  }
  if (read.record->className != kClassName) {
    *error = "it holds a \"" + read.record->className + "\", not a " + kClassName;
    return std::nullopt;
  }
  // Comes before the loop so that every name below is known to be in one of the tables, at its
  // place and without duplicates.
  if (std::string damage = MemberLayoutDamage(*read.record); !damage.empty()) {
    *error = std::move(damage);
    return std::nullopt;
  }
  SaveSystemData data;
  for (const nrbf::Member& member : read.record->members) {
    if (const ListMember* list = FindMember(kListMembers, member.name)) {
      // get_if gives null when the value is of another kind. That differs from a text or list that
      // is itself unset, which is accepted here and handled when restoring.
      const auto* value = std::get_if<nrbf::TextArray>(&member.value);
      if (!value) {
        *error = "its member " + member.name + " is not a list of texts";
        return std::nullopt;
      }
      // Copied rather than moved, since the record is reached through a const reference.
      data.*list->field = *value;
    } else if (const TextMember* text = FindMember(kTextMembers, member.name)) {
      const auto* value = std::get_if<nrbf::Text>(&member.value);
      if (!value) {
        *error = "its member " + member.name + " is not a text";
        return std::nullopt;
      }
      data.*text->field = *value;
    }
  }
  return data;
}

// Reports the first problem only, slots before upgrades. Levels out of range and numbers that do
// not parse are not looked at here; RestoreSave deals with them one by one.
std::string SaveSystemData::Damage(const Game& game) const {
  std::string damage = ListDamage(gameFieldSave, "slot", [&game](const SaveSystemHelpClass& entry) {
    return game.IsOnField({entry.x, entry.y}) ? std::string()
                                              : "names row " + std::to_string(entry.x) + ", column " +
                                                    std::to_string(entry.y) + ", outside the field";
  });
  if (!damage.empty()) return damage;
  // Asks the game's own upgrades, so whether a record passes depends on the catalogue of the game
  // that reads it.
  return ListDamage(upgradesSave, "upgrade", [&game](const SaveSystemHelpClass& entry) {
    return game.upgrades.ReturnUpgradeById(entry.id) ? std::string()
                                                     : "names the unknown upgrade \"" + entry.id + "\"";
  });
}

}  // namespace vx
