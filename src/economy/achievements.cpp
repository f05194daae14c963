// Achievements: the game's keys reported to the games service, and the start-up back-dating of
// the ones the saved progress already earns. The service keeps every unlock; the game keeps none.
#include <exception>
#include <string>

#include "core/game.h"
#include "economy/achievement_ids.h"
#include "platform/engine.h"
#include "platform/games_service.h"
#include "platform/services.h"
#include "services/game_manager.h"

namespace vx {

namespace {

constexpr const char* kChestsKey = "achievementCollect20Chests";
constexpr const char* kShowAllKey = "showAll";
constexpr float kFullProgress = 100;
// "cryChance" is a percentage; 0.495 as a chance. Compared as a percentage because 49.5f * 0.01f
// rounds to just below 0.495f.
constexpr float kCrystalChancePercent = 49.5f;
// spawnSpeed falls by 0.1 s a level from 7, so this is reached at level 21: 7 - 0.1 * 20 = 5.
constexpr float kFastSpawnSeconds = 5;

// Before a GameManager exists, the callers get a shared empty set, so the returned reference is
// valid either way.
const AchievementIds& Ids() {
  static const AchievementIds none;
  return GameManager::inst ? GameManager::inst->achievementIds : none;
}

// An unknown id counts as not bought.
bool Bought(const Game& game, const char* upgradeId) {
  const SimpleUpgrade* upgrade = game.upgrades.ReturnUpgradeById(upgradeId);
  return upgrade && upgrade->level > 0;
}

}  // namespace

// Two ids are handled apart: the chests key adds one step to a counted achievement and ignores
// progress, and "showAll" opens the service's list. Any other id is translated by ForKey and
// reported with the given progress.
void Game::UnlockAchivement(const std::string& id, float progress) {
  Log& log = GetEngine().GetLog();
  GamesService& service = GetEngine().GetServices().games;
  log.Info("UnlockAchivement " + id);
  if (id == kChestsKey) {
    // Exceptions derived from std::exception end here as a log line, so a failing service does not
    // interrupt the play that earned the achievement.
    try {
      service.Increment(Ids().achievement_master_lockpick, 1, {});
    } catch (const std::exception&) {
      log.Error("Error incremental achi");
    }
    return;
  }
  if (id == kShowAllKey) {
    try {
      service.ShowAchievements();
    } catch (const std::exception&) {
      log.Error("Error show all achi");
    }
    return;
  }
  try {
    service.ReportProgress(Ids().ForKey(id), progress, {});
  } catch (const std::exception&) {
    log.Error("Error achi");
  }
}

// Each test stands alone, so one call can report several: a best level of 12 reports both the
// level 5 and the level 10 achievement. Progress is sent as 100, complete at once.
void Game::UnlockBackdateAchivements() {
  const int best = newOne_currectSpawnLevel;
  if (best >= 5) UnlockAchivement("achievementMergeLevel5Mutant", kFullProgress);
  if (best >= 10) UnlockAchivement("achievementMergeLevel10Mutant", kFullProgress);
  if (best >= 30) UnlockAchivement("achievementMergeLevel30Mutant", kFullProgress);

  // The thresholds lie one above the boss named in the key, since the level has moved on once that
  // boss is beaten: level 6 means boss 5 is done.
  const int level = currectEnemyLevel;
  if (level >= 3) UnlockAchivement("achievementKillSecondBoss", kFullProgress);
  if (level >= 6) UnlockAchivement("achievementKillBoss5", kFullProgress);
  if (level >= 11) UnlockAchivement("achievementKillBoss10", kFullProgress);

  // cryChance is level + 2 once bought, so level 47 gives 49 and falls short, while level 48 gives
  // 50 and passes.
  if (upgrades.ReturnUpgradeFormulaById("cryChance", false) >= kCrystalChancePercent)
    UnlockAchivement("achievementUpgradeChanceToDropACrystalTo50", kFullProgress);
  if (upgrades.ReturnUpgradeFormulaById("spawnSpeed", false) <= kFastSpawnSeconds)
    UnlockAchivement("achievementUpgradeMutationsSpeedTo5Seconds", kFullProgress);
  if (Bought(*this, "skill1")) UnlockAchivement("achievementUnlockSpecialStrike", kFullProgress);
  if (Bought(*this, "skill2")) UnlockAchivement("achievementUnlockUltimateSmite", kFullProgress);
}

}  // namespace vx
