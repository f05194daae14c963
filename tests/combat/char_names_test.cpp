/*
 * Checks the display names of enemies, bosses and mutants, built from a level number and a text in
 * the chosen language. Numbers outside a list get a default name instead of failing. Only the
 * names of extra enemies involve chance, so their draw is scripted.
 */
#include <gtest/gtest.h>

#include <string>

#include "combat/char_names.h"
#include "fixtures/game_fixture.h"
#include "services/game_manager.h"

namespace vx::testing {
namespace {

using CharNamesTest = GameTest;

// The list counts from 1 and ends at 15, so both 0 and 16 lie outside it.
TEST_F(CharNamesTest, RegularEnemiesAreNamedByTheirSubLevel) {
  struct Case {
    int lvl, sublevel;
    std::string expected;
  } cases[] = {
      {1, 1, "Lv. #1 Scout"},   {1, 2, "Lv. #1 Grunt"},   {12, 15, "Lv. #12 Elite"},
      {20, 16, "Lv. #20 Minion"},  // past the list: the default name
      {3, 0, "Lv. #3 Minion"},     // no such entry either
  };
  for (const auto& c : cases) EXPECT_EQ(CharNames::ReturnName(c.lvl, c.sublevel), c.expected) << c.sublevel;
}

// A sub-level of -1 asks for an extra enemy. The pick counts from 0 and takes exactly one draw; 7
// is the last entry.
TEST_F(CharNamesTest, ExtraEnemiesGetARandomOtherName) {
  struct Case {
    int pick;
    std::string expected;
  } cases[] = {{0, "Lv. #7 Straggler"}, {3, "Lv. #7 Drifter"}, {7, "Lv. #7 Prowler"}};
  for (const auto& c : cases) {
    ScriptedRandom& script = Script();
    script.PushInt(c.pick);
    EXPECT_EQ(CharNames::ReturnName(7, -1), c.expected);
    EXPECT_EQ(script.Remaining(), 0);
  }
  // The draw covers the whole list and no more: the largest pick is clamped to its last entry.
  Script().PushInt(1000);
  EXPECT_EQ(CharNames::ReturnName(7, -1), "Lv. #7 Prowler");
}

TEST_F(CharNamesTest, BossesAreNamedFromTheRosterWithADefault) {
  struct Case {
    int lvl;
    std::string expected;
  } cases[] = {{1, "#1 Cap King"}, {2, "#2 Beetle Lord"}, {30, "#30 Ultra Core"}, {31, "#31 Boss"}, {0, "#0 Boss"}};
  for (const auto& c : cases) EXPECT_EQ(CharNames::ReturnBossName(c.lvl), c.expected);
  EXPECT_EQ(CharNames::ReturnBossNameWithoutLevel(2), "Beetle Lord");

  // The roster holds a key, not the text to show, so a key without a text falls back to the
  // default.
  game().enemies[0].name = "nobodyKnowsMe";  // a roster name without a text
  EXPECT_EQ(CharNames::ReturnBossNameWithoutLevel(1), "Boss");
}

TEST_F(CharNamesTest, MutantsAreNamedByLevelWithADefault) {
  struct Case {
    int lvl;
    std::string expected;
  } cases[] = {{1, "#1 Goo Sprout"}, {30, "#30 Phantom Flame"}, {31, "#31 Mutant"}};
  for (const auto& c : cases) EXPECT_EQ(CharNames::ReturnMonsterName(c.lvl), c.expected);
}

// The default name and the word for the level are translated too, as levels 40 and 1 show.
TEST_F(CharNamesTest, NamesFollowTheChosenLanguage) {
  GameManager::inst->ChangeLanguage("German");
  EXPECT_EQ(CharNames::ReturnName(1, 2), "Stufe #1 Rüpel");
  EXPECT_EQ(CharNames::ReturnBossName(1), "#1 Hutkönig");
  EXPECT_EQ(CharNames::ReturnBossName(40), "#40 Endgegner");
}

}  // namespace
}  // namespace vx::testing
