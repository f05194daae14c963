// Restoring an accepted record into the game, the time-away accounting and the offline earnings.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/extensions.h"
#include "core/game.h"
#include "persistence/save_record.h"
#include "persistence/save_system.h"
#include "persistence/scramble.h"
#include "platform/engine.h"
#include "platform/tween/tween_system.h"
#include "services/game_manager.h"
#include "ui/ui.h"

namespace vx {

namespace {

// Seconds away before anything is earned: 599 earns nothing, while 600 itself passes the test in
// OfflineDrop.
constexpr double kOfflineMinimumSeconds = 600;
constexpr double kBonusResetSeconds = 3600;
constexpr double kOfflineWindowDelay = 5;

// Reads the members of one record into their fields, logging what it cannot use.
class MemberReader {
 public:
  // Both arguments are kept as references, so the engine's culture and log must outlive the
  // reader; RestoreSave builds it as a local for one restore.
  MemberReader(const Culture& culture, Log& log) : culture_(culture), log_(log) {}

  // The plain text of a member; nullopt (logged) when the record lacks it, and the field keeps
  // its value.
  std::optional<std::string> Plain(const nrbf::Text& member, std::string_view name) const {
    if (!member) {
      log_.Warning("save record: " + std::string(name) + " is missing; it keeps its current value");
      return std::nullopt;
    }
    // The same call scrambles and unscrambles: SaveSystemData's constructor passes the plain text
    // through ScrambleText, and passing the stored text through it again gives the plain text
    // back.
    return ScrambleText(*member);
  }

  // The type of the field picks the overload and with it the parser, so changing a field's type in
  // Game or GameManager also changes how its saved text is read.
  void Read(const nrbf::Text& member, std::string_view name, std::int32_t& field) const {
    Store(member, name, field, [this](std::string_view t) { return culture_.ParseInt32(t); });
  }
  void Read(const nrbf::Text& member, std::string_view name, std::int64_t& field) const {
    Store(member, name, field, [this](std::string_view t) { return culture_.ParseInt64(t); });
  }
  void Read(const nrbf::Text& member, std::string_view name, bool& field) const {
    Store(member, name, field, [](std::string_view t) { return Culture::ParseBool(t); });
  }
  // Goes through ParseTime rather than the culture alone, so a number written with the other
  // decimal separator still reads and an infinite one counts as unparsable.
  void Read(const nrbf::Text& member, std::string_view name, double& field) const {
    Store(member, name, field, [this](std::string_view t) { return SaveSystemData::ParseTime(culture_, t); });
  }
  // There is nothing to parse here, so even an empty text replaces the field; only a missing
  // member leaves it alone.
  void Read(const nrbf::Text& member, std::string_view name, std::string& field) const {
    if (std::optional<std::string> plain = Plain(member, name)) field = std::move(*plain);
  }

  // The usable entries of a list, in order; every other element is skipped with a log line.
  std::vector<SaveSystemHelpClass> Entries(const nrbf::TextArray& list, std::string_view name) const {
    std::vector<SaveSystemHelpClass> entries;
    // An empty result makes the callers' loops do nothing, which is how the game's current slots
    // or upgrade levels stay as they are.
    if (!list) {
      log_.Warning("save record: " + std::string(name) + " is missing; it keeps its current value");
      return entries;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
      const nrbf::Text& element = (*list)[i];
      // A null element must not be dereferenced, so it takes the same path as a text that is not
      // an entry.
      std::optional<SaveSystemHelpClass> entry =
          element ? SaveSystemHelpClass::FromJson(ScrambleText(*element)) : std::nullopt;
      if (entry)
        entries.push_back(std::move(*entry));
      else
        Skip(name, i, "is not an entry");
    }
    return entries;
  }

  void Skip(std::string_view list, std::size_t index, const std::string& why) const {
    log_.Warning("save record: " + std::string(list) + " entry " + std::to_string(index) +
                 " skipped: " + why);
  }

 private:
  // A text that does not parse stores the type's zero.
  template <typename T, typename Parse>
  void Store(const nrbf::Text& member, std::string_view name, T& field, Parse parse) const {
    // Missing and unparsable differ: without coins in the record the game's coins stay, but a
    // coins text that ParseInt64 refuses sets them to 0.
    const std::optional<std::string> plain = Plain(member, name);
    if (!plain) return;
    const std::optional<T> value = parse(*plain);
    if (!value)
      log_.Warning("save record: " + std::string(name) + " \"" + *plain +
                   "\" does not parse; it is restored as zero");
    field = value.value_or(T{});
  }

