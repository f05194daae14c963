// SimPlayer: the simulator's scripted player. Every call of Act looks at the screen as a player
// would (the window in front, the boss fight, the items, the field, the purchases on offer) and
// does the one thing its Strategy says comes first, through the console's commands, so that every
// touch and press goes the way a script's would. It reads the game's state directly to decide; it
// never changes it except through those commands. It keeps a tally of what it did.
#pragma once

#include <cstdint>
#include <string>

#include "app/console/console.h"
#include "app/sim/strategy.h"

namespace vx::app::sim {

struct PlayerTally {
  std::int64_t merges = 0, purchases = 0, bossWins = 0, bossLosses = 0, chestsOpened = 0, itemsTaken = 0, bonuses = 0,
               adverts = 0, failedCommands = 0;
  std::string lastFailure;  // the last command that answered an error, with its answer
};

class SimPlayer {
 public:
  SimPlayer(Console& console, const Strategy& strategy) : console_(console), strategy_(strategy) {}

  // One look and at most one action at now, seconds of play since the run began (across
  // restarts); the commands run the frames they take.
  void Act(double now);
  const PlayerTally& Tally() const { return tally_; }
  // How long the player waits before its next look: usual seconds, or the time between two
  // taps in a boss fight.
  double NextLookSeconds(double usual);

 private:
  // True while a window stands in front of play (answered or not yet answerable).
  bool AnswerWindow();
  // Each returns true when it acted.
  bool FightBoss();
  bool TakeItem();
  bool Merge();
  bool OpenChest();
  bool TakeBonus();
  bool Buy();
  bool PressFight();
  // Notes a boss fight's end: won when the level rose.
  void WatchBoss();
  // Runs a console line; false (counted, kept) when it answered an error.
  bool Run(const std::string& line);
  // Presses the HUD button when it is shown and takes touches now.
  bool PressIfShown(const std::string& name);
  Game& TheGame() { return console_.Session()->GetGame(); }

  Console& console_;
  Strategy strategy_;
  PlayerTally tally_;
  struct Purse {
    std::int64_t coins = 0, cry = 0;
  };
  // Seconds between two looks at the upgrade windows that found nothing to buy.
  static constexpr double kLookSeconds = 1;

  double now_ = 0;
  bool nothingToBuy_ = false;
  double lastLook_ = -1e9;
  Purse lookedWith_;
  bool inBoss_ = false;
  int bossLevel_ = 0;
  double lastLoss_ = -1e9;
};

}  // namespace vx::app::sim
