// The soak: the judge tells flat runs from growing ones, and a few simulated minutes of the real
// game, played by the scripted player with leaving and coming back both ways, stay flat after
// warm-up.
#include <gtest/gtest.h>

#include "app/sim/sim_run.h"
#include "app/sim/soak.h"
#include "content/game_content.h"

namespace vx::app::sim {
namespace {

// A run of one sample a minute, flat but for the wobble of a field that fills and empties.
std::vector<Sample> FlatRun(int minutes) {
  std::vector<Sample> run;
  for (int i = 0; i < minutes; ++i) {
    Sample s;
    s.playedMinutes = i;
    const int wobble = i % 3;
    s.footprint = {.residentBytes = (300 << 20) + wobble * 4096,
                   .heapBytes = (200 << 20) + wobble * 1000,
                   .liveObjects = 1500 + wobble * 10,
                   .pools = 20,
                   .poolClones = 300,
                   .poolInUse = 40 + wobble,
                   .largestPool = 25,
                   .pooledObjects = 400,
                   .tweens = 30,
                   .routines = 5};
    run.push_back(s);
  }
  return run;
}

TEST(SoakJudgeTest, TellsFlatRunsFromGrowingOnes) {
  struct Case {
    const char* name;
    std::function<void(Footprint&, int minute)> change;
    const char* grown;  // null: flat
  };
  const Case cases[] = {
      {"flat", [](Footprint&, int) {}, nullptr},
      {"a heap leak", [](Footprint& f, int m) { f.heapBytes += std::int64_t(m) * (200 << 10); }, "heap in use"},
      {"objects that are never destroyed", [](Footprint& f, int m) { f.liveObjects += m * 2; },
       "scene objects outside the pools"},
      // Clones of new templates' pools are objects of the pools: they make no leak.
      {"new pools' clones",
       [](Footprint& f, int m) { f.liveObjects += m * 9, f.pooledObjects += m * 9, f.pools += m / 10; }, nullptr},
      {"clones never given back", [](Footprint& f, int m) { f.poolInUse += m * 3; }, "pool clones handed out"},
      {"a pool that keeps growing", [](Footprint& f, int m) { f.largestPool += m; }, "clones of the largest pool"},
      {"routines that never end", [](Footprint& f, int m) { f.routines += m; }, "routines"},
      // Growth during warm-up does not count.
      {"a warm-up", [](Footprint& f, int m) { f.heapBytes += std::int64_t(std::min(m, 30)) << 20; }, nullptr},
  };
  SoakBounds bounds;
  bounds.warmupMinutes = 30;
  for (const Case& c : cases) {
    std::vector<Sample> run = FlatRun(120);
    for (Sample& s : run) c.change(s.footprint, int(s.playedMinutes));
    const SoakVerdict verdict = JudgeSoak(run, bounds);
    EXPECT_EQ(verdict.flat, c.grown == nullptr) << c.name << ": " << verdict.why;
    if (c.grown) {
      EXPECT_NE(verdict.why.find(c.grown), std::string::npos) << c.name << ": " << verdict.why;
    }
  }
}

TEST(SoakJudgeTest, TooFewSamplesAfterWarmUpAreNoVerdict) {
  SoakBounds bounds;
  bounds.warmupMinutes = 55;
  const SoakVerdict verdict = JudgeSoak(FlatRun(60), bounds);
  EXPECT_FALSE(verdict.flat);
  EXPECT_NE(verdict.why.find("too few samples"), std::string::npos) << verdict.why;
}

TEST(ShortSoakTest, MinutesOfPlayWithLeavingAndComingBackStayFlat) {
  RunOptions options;
  // Away long enough for offline earnings, whose window the player takes with an advert.
  options.strategy = ParseStrategy("name=short merge=full play=2 away=11 return=alternate");
  options.seed = 3;
  options.hours = 6.0 / 60;
  options.sampleSeconds = 10;
  options.content = PrepareGameContent(VX_ASSETS_DIR, VX_BINARY_DIR "/art-cache");
  const RunResult run = RunSimulation(options);

  // The player did what a soak needs: merged, bought, fought, left and came back both ways.
  const PlayerTally& tally = run.tally;
  EXPECT_GT(tally.merges, 10);
  EXPECT_GT(tally.purchases, 3);
  EXPECT_GT(tally.bossWins + tally.bossLosses, 0);
  EXPECT_GT(tally.chestsOpened + tally.itemsTaken, 0);
  EXPECT_GE(tally.adverts, 2);
  EXPECT_GE(run.restarts, 1);
  EXPECT_GE(run.focusReturns, 1);
  EXPECT_EQ(tally.failedCommands, 0) << tally.lastFailure;
  EXPECT_EQ(run.logErrors, 0) << run.lastLogError;

  SoakBounds bounds;
  bounds.warmupMinutes = 2;
  bounds.heapBytes = 4 << 20;
  bounds.objectsOutsidePools = 50;
  bounds.poolInUse = 60;
  bounds.largestPool = 20;
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer keeps freed memory in quarantine: resident memory grows until it is full.
  bounds.residentBytes = std::int64_t(1) << 40;
#endif
  const SoakVerdict verdict = JudgeSoak(run.samples, bounds);
  EXPECT_TRUE(verdict.flat) << verdict.why;
}

}  // namespace
}  // namespace vx::app::sim
