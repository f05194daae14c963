// The scripted player does what its strategy says and nothing else: a player that neither merges
// nor buys nor watches adverts does none of it, and one with a priority list buys only upgrades
// on it and never one it skips.
#include <gtest/gtest.h>

#include "app/sim/sim_run.h"
#include "content/game_content.h"

namespace vx::app::sim {
namespace {

RunResult Play(const std::string& strategy, double minutes) {
  RunOptions options;
  options.strategy = ParseStrategy(strategy);
  options.hours = minutes / 60;
  options.content = PrepareGameContent(VX_ASSETS_DIR, VX_BINARY_DIR "/art-cache");
  return RunSimulation(options);
}

TEST(SimPlayerTest, APlayerWhoOnlyWatchesDoesNothing) {
  const RunResult run = Play("merge=none buy=none adverts=no", 3);
  EXPECT_EQ(run.tally.merges, 0);
  EXPECT_EQ(run.tally.purchases, 0);
  EXPECT_EQ(run.tally.adverts, 0);
  EXPECT_EQ(run.tally.failedCommands, 0) << run.tally.lastFailure;
  EXPECT_EQ(run.samples.back().upgrades, run.samples.front().upgrades);
  // Still it fights: the mutants that spawn throw on their own.
  EXPECT_GT(run.samples.back().subLevel + run.samples.back().level, 2);
}

TEST(SimPlayerTest, APriorityListIsAllThatIsBought) {
  const RunResult run = Play("buy=spawnLevel+spawnSpeed+doubleSpawn skip=doubleSpawn adverts=no", 3);
  const auto ids = UpgradeIds();
  EXPECT_GT(run.tally.purchases, 0);
  EXPECT_EQ(run.tally.failedCommands, 0) << run.tally.lastFailure;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] != "spawnLevel" && ids[i] != "spawnSpeed") {
      EXPECT_EQ(run.samples.back().upgrades[i], run.samples.front().upgrades[i]) << ids[i];
    }
  }
}

}  // namespace
}  // namespace vx::app::sim
