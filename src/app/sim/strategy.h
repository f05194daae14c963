// Strategy: how the simulator's scripted player plays, read from one line of words such as
// "name=attack buy=attackPower+attackSpeed adverts=no play=30 away=120". It owns the words and
// their meaning; the player (sim_player.h) follows it. A bad word is refused with a message
// naming it and what it may be.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vx::app::sim {

struct StrategyError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class MergeMode { Greedy, Full, None };
enum class BuyMode { Cheapest, Priority, None };
enum class ReturnMode { Focus, Restart, Alternate };

struct Strategy {
  std::string name = "default";
  // greedy: merges the lowest equal pair whenever there is one; full: only when no slot is free
  // (so that more mutants throw); none: never.
  MergeMode merge = MergeMode::Greedy;
  // cheapest: buys the cheapest upgrade it can as soon as it can; priority: the first upgrade of
  // priority it can afford (the others never); none: never buys.
  BuyMode buy = BuyMode::Cheapest;
  std::vector<std::string> priority;
  // Upgrades never bought, whatever buy says: what one is worth shows against a run that buys it.
  std::vector<std::string> skip;
  // Seconds of extra enemies beaten after a lost boss before the fight button is pressed again
  // (0: as soon as it is offered).
  double fightWaitSeconds = 0;
  // Taps of the attack button per second in a boss fight.
  double taps = 5;
  // Watches the rewarded advert wherever one pays more (offline earnings, the bonus present).
  bool adverts = true;
  // Plays playMinutes, then leaves for awayMinutes, again and again; playMinutes 0 never leaves.
  double playMinutes = 0;
  double awayMinutes = 0;
  // How the player comes back: the app had only lost its focus, it was closed and opened again,
  // or each in turn.
  ReturnMode returns = ReturnMode::Alternate;

  // The line this strategy reads from (ParseStrategy gives it back).
  std::string Text() const;
};

// Words "key=value" separated by blanks:
//   name=TEXT                 the label in the CSV, the plot and the summary
//   merge=greedy|full|none
//   buy=cheapest|none|ID+ID+...   an upgrade priority list of ids joined by '+'
//   skip=ID+ID+...            upgrades never bought
//   fight=asap|wait:SECONDS
//   taps=PER_SECOND           the attack button's taps in a boss fight (0.5 to 30)
//   adverts=yes|no
//   play=MINUTES away=MINUTES return=focus|restart|alternate
// Keys not given keep their defaults. Throws StrategyError naming the bad word (an upgrade id the
// catalogue does not know among them).
Strategy ParseStrategy(std::string_view text);

}  // namespace vx::app::sim
