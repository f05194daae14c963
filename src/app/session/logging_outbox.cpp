/*
 * Turns each call into a single line of text, the operation's name followed by its arguments with
 * spaces between, and passes it to Line, which adds the prefix and logs it. No call reaches
 * another part of the game or keeps anything for later. Fire(1, 2, false), for example, logs
 * "outbox: Fire 1 2 false".
 */
#include "app/session/logging_outbox.h"

#include "economy/drop_item.h"

namespace vx::app {

namespace {
// std::to_string would print a bool as 1 or 0, which looks like a number among the other
// arguments.
std::string Bool(bool b) { return b ? "true" : "false"; }
}  // namespace

void LoggingOutbox::Fire(int row, int column, bool bossFight) {
  Line("Fire " + std::to_string(row) + " " + std::to_string(column) + " " + Bool(bossFight));
}
void LoggingOutbox::FireBoss(const std::string& who) { Line("FireBoss " + who); }
void LoggingOutbox::EnemyDie(bool win) { Line("EnemyDie " + Bool(win)); }
void LoggingOutbox::ShowStun(Vec2Int pos, bool show) {
  Line("ShowStun " + std::to_string(pos.x) + " " + std::to_string(pos.y) + " " + Bool(show));
}
void LoggingOutbox::DropAnItem(const std::string& id, bool random) { Line("DropAnItem " + id + " " + Bool(random)); }
void LoggingOutbox::TakeDropItem(DropItem& item) { Line("TakeDropItem " + item.id); }
// z is left out of the line. std::to_string writes six decimals, so an x of 1.5 appears as
// 1.500000.
void LoggingOutbox::SpawnKeys(Vec3 p) { Line("SpawnKeys " + std::to_string(p.x) + " " + std::to_string(p.y)); }
void LoggingOutbox::ApplyLowSettings() { Line("ApplyLowSettings"); }
void LoggingOutbox::ShowSpawnUI(bool show) { Line("ShowSpawnUI " + Bool(show)); }
void LoggingOutbox::UpdateBossTimer(std::int32_t time) { Line("UpdateBossTimer " + std::to_string(time)); }
void LoggingOutbox::EnableBonusBtn(bool enable) { Line("EnableBonusBtn " + Bool(enable)); }
void LoggingOutbox::UpdateBonusBtn(std::int32_t ttime) { Line("UpdateBonusBtn " + std::to_string(ttime)); }
void LoggingOutbox::AddNewOnBestiary(bool show) { Line("AddNewOnBestiary " + Bool(show)); }
void LoggingOutbox::SaveGame() { Line("SaveGame"); }
void LoggingOutbox::PlaySound(const std::string& name) { Line("PlaySound " + name); }
// Strings are not quoted, so an empty parameter shows up as two spaces in a row.
void LoggingOutbox::LogAnalyticsEvent(const std::string& event, const std::string& parameter, std::int64_t value) {
  Line("LogAnalyticsEvent " + event + " " + parameter + " " + std::to_string(value));
}
void LoggingOutbox::UnlockAchivement(const std::string& id, float progress) {
  Line("UnlockAchivement " + id + " " + std::to_string(progress));
}
void LoggingOutbox::ShowNewMutantPresentation(int level) { Line("ShowNewMutantPresentation " + std::to_string(level)); }
void LoggingOutbox::FindSlotsForHandAndAdd() { Line("FindSlotsForHandAndAdd"); }

}  // namespace vx::app
