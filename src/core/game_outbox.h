// GameOutbox: the operations the merge field calls in subsystems that are not built yet (combat,
// drops, HUD, saving, sound, analytics, achievements, presentations, tutorial). Game calls each
// exactly where its rules say; until the subsystem exists, the call arrives here. The programs
// install LoggingOutbox (one log line per call), tests install a recorder. Each method takes the
// arguments the receiving subsystem's operation takes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/math.h"

namespace vx {

class DropItem;

class GameOutbox {
 public:
  virtual ~GameOutbox() = default;
  // Combat and bosses.
  virtual void Fire(int row, int column, bool bossFight) = 0;
  virtual void FireBoss(const std::string& who) = 0;
  virtual void EnemyDie(bool win) = 0;
  virtual void ShowStun(Vec2Int pos, bool show) = 0;
  // Items and currencies.
  virtual void DropAnItem(const std::string& id, bool random) = 0;
  virtual void TakeDropItem(DropItem& item) = 0;
  virtual void SpawnKeys(Vec3 position) = 0;
  // Quality fallback.
  virtual void ApplyLowSettings() = 0;
  // HUD.
  virtual void SetSpawnTimer(float hp, float maxHp, bool animate) = 0;
  virtual void ShowSpawnUI(bool show) = 0;
  virtual void UpdateBossTimer(std::int32_t time) = 0;
  virtual void EnableBonusBtn(bool enable) = 0;
  virtual void UpdateBonusBtn(std::int32_t ttime) = 0;
  virtual void AddNewOnBestiary(bool show) = 0;
  // Saving, sound, analytics, achievements, presentations, tutorial.
  virtual void SaveGame() = 0;
  virtual void PlaySound(const std::string& name) = 0;
  virtual void LogAnalyticsEvent(const std::string& event, const std::string& parameter, std::int64_t value) = 0;
  virtual void UnlockAchivement(const std::string& id, float progress) = 0;
  virtual void ShowNewMutantPresentation(int level) = 0;
  virtual void FindSlotsForHandAndAdd() = 0;
};

}  // namespace vx
