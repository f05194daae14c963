// The golden scenario: a seeded game whose tutorial is over, played for four simulated minutes by a
// simple scripted player (merges pairs, closes the new-mutant presentation, taps the attack button
// in boss fights, takes the victory reward). The resulting state is compared with stored values and
// a hash of every field of Game, so that any change of behaviour shows here; the same play with the
// comfort options on must end in the same state. Update the stored values only with the reason in
// the commit message.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/session/game_session.h"
#include "core/game.h"
#include "core/game_fields.h"
#include "platform/comfort.h"
#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "ui/boss_panels.h"
#include "ui/ui.h"

namespace vx::app {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kSeconds = 240;

std::uint64_t Fnv1a(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// Drags the first mutant that has a partner of its level (row by row) onto that partner.
bool MergeAPair(GameSession& session) {
  Game& game = session.GetGame();
  const int rows = int(game.gameField.size()), columns = int(game.gameField[0].size());
  for (int a = 0; a < rows * columns; ++a)
    for (int b = a + 1; b < rows * columns; ++b) {
      const Vec2Int from{a / columns, a % columns}, to{b / columns, b % columns};
      const int level = game.Slot(from).stat;
      if (level > 0 && game.Slot(to).stat == level) {
        session.Backend().input.Drag(session.SlotScreenPosition(from), session.SlotScreenPosition(to), 8);
        return true;
      }
    }
  return false;
}

// The data folder of a player whose tutorial is over: a new game's, saved at the tutorial's end.
std::map<std::string, std::vector<std::uint8_t>> TutorialDoneFiles(const SessionOptions& options) {
  GameSession first(options);
  first.GetEngine().GetLog().SetEnabled(false);
  first.GetGame().ContinueTutorial("bossDead2");
  return first.Backend().files.Files();
}

// The scripted player's four minutes.
void PlayFourMinutes(GameSession& session) {
  Game& game = session.GetGame();
  for (int second = 0; second < kSeconds; ++second) {
    if (Ui::inst->victory.ActiveInHierarchy()) Ui::inst->HideVictory();
    if (Ui::inst->newMutantPresentation.ActiveInHierarchy()) game.EndPresentation();
    if (game.isBoss && !game.addingNewEnemy) {
      if (auto* fight = Ui::inst->bossFight.GetComponent<BossFightUi>()) fight->SimpleFire();
    } else if (second % 2 == 0) {
      MergeAPair(session);
    }
    session.Step(kFramesPerSecond);
  }
}

constexpr std::uint64_t kStoredHash = 16211587941302234498u;

TEST(GoldenSession, FourMinutesOfSeededPlayEndInTheStoredState) {
  SessionOptions options;
  options.seed = 7;
  options.files = TutorialDoneFiles(options);
  GameSession session(options);
  session.GetEngine().GetLog().SetEnabled(false);
  Game& game = session.GetGame();
  PlayFourMinutes(session);
  const nlohmann::json dump = DumpGame(game);
  EXPECT_EQ(game.currectEnemyLevel, 2);
  EXPECT_EQ(game.currectEnemySubLevel, 2);
  EXPECT_EQ(game.coins, 4320);
  EXPECT_EQ(game.keys, 4);
  EXPECT_EQ(dump["gameField"], nlohmann::json::parse("[[1,2,3,4],[5,0,0,0],[0,-1,0,0],[0,0,0,0],[0,0,0,0]]"));
  EXPECT_EQ(Fnv1a(dump.dump()), kStoredHash) << dump.dump();
}

// The comfort options change how the game looks, never how it plays: with all four on, the same
// four minutes end in the same state, every field of Game alike.
TEST(GoldenSession, TheComfortOptionsChangeNoValueOfPlay) {
  SessionOptions options;
  options.seed = 7;
  options.files = TutorialDoneFiles(options);
  const std::string allOn = R"({"colourCues":true,"largerText":true,"reduceFlashing":true,"reduceMotion":true})";
  options.files[kComfortFileName] = std::vector<std::uint8_t>(allOn.begin(), allOn.end());
  GameSession session(options);
  session.GetEngine().GetLog().SetEnabled(false);
  ASSERT_EQ(session.GetEngine().Comfort(), (ComfortOptions{true, true, true, true}));
  PlayFourMinutes(session);
  const nlohmann::json dump = DumpGame(session.GetGame());
  EXPECT_EQ(Fnv1a(dump.dump()), kStoredHash) << dump.dump();
}

}  // namespace
}  // namespace vx::app