  const Culture& culture_;
  Log& log_;
};

// Each entry carries its own row (x) and column (y), so list order matters only when two entries
// name one slot: the later one wins. Slots that no entry names keep their level.
void RestoreField(const MemberReader& reader, const nrbf::TextArray& list, Game& game) {
  const std::vector<SaveSystemHelpClass> entries = reader.Entries(list, "gameFieldSave");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const SaveSystemHelpClass& entry = entries[i];
    // The position has to be checked before Slot is called with it, since the coordinates come
    // straight from the record.
    if (!game.IsOnField({entry.x, entry.y}))
      reader.Skip(
          "gameFieldSave", i,
          "row " + std::to_string(entry.x) + ", column " + std::to_string(entry.y) + " is outside the field");
    else if (entry.stat < 0)
      reader.Skip("gameFieldSave", i, "level " + std::to_string(entry.stat) + " is negative");
    else
      game.Slot({entry.x, entry.y}).stat = entry.stat;
  }
}

// Levels run from where the catalogue starts an upgrade (never lower in play) to its maxLevel.
void RestoreUpgrades(const MemberReader& reader, const nrbf::TextArray& list, Game& game) {
  // An untouched catalogue, built once, supplies the starting levels. The game's own upgrades
  // can't, because their level may already have been raised.
  static const Upgrades start;
  const std::vector<SaveSystemHelpClass> entries = reader.Entries(list, "upgradesSave");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const SaveSystemHelpClass& entry = entries[i];
    SimpleUpgrade* upgrade = game.upgrades.ReturnUpgradeById(entry.id);
    const SimpleUpgrade* initial = start.ReturnUpgradeById(entry.id);
    // Both pointers are dereferenced in the range test below, so this test comes first. With a
    // start of 1 and a maxLevel of 10, levels 1 and 10 are stored while 0 and 11 are skipped and
    // leave the current level.
    if (!upgrade || !initial)
      reader.Skip("upgradesSave", i, "the upgrade \"" + entry.id + "\" is unknown");
    else if (entry.stat < initial->level || entry.stat > upgrade->maxLevel)
      reader.Skip("upgradesSave", i,
                  "level " + std::to_string(entry.stat) + " of \"" + entry.id + "\" is outside " +
                      std::to_string(initial->level) + ".." + std::to_string(upgrade->maxLevel));
    else
      upgrade->level = entry.stat;
  }
}

}  // namespace

// Restores each member independently: one that is missing or does not parse is logged and the rest
// still load. The record itself is not changed. Must run before RestoreTimeSave, which measures
// the absence from the savedTime loaded here.
void SaveSystemData::RestoreSave(Game& game) const {
  Engine& engine = game.GetEngine();
  const MemberReader reader(engine.GetCulture(), engine.GetLog());
  RestoreField(reader, gameFieldSave, game);
  RestoreUpgrades(reader, upgradesSave, game);

  reader.Read(currectEnemyLevel, "currectEnemyLevel", game.currectEnemyLevel);
  reader.Read(currectEnemySubLevel, "currectEnemySubLevel", game.currectEnemySubLevel);
  // The number just read is one below the enemy to be fought. The flag tells the SaveSystemData
  // constructor to write it back unchanged until that enemy exists: a record holding 3 is saved
  // again as 3, not 2.
  game.subLevelAwaitsEnemy = true;
  reader.Read(coins, "coins", game.coins);
  reader.Read(cry, "cry", game.cry);
  reader.Read(keys, "keys", game.keys);
  reader.Read(bonusTimer, "bonusTimer", game.bonusTimer);
  reader.Read(chest1Number, "chest1Number", game.chest1Number);
  reader.Read(chest2Number, "chest2Number", game.chest2Number);
  reader.Read(chest3Number, "chest3Number", game.chest3Number);

  reader.Read(forceShowBossFightBtn, "forceShowBossFightBtn", game.forceShowBossFightBtn);
  reader.Read(tutorial, "tutorial", game.tutorial);
  // These five answers live in GameManager rather than Game, so without one they are skipped and
  // the remaining members are still read.
  if (GameManager* manager = GameManager::inst) {
    reader.Read(selectedAge, "selectedAge", manager->selectedAge);
    reader.Read(shownGDPRConsentForm, "shownGDPRConsentForm", manager->shownGDPRConsentForm);
    reader.Read(showPersonalisedAds, "showPersonalisedAds", manager->showPersonalisedAds);
    reader.Read(lastDownloadedLocationIsEu, "lastDownloadedLocationIsEu",
                manager->lastDownloadedLocationIsEu);
    reader.Read(isInEU, "isInEU", manager->isInEU);
  } else {
    engine.GetLog().Warning("save record: no GameManager; the age and consent answers are not restored");
  }
  reader.Read(soundOptions, "soundOptions", game.soundOptions);
  reader.Read(reviewShowed, "reviewShowed", game.reviewShowed);
  reader.Read(spentCoins, "spentCoins", game.spentCoins);

  reader.Read(savedTime, "savedTime", game.savedTime);
}

