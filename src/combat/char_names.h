// CharNames: the display names of enemies, bosses and mutants, built from the text table through
// GameManager::GetText and the roster of Game (GameManager::inst->game). Levels are plain decimal.
#pragma once

#include <string>

namespace vx {

class CharNames {
 public:
  // sublevel -1: an extra enemy, named at random from "minionMoreNames".
  static std::string ReturnName(int lvl, int sublevel);
  static std::string ReturnBossName(int lvl);
  static std::string ReturnBossNameWithoutLevel(int lvl);
  static std::string ReturnMonsterName(int lvl);
};

}  // namespace vx
