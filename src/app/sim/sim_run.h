// One simulated run: a console on a fresh data folder (a new game whose tutorial is over), the
// scripted player of one strategy and seed, played for a number of simulated hours with drawing
// off, leaving and coming back as the strategy says, sampled every simulated minute. Owns the
// console and the player for the run's length; the content is prepared once by the caller and
// shared.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/sim/process_metrics.h"
#include "app/sim/sim_player.h"
#include "app/sim/strategy.h"

namespace vx {
struct GameContent;
}

namespace vx::app::sim {

inline constexpr std::size_t kUpgradeCount = 13;

// The state of play at one moment.
struct Sample {
  double minutes = 0;        // since the run began, time away included
  double playedMinutes = 0;  // of play
  std::int32_t level = 0, subLevel = 0, bestMutant = 0;
  std::int64_t coins = 0, crystals = 0, keys = 0;
  std::int32_t chests = 0;                             // stored, of every tier
  std::array<std::int32_t, kUpgradeCount> upgrades{};  // levels, in the catalogue's order
  Footprint footprint;
  double frameMicros = 0;  // wall time per frame since the previous sample, the player's included
};

struct RunOptions {
  Strategy strategy;
  std::uint64_t seed = 1;
  double hours = 1;  // of play; time away comes on top
  double sampleSeconds = 60;
  // The player looks and acts this often.
  double tickSeconds = 0.25;
  std::shared_ptr<const GameContent> content;
};

struct RunResult {
  std::vector<Sample> samples;  // the first at the start of play, then one per sample period
  PlayerTally tally;
  double simulatedSeconds = 0;  // time away included
  double playedSeconds = 0;
  double wallSeconds = 0;
  std::int64_t frames = 0;
  std::int64_t restarts = 0, focusReturns = 0;
  std::int64_t logWarnings = 0, logErrors = 0;
  std::string lastLogError;
};

// Throws std::runtime_error when the game does not boot.
RunResult RunSimulation(const RunOptions& options);

// The ids of the catalogue's upgrades, in its order (the CSV's columns).
std::array<std::string, kUpgradeCount> UpgradeIds();

}  // namespace vx::app::sim
