// The kill test's player: from what the last `dump` showed, the console commands of one round of
// play, each of them a change the game saves (a merge, a purchase, an item taken, the boss fought)
// and a short step of play in which mutants spawn and enemies fall. A round runs under a second of
// play, so the dump before a kill is never older than that.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace vx::app::kill {

struct Move {
  std::string command;
  int frames;  // the frames of play it runs
};

// The commands of round number `round` after dump; the last one is a step of play.
std::vector<Move> RoundOfPlay(const nlohmann::json& dump, int round);

}  // namespace vx::app::kill
