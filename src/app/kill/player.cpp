#include "app/kill/player.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace vx::app::kill {

namespace {

using Json = nlohmann::json;

constexpr int kDragFrames = 10, kTapFrames = 2, kPressFrames = 1, kStepFrames = 30;
constexpr int kMergesPerRound = 2;

// Tried in turn, one a round; most rounds cannot afford theirs, and the console says so.
constexpr std::array kUpgrades{"spawnSpeed",       "attackPower", "spawnLevel",      "attackSpeed",
                               "doubleSpawn",      "higherLevel", "keysChance",      "cryChance",
                               "attackCritChance", "chestChance", "attackCritDamage"};

std::string Slot(int row, int column) { return std::to_string(row) + " " + std::to_string(column); }

// Drags of the lowest pairs of equal mutants, no slot used twice.
void AddMerges(const Json& field, std::vector<Move>& moves) {
  std::vector<std::pair<int, int>> used;
  auto isUsed = [&](int r, int c) { return std::find(used.begin(), used.end(), std::pair{r, c}) != used.end(); };
  for (int merges = 0; merges < kMergesPerRound; ++merges) {
    int best = 0, from = -1, to = -1;
    for (int a = 0; a < 20; ++a)
      for (int b = a + 1; b < 20; ++b) {
        const int level = field[std::size_t(a / 4)][std::size_t(a % 4)].get<int>();
        if (level <= 0 || field[std::size_t(b / 4)][std::size_t(b % 4)].get<int>() != level) continue;
        if (isUsed(a / 4, a % 4) || isUsed(b / 4, b % 4) || (best != 0 && level >= best)) continue;
        best = level, from = a, to = b;
      }
    if (from < 0) return;
    used.push_back({from / 4, from % 4});
    used.push_back({to / 4, to % 4});
    moves.push_back({"drag " + Slot(from / 4, from % 4) + " " + Slot(to / 4, to % 4), kDragFrames});
  }
}

// A tap on the first dropped item (a boost, a present or a chest).
void AddTake(const Json& field, std::vector<Move>& moves) {
  for (int s = 0; s < 20; ++s)
    if (field[std::size_t(s / 4)][std::size_t(s % 4)].get<int>() < 0) {
      moves.push_back({"take " + Slot(s / 4, s % 4), kTapFrames});
      return;
    }
}

}  // namespace

std::vector<Move> RoundOfPlay(const Json& dump, int round) {
  const Json& fields = dump.at("fields");
  const Json& field = fields.at("gameField");
  std::vector<Move> moves;
  // Windows that hold play up: the new mutant's presentation, the boss's reward.
  if (fields.at("showingPresentation").get<bool>()) moves.push_back({"press newMutantPresentation_ok", kPressFrames});
  else if (fields.at("isBoss").get<bool>()) moves.push_back({"fire simple", 0});
  else if (round % 8 == 0) moves.push_back({"press rewardObj_button", kPressFrames});
  else if (round % 8 == 4) moves.push_back({"press fightBossBtn", kPressFrames});
  AddMerges(field, moves);
  AddTake(field, moves);
  moves.push_back({std::string("buy ") + kUpgrades[std::size_t(round) % kUpgrades.size()], kPressFrames});
  moves.push_back({"step " + std::to_string(kStepFrames), kStepFrames});
  return moves;
}

}  // namespace vx::app::kill