// Settles the time between savedTime and now: it feeds the offline earnings, runs down the bonus
// countdown and then moves savedTime forward. Does nothing without a GameManager and its game.
void SaveSystem::RestoreTimeSave(bool silent) {
  Game* game = GameManager::inst ? GameManager::inst->game : nullptr;
  if (!game) return;
  const Culture& culture = game->GetEngine().GetCulture();
  const double now = LocalTime();
  // Zero stands for no saved time, which is also what an unparsable text restores to. Without this
  // line the absence would be counted from 1900.
  if (game->savedTime == 0) game->savedTime = now;
  const double timePassed = now - game->savedTime;
  game->GetEngine().GetLog().Info("LLLLLLLLLLLLL timePassed=" + culture.FormatGeneral(timePassed) + " " +
                                  culture.FormatGeneral(game->savedTime) + " " + culture.FormatGeneral(now));
  // A clock that went back pays nothing and leaves the bonus countdown alone.
  if (timePassed >= 0) {
    // Silent goes to OfflineDrop at once; otherwise the seconds are only left in
    // showOfflineDropOnStart.
    if (silent)
      game->OfflineDrop(timePassed, true);
    else
      game->showOfflineDropOnStart = timePassed;
    // A countdown of 500 after 120.9 seconds away becomes 380, since the fraction is dropped;
    // after 600 seconds it stops at 0 instead of going negative. From an hour on it is cleared
    // whatever it held.
    if (timePassed >= kBonusResetSeconds)
      game->bonusTimer = 0;
    else
      game->bonusTimer = std::int32_t(
          std::max<std::int64_t>(0, std::int64_t{game->bonusTimer} - static_cast<std::int64_t>(timePassed)));
  }
  // Also done when the clock went back, so the next call counts from here and no stretch of time
  // is counted twice.
  game->savedTime = now;
}

void Game::OfflineDrop(double timePassed, [[maybe_unused]] bool silent) {
  // Written as a negation so that a NaN, which fails every comparison, is turned away as well.
  if (!(timePassed >= kOfflineMinimumSeconds)) return;
  // offlineTime is in hours: a value of 2 caps the counted time at 7200 seconds, however long the
  // absence was.
  const double cap = double(GameManager::inst->offlineTime) * 3600;
  if (timePassed > cap) timePassed = cap;
  // Half the enemy level, but at least 1: levels up to 2 give 1 and level 10 gives 5.
  const float rate = std::max(float(currectEnemyLevel) * 0.5f, 1.0f);
  // The rate and the factor are single precision, the product double.
  std::int64_t v = static_cast<std::int64_t>(timePassed * double(0.6f) * double(rate));
  // One hour at level 10 is 3600 * 0.6 * 5 = 10800, doubled to 21600; the window then receives
  // 21600 and 43200. No balance changes in this function.
  v = 2 * v;
  Engine& engine = GetEngine();
  engine.GetLog().Info("OFFLINE DROP = " + Extensions::FormatNumber(v, engine.GetCulture()));
  // The callback runs after this function has returned, so it captures v by value.
  engine.Tweens().DelayedCall(
      kOfflineWindowDelay,
      [v] {
        // Looked up when the delay ends, not when it starts, because the Ui may be gone or
        // replaced by then.
        if (Ui::inst) Ui::inst->ShowCommonWindow("offline", {v, 2 * v});
      },
      true);
}

}  // namespace vx
