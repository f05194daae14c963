// LoggingOutbox: where the programs send the game's calls into subsystems that are not built yet:
// each call becomes one log line naming the operation and its arguments, so a session shows
// what the game asked for. It changes no state.
#pragma once

#include <string>

#include "core/game_outbox.h"
#include "platform/log.h"

namespace vx::app {

class LoggingOutbox final : public GameOutbox {
 public:
  explicit LoggingOutbox(Log& log) : log_(log) {}

  void Fire(int row, int column, bool bossFight) override;
  void FireBoss(const std::string& who) override;
  void EnemyDie(bool win) override;
  void ShowStun(Vec2Int pos, bool show) override;
  void DropAnItem(const std::string& id, bool random) override;
  void TakeDropItem(DropItem& item) override;
  void SpawnKeys(Vec3 position) override;
  void ApplyLowSettings() override;
  void SetSpawnTimer(float, float, bool) override {}  // every frame: too frequent to log
  void ShowSpawnUI(bool show) override;
  void UpdateBossTimer(std::int32_t time) override;
  void EnableBonusBtn(bool enable) override;
  void UpdateBonusBtn(std::int32_t ttime) override;
  void AddNewOnBestiary(bool show) override;
  void SaveGame() override;
  void PlaySound(const std::string& name) override;
  void LogAnalyticsEvent(const std::string& event, const std::string& parameter, std::int64_t value) override;
  void UnlockAchivement(const std::string& id, float progress) override;
  void ShowNewMutantPresentation(int level) override;
  void FindSlotsForHandAndAdd() override;

 private:
  void Line(const std::string& text) { log_.Info("outbox: " + text); }
  Log& log_;
};

}  // namespace vx::app
