// The scenario fixture of the merge field: the game booted headless on the real content, with a
// recording outbox that notes every call into subsystems not built yet as one line of text.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/session/game_session.h"
#include "content/content.h"
#include "core/char_controller.h"
#include "core/game.h"
#include "economy/drop_item.h"
#include "platform/random.h"

namespace vx::testing {

class RecordingOutbox final : public GameOutbox {
 public:
  std::vector<std::string> calls;

  // The recorded calls that start with prefix, in order.
  std::vector<std::string> Named(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
  void Clear() { calls.clear(); }

  void Fire(int row, int column, bool bossFight) override { Add("Fire", row, column, B(bossFight)); }
  void FireBoss(const std::string& who) override { Add("FireBoss", who); }
  void EnemyDie(bool win) override { Add("EnemyDie", B(win)); }
  void ShowStun(Vec2Int pos, bool show) override { Add("ShowStun", pos.x, pos.y, B(show)); }
  void DropAnItem(const std::string& id, bool random) override { Add("DropAnItem", id, B(random)); }
  void TakeDropItem(DropItem& item) override { Add("TakeDropItem", item.id); }
  void SpawnKeys(Vec3) override { Add("SpawnKeys"); }
  void ApplyLowSettings() override { Add("ApplyLowSettings"); }
  void SetSpawnTimer(float hp, float maxHp, bool animate) override {
    if (!animate) Add("SetSpawnTimer", F(hp), F(maxHp), B(animate));  // animated updates come every frame
  }
  void ShowSpawnUI(bool show) override { Add("ShowSpawnUI", B(show)); }
  void UpdateBossTimer(std::int32_t time) override { Add("UpdateBossTimer", time); }
  void EnableBonusBtn(bool enable) override { Add("EnableBonusBtn", B(enable)); }
  void UpdateBonusBtn(std::int32_t ttime) override { Add("UpdateBonusBtn", ttime); }
  void AddNewOnBestiary(bool show) override { Add("AddNewOnBestiary", B(show)); }
  void SaveGame() override { Add("SaveGame"); }
  void PlaySound(const std::string& name) override { Add("PlaySound", name); }
  void LogAnalyticsEvent(const std::string& e, const std::string& p, std::int64_t v) override { Add("LogAnalyticsEvent", e, p, v); }
  void UnlockAchivement(const std::string& id, float progress) override { Add("UnlockAchivement", id, F(progress)); }
  void ShowNewMutantPresentation(int level) override { Add("ShowNewMutantPresentation", level); }
  void FindSlotsForHandAndAdd() override { Add("FindSlotsForHandAndAdd"); }

 private:
  static std::string B(bool b) { return b ? "true" : "false"; }
  static std::string F(float f) {
    std::string s = std::to_string(f);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  static std::string Text(const std::string& s) { return s; }
  static std::string Text(const char* s) { return s; }
  template <class T> static std::string Text(T v) { return std::to_string(v); }
  template <class... A> void Add(const std::string& name, A... args) {
    std::string line = name;
    ((line += " " + Text(args)), ...);
    calls.push_back(line);
  }
};

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override { Boot({}); }

  void Boot(app::SessionOptions options) {
    session.reset();
    outbox.Clear();
    options.outbox = &outbox;
    if (!options.content) options.content = SharedContent();
    session = std::make_unique<app::GameSession>(options);
  }

  Game& game() { return session->GetGame(); }
  Engine& engine() { return session->GetEngine(); }
  void Step(int frames = 1) { session->Step(frames); }
  // Scripted randomness from now on; values queue in the order the game draws them.
  ScriptedRandom& Script() {
    auto random = std::make_unique<ScriptedRandom>(7);
    ScriptedRandom* raw = random.get();
    engine().SetRandom(std::move(random));
    return *raw;
  }
  gameFieldItem& Slot(int r, int c) { return game().gameField[r][c]; }
  CharController* Mutant(int r, int c) { return Slot(r, c).obj.GetComponent<CharController>(); }
  // Empties the whole field, releasing its mutants.
  void ClearField();
  // Puts a mutant of level n on a slot, at once.
  CharController* Put(int r, int c, int level);
  // Rows of stat values.
  std::vector<std::vector<int>> Stats();

  RecordingOutbox outbox;
  std::unique_ptr<app::GameSession> session;

 private:
  // The art is drawn once per test program and installed into each test's engine.
  static std::shared_ptr<const MergeFieldContent> SharedContent();
};

}  // namespace vx::testing
