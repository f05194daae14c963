// The start-up timeline from a save: the stored mutants pop in one by one, the HUD and the first
// enemy are revealed half-way through, and the guards keep each stage to one run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "persistence_fixture.h"
#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "ui/ui.h"

namespace vx::testing {
namespace {

// One start-up, frame by frame: when play started, when the HUD came, and when each slot got its
// mutant, in seconds after play started.
struct Timeline {
  double started = -1;
  double reveal = -1;
  std::vector<double> pops;
  std::vector<int> spawnSoundsAtPop;  // the "spawn" sounds heard by the frame of each pop
};

class StartUpTest : public PersistenceTest {
 protected:
  // The save of a field holding level-2 mutants on the first `count` slots, row by row.
  Files SaveWithMutants(int count, bool tutorial = false) {
    Quiet();
    for (int i = 0; i < count; ++i) Put(i / 4, i % 4, 2);
    game().tutorial = tutorial;
    SaveSystem::SaveGame();
    return Storage().Files();
  }

  // Starts again on files, before play, leaving the restored game as start-up made it.
  void StartOn(const Files& files, std::optional<LocalDateTime> now = std::nullopt) { Start(files, now, false); }

  double Now() { return engine().GetTime().RealtimeSinceStartup(); }
  int MutantsOnField() {
    int count = 0;
    for (const auto& row : game().gameField)
      for (const auto& slot : row) count += slot.obj.Alive();
    return count;
  }

  // Starts again on files and follows the start-up for seconds of play.
  Timeline Follow(const Files& files, double seconds, std::optional<LocalDateTime> now = std::nullopt) {
    StartOn(files, now);
    Timeline line;
    int shown = MutantsOnField();
    for (int frame = 0; frame < 2000; ++frame) {
      Step();
      if (line.started < 0 && game().weCanStartTheGame) line.started = Now();
      if (line.started < 0) continue;
      if (line.reveal < 0 && Ui::inst->hpUi.ActiveSelf()) line.reveal = Now() - line.started;
      for (const int now = MutantsOnField(); shown < now; ++shown) {
        line.pops.push_back(Now() - line.started);
        line.spawnSoundsAtPop.push_back(Played("spawn"));
      }
      if (Now() - line.started >= seconds) break;
    }
    return line;
  }
};

constexpr double kFrame = 1.0 / 60;

TEST_F(StartUpTest, StoredMutantsPopInOneByOneAndTheRevealComesHalfWay) {
  const struct Case {
    int mutants;
    double reveal;
    double step;  // between pops
  } cases[] = {{0, 0.6, 0}, {1, 0.7, 0}, {4, 1.0, 0.2}, {20, 1.6, 0.1}};
  for (const Case& c : cases) {
    const Timeline line = Follow(SaveWithMutants(c.mutants), 4);
    ASSERT_GE(line.started, 0) << c.mutants << " mutants: play never started";
    EXPECT_NEAR(line.reveal, c.reveal, kFrame + 1e-6) << c.mutants << " mutants";
    ASSERT_EQ(line.pops.size(), std::size_t(c.mutants)) << c.mutants << " mutants";
    for (int k = 0; k < c.mutants; ++k) {
      EXPECT_NEAR(line.pops[k], 1.2 + k * c.step, kFrame + 1e-6) << c.mutants << " mutants, pop " << k;
      EXPECT_EQ(line.spawnSoundsAtPop[k], k + 1) << c.mutants << " mutants: one spawn sound a pop";
    }
    EXPECT_TRUE(game().enemyInst.Alive()) << c.mutants << " mutants: the first enemy came with the reveal";
  }
}

TEST_F(StartUpTest, TheMutantsPopInARandomOrder) {
  const Files files = SaveWithMutants(20);
  StartOn(files);
  std::vector<int> order;
  for (int frame = 0; frame < 400 && order.size() < 20; ++frame) {
    Step();
    for (int i = 0; i < 20; ++i)
      if (game().gameField[i / 4][i % 4].obj.Alive() && std::find(order.begin(), order.end(), i) == order.end())
        order.push_back(i);
  }
  ASSERT_EQ(order.size(), 20u);
  EXPECT_FALSE(std::is_sorted(order.begin(), order.end())) << "not row by row";
}

TEST_F(StartUpTest, TheStagesRunOnceHoweverOftenTheyAreReached) {
  const Timeline line = Follow(SaveWithMutants(3), 4);
  ASSERT_EQ(line.pops.size(), 3u);
  game().spawnTime = 1e6f;  // no regular spawns in the way
  const int spawns = Played("spawn");
  const ObjectRef enemy = game().enemyInst;
  game().ContinueCreateAll();
  game().NextCreateAll();
  Step(4 * 60);
  EXPECT_EQ(Played("spawn"), spawns) << "no second pop-in";
  EXPECT_EQ(MutantsOnField(), 3);
  EXPECT_EQ(game().enemyInst, enemy) << "no second reveal";
}

TEST_F(StartUpTest, InTheTutorialTheStoredMutantsStandAtOnceWithoutEffectOrSound) {
  const Files files = SaveWithMutants(4, true);
  StartOn(files);
  const ObjectRef background = game().bg;
  for (int frame = 0; frame < 10 && !game().weCanStartTheGame; ++frame) Step();
  ASSERT_TRUE(game().weCanStartTheGame);
  EXPECT_EQ(MutantsOnField(), 4) << "at once";
  EXPECT_EQ(Played("spawn"), 0);
  EXPECT_EQ(game().bg, background) << "the start background stays";
}

TEST_F(StartUpTest, OfflineEarningsComeFirstAndTheRewardButtonWaitsOnlyAfterTimeAway) {
  const struct Case {
    const char* what;
    LocalDateTime restartAt;
    bool away;
  } cases[] = {{"two hours away", {2024, 1, 1, 11, 0, 0, 0}, true},
               {"no time away", {2024, 1, 1, 9, 0, 0, 0}, false}};
  for (const Case& c : cases) {
    Device().SetNow({2024, 1, 1, 9, 0, 0, 0});
    const Files files = SaveWithMutants(2);
    StartOn(files, c.restartAt);
    for (int frame = 0; frame < 10 && !game().weCanStartTheGame; ++frame) Step();
    ASSERT_TRUE(game().weCanStartTheGame) << c.what;
    EXPECT_EQ(LinesWith("OFFLINE DROP = "), c.away ? 1 : 0) << c.what;
    EXPECT_EQ(MutantsOnField(), 0) << c.what << ": paid before the field fills";
    while (!Ui::inst->hpUi.ActiveSelf()) Step();
    EXPECT_EQ(Ui::inst->rewardBtn.ActiveSelf(), !c.away) << c.what;
    Step(int(4.9 * 60));
    EXPECT_EQ(Ui::inst->rewardBtn.ActiveSelf(), !c.away) << c.what << ": still waiting";
    Step(int(0.2 * 60));
    EXPECT_TRUE(Ui::inst->rewardBtn.ActiveSelf()) << c.what;
  }
}

}  // namespace
}  // namespace vx::testing
