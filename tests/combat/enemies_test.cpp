#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/char_controller.h"
#include "fixtures/game_fixture.h"
#include "platform/anim/clip_player.h"
#include "platform/log.h"
#include "platform/scene/scene.h"

namespace vx::testing {
namespace {

// Sends the game's log to a capture for the life of the guard.
class CapturedLog {
 public:
  explicit CapturedLog(Log& log) : log_(log), wasEnabled_(log.Enabled()) {
    log_.SetSink(&capture);
    log_.SetEnabled(true);
  }
  ~CapturedLog() {
    log_.SetSink(nullptr);
    log_.SetEnabled(wasEnabled_);
  }
  LogCapture capture;

 private:
  Log& log_;
  bool wasEnabled_;
};

class EnemiesTest : public GameTest {
 protected:
  // Brings in the enemy that follows subLevelBefore, without animation, and lets it arrive.
  void Enter(int subLevelBefore) {
    game().currectEnemySubLevel = subLevelBefore;
    game().AddEnemy(false, false);
    Step(2);
  }
  void StepSeconds(double seconds) { Step(int(std::ceil(seconds * 60))); }

  std::string FamilyOfLevel(int level) {
    return game().enemies[level - 1].boss.GetComponent<CharController>()->basicType;
  }
  const EnemiesArray& Group(const std::string& name) {
    for (const EnemiesArray& g : game().minions)
      if (g.name == name) return g;
    ADD_FAILURE() << "no group " << name;
    return game().minions.front();
  }
  ObjectRef Boss(int level) { return game().enemies[level - 1].boss; }
};

TEST_F(EnemiesTest, SubLevelCountsFollowTheLevelBands) {
  struct Case {
    int level;
    bool tutorial;
    int expected;
  } cases[] = {{1, false, 3},  {2, false, 4},   {5, false, 7},   {6, false, 8},  {7, false, 8},
               {9, false, 8},  {10, false, 10}, {12, false, 12}, {14, false, 14}, {15, false, 15},
               {20, false, 15}, {100, false, 15}, {1, true, 0},  {12, true, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(Game::MaxSublevelsOf(c.level, c.tutorial), c.expected) << c.level << " " << c.tutorial;
}

TEST_F(EnemiesTest, RegularEnemiesGetTheirLevelsHitPoints) {
  struct Case {
    int level, subLevelBefore;
    bool tutorial;
    int subLevel, maxSublevels;
    float hp;
  } cases[] = {
      {1, 0, false, 1, 3, 120},      {2, 0, false, 1, 4, 165},    {10, 9, false, 10, 10, 5745},
      {1, -4, false, 1, 3, 120},     // a negative stored sub-level counts as none beaten
      {1, 0, true, 1, 0, 65},        // the tutorial's first enemy
      {1, 6, true, 1, 0, 65},        // every tutorial enemy comes at sub-level 1
      {2, 0, true, 1, 0, 165},       // the tutorial's own value is for level 1 only
  };
  for (const auto& c : cases) {
    game().currectEnemyLevel = c.level;
    game().tutorial = c.tutorial;
    Enter(c.subLevelBefore);
    EXPECT_EQ(game().currectEnemySubLevel, c.subLevel) << c.level << " " << c.subLevelBefore;
    EXPECT_EQ(game().maxSublevels, c.maxSublevels) << c.level;
    EXPECT_EQ(game().currectEnemyHp, c.hp) << c.level << " " << c.subLevelBefore;
    EXPECT_EQ(game().currectEnemyMaxHp, c.hp) << c.level;
    EXPECT_TRUE(game().enemyInst.Alive()) << c.level;
  }
}

TEST_F(EnemiesTest, TheEntranceGrowsTheMirroredEnemyAndThenLetsHitsCount) {
  struct Case {
    bool withAnimation, withLongAnimation;
    double seconds;
  } cases[] = {{true, true, 1.25}, {true, false, 0.65}, {false, false, 0}};
  const float s = game().savedScale;
  for (const auto& c : cases) {
    const ObjectRef previous = game().enemyInst;
    game().addingNewEnemy = true;
    game().currectEnemySubLevel = 0;
    game().AddEnemy(c.withAnimation, c.withLongAnimation);
    const ObjectRef enemy = game().enemyInst;
    EXPECT_FALSE(previous.Alive()) << c.seconds;
    EXPECT_EQ(enemy.Parent(), game().GetGameObject());
    EXPECT_EQ(enemy.LocalScale(), (Vec3{-0.07f * s, 0.07f * s, 0})) << c.seconds;
    const float moveY = enemy.GetComponent<CharController>()->moveY;
    EXPECT_EQ(game().enemyPosition, (game().basicEnemyPosition + Vec3{0, moveY, 0}));
    EXPECT_EQ(enemy.Position(), game().enemyPosition);
    EXPECT_FALSE(enemy.GetComponent<CharController>()->touchable);

    if (c.seconds > 0) {
      StepSeconds(c.seconds - 0.05);
      EXPECT_TRUE(game().addingNewEnemy) << "still entering after " << c.seconds - 0.05;
    }
    StepSeconds(0.1);
    EXPECT_FALSE(game().addingNewEnemy) << c.seconds;
    EXPECT_EQ(enemy.LocalScale(), (Vec3{-0.7f * s, 0.7f * s, 0})) << c.seconds;
  }
}

TEST_F(EnemiesTest, TheEnemysColourIsTheTintOfItsClipAtCreation) {
  const Color tint{0.2f, 0.4f, 0.6f, 1};
  Group(FamilyOfLevel(1)).minions[1].GetComponent<ClipPlayer>()->tint = tint;
  Enter(1);
  EXPECT_EQ(game().enemyColor, tint);
}

TEST_F(EnemiesTest, RegularSubLevelsWalkThroughTheFamilysTemplatesInOrder) {
  for (int level : {1, 2, 6, 30}) {
    game().currectEnemyLevel = level;
    const EnemiesArray& family = Group(FamilyOfLevel(level));
    ASSERT_EQ(family.minions.size(), 3u);
    for (int s = 1; s <= 3; ++s) {
      Enter(s - 1);
      EXPECT_EQ(game().enemyInst.Name(), family.minions[s - 1].Name()) << level << " " << s;
      EXPECT_EQ(game().ReturnEnemyByLvl(level, false, s, game().maxSublevels), family.minions[s - 1]);
    }
    EXPECT_EQ(game().ReturnEnemyByLvl(level, true, 0, 0), Boss(level));
  }
}

// Level 11 is of the first family, whose lower bosses are those of levels 1 and 6; two templates
// are in the "mix" group. The list is: 3 minions, boss 1, boss 6, then the mixed ones drawn in.
TEST_F(EnemiesTest, ExtraEnemiesComeFromTheFamilyItsLowerBossesAndAboutHalfTheMix) {
  ASSERT_EQ(FamilyOfLevel(1), FamilyOfLevel(11));
  ASSERT_EQ(FamilyOfLevel(6), FamilyOfLevel(11));
  const EnemiesArray& family = Group(FamilyOfLevel(11));
  const EnemiesArray& mix = Group("mix");
  ASSERT_EQ(mix.minions.size(), 2u);
  struct Case {
    float mix0, mix1;
    int pick;
    ObjectRef expected;
  } cases[] = {
      {0.9f, 0.5f, 0, family.minions[0]}, {0.9f, 0.5f, 2, family.minions[2]},
      {0.9f, 0.5f, 3, Boss(1)},           {0.9f, 0.5f, 4, Boss(6)},
      {0.9f, 0.5f, 99, mix.minions[0]},   // 0.5 is not above one half: only the first is in
      {0.5f, 0.51f, 99, mix.minions[1]},  {0.0f, 0.0f, 99, Boss(6)},
      {1.0f, 1.0f, 99, mix.minions[1]},   {1.0f, 1.0f, 5, mix.minions[0]},
  };
  // Sub-level 12 is past the level's 11 regular ones; sub-level 4 is regular, but the family has
  // only three templates, so it is drawn like an extra enemy too.
  for (int subLevel : {12, 4})
    for (const auto& c : cases) {
      ScriptedRandom& script = Script();
      script.PushValue(c.mix0);
      script.PushValue(c.mix1);
      script.PushInt(c.pick);
      EXPECT_EQ(game().ReturnEnemyByLvl(11, false, subLevel, 11), c.expected)
          << subLevel << " " << c.mix0 << " " << c.mix1 << " " << c.pick;
      EXPECT_EQ(script.Remaining(), 0);
    }
}

TEST_F(EnemiesTest, TheFirstLevelsExtrasHaveNoLowerBosses) {
  const EnemiesArray& family = Group(FamilyOfLevel(1));
  ScriptedRandom& script = Script();
  script.PushValue(0);
  script.PushValue(0);
  script.PushInt(99);
  // The tutorial asks for sub-level 1 of 0 regular ones: an extra enemy.
  EXPECT_EQ(game().ReturnEnemyByLvl(1, false, 1, 0), family.minions[2]);
}

TEST_F(EnemiesTest, LevelsBeyondTheRosterAreServedAtRandomAndLogged) {
  ASSERT_EQ(game().enemies.size(), 30u);
  CapturedLog log(engine().GetLog());
  ScriptedRandom& script = Script();
  script.PushInt(4);
  EXPECT_EQ(game().ReturnEnemyByLvl(31, true, 0, 0), Boss(5));
  EXPECT_TRUE(log.capture.Contains("==== WE DONT HAVE AN ENEMY OF LEVEL 31"));

  script.PushInt(2);
  script.PushInt(1);
  EXPECT_EQ(game().ReturnEnemyByLvl(44, false, 1, 15), game().minions[2].minions[1]);
  EXPECT_TRUE(log.capture.Contains("==== WE DONT HAVE AN ENEMY OF LEVEL 44"));

  // A level below the roster (a damaged save) is served the same way instead of reading outside it.
  script.PushInt(0);
  EXPECT_EQ(game().ReturnEnemyByLvl(0, true, 0, 0), Boss(1));
  EXPECT_TRUE(log.capture.Contains("==== WE DONT HAVE AN ENEMY OF LEVEL 0"));

  // And a whole enemy comes in at such a level.
  game().currectEnemyLevel = 31;
  Enter(0);
  EXPECT_TRUE(game().enemyInst.Alive());
  EXPECT_EQ(game().maxSublevels, 15);
  EXPECT_EQ(game().currectEnemyHp, 45 * 30 * 30 + 20 + 100);
}

TEST_F(EnemiesTest, MutantLevelsBeyondTheTemplatesCycleThroughThemAgain) {
  ASSERT_EQ(game().monsters.size(), 30u);
  struct Case {
    int level, templateLevel;
  } cases[] = {{1, 1}, {30, 30}, {31, 1}, {45, 15}, {60, 30}};
  for (const auto& c : cases) {
    const ObjectRef t = game().ReturnMonsterByLvl(c.level);
    ASSERT_TRUE(t.Alive()) << c.level;
    EXPECT_EQ(t.GetComponent<CharController>()->lvl, c.templateLevel) << c.level;
  }
}

// ---- death and progression -------------------------------------------------------------------------

TEST_F(EnemiesTest, AKillPaysAtOnceSavesAndBringsInTheNextSubLevel) {
  Enter(0);  // level 1, sub-level 1: 120 hit points
  const ObjectRef dead = game().enemyInst;
  const std::int64_t coins = game().coins;
  ClearRecords();
  const int saves = Saves();
  game().EnemyDie(true);
  EXPECT_TRUE(game().addingNewEnemy);
  EXPECT_EQ(game().coins, coins + 120);
  EXPECT_EQ(Saves(), saves + 1);
  EXPECT_EQ(Played("enemyDead"), 1);
  EXPECT_EQ(Played("coins"), 1);
  EXPECT_EQ(Played("win"), 0);

  StepSeconds(0.35);
  EXPECT_TRUE(dead.Alive()) << "the dead enemy swells before it goes";
  StepSeconds(0.45);  // 0.4 s wait + 0.3 s swell
  EXPECT_FALSE(dead.Alive());
  EXPECT_TRUE(game().enemyInst.Alive());
  EXPECT_EQ(game().currectEnemySubLevel, 2);
  EXPECT_EQ(game().currectEnemyHp, 20 * 4 + 100);
  EXPECT_EQ(Played("win"), 1);
  EXPECT_EQ(Played("roar"), 1);
  EXPECT_TRUE(game().addingNewEnemy) << "the next enemy is still entering";
  StepSeconds(0.65);
  EXPECT_FALSE(game().addingNewEnemy);
}

TEST_F(EnemiesTest, TheFirstClearOfALevelCreatesNoFurtherEnemyAndSetsTheOffer) {
  Enter(2);  // the third and last regular enemy of level 1
  const std::int64_t coins = game().coins;
  ClearRecords();
  game().EnemyDie(true);
  EXPECT_EQ(game().coins, coins + 280);
  StepSeconds(0.8);  // the dead enemy is gone; the offer itself waits another 0.5 s
  EXPECT_FALSE(game().enemyInst.Alive());
  EXPECT_EQ(game().currectEnemySubLevel, 4);
  EXPECT_TRUE(game().forceShowBossFightBtn);
  EXPECT_TRUE(game().addingNewEnemy) << "hits stay silent while the boss is offered";
  EXPECT_EQ(Played("roar"), 0);
}

// Needs the boss offer (FightBossTriggerOrContinue): with a presentation open when the offer comes
// due, the offer hands back an extra enemy.
TEST_F(EnemiesTest, TheOfferComesHalfASecondLaterAndAnOpenPresentationTurnsItIntoAnExtraEnemy) {
  Enter(2);
  game().AddEnemy(true, false);  // the level is cleared
  ASSERT_FALSE(game().enemyInst.Alive());
  StepSeconds(0.4);
  game().showingPresentation = true;
  EXPECT_FALSE(game().enemyInst.Alive()) << "too early for the offer";
  StepSeconds(0.2);
  EXPECT_TRUE(game().enemyInst.Alive());
  EXPECT_EQ(game().currectEnemySubLevel, 4);
  EXPECT_FALSE(game().isBoss);
}

TEST_F(EnemiesTest, WithTheOfferMadeOrAPresentationOpenClearingGivesExtraEnemies) {
  struct Case {
    bool showingPresentation, forceShowBossFightBtn;
  } cases[] = {{true, false}, {false, true}, {true, true}};
  for (const auto& c : cases) {
    game().showingPresentation = c.showingPresentation;
    game().forceShowBossFightBtn = c.forceShowBossFightBtn;
    for (int i = 0; i < 2; ++i) {  // the player may keep beating extra enemies
      Enter(3 + i);
      EXPECT_TRUE(game().enemyInst.Alive()) << c.showingPresentation << c.forceShowBossFightBtn;
      EXPECT_EQ(game().currectEnemySubLevel, 4) << "stays at one above the last regular sub-level";
      EXPECT_EQ(game().currectEnemyHp, 20 * 16 + 100);
      EXPECT_TRUE(game().forceShowBossFightBtn);
      EXPECT_FALSE(game().addingNewEnemy);
    }
  }
}

TEST_F(EnemiesTest, AfterALostBossTheSubLevelsRestartAndClearingThemOnlyShowsTheButton) {
  game().forceShowBossFightBtn = true;  // a lost fight leaves the offer made
  game().currectEnemySubLevel = 0;
  for (int expected = 1; expected <= 4; ++expected) {
    game().AddEnemy(false, false);
    EXPECT_EQ(game().currectEnemySubLevel, expected);
    EXPECT_TRUE(game().enemyInst.Alive()) << expected;
  }
  StepSeconds(1);
  EXPECT_TRUE(game().enemyInst.Alive());
  EXPECT_FALSE(game().isBoss);
  EXPECT_FALSE(game().addingNewEnemy);
}

TEST_F(EnemiesTest, CrystalsDropOnlyWhenTheDrawIsBelowTheChance) {
  game().upgrades.ReturnUpgradeById("cryChance")->level = 3;
  const float chance = game().upgrades.ReturnUpgradeFormulaById("cryChance", false) * 0.01f;
  ASSERT_GT(chance, 0);
  // The kill's coins draw first; count their draws so that the chance draw can be scripted.
  ScriptedRandom& probe = Script();
  for (int i = 0; i < 1000; ++i) probe.PushValue(0.5f);
  game().SpawnCoins();
  const int coinDraws = 1000 - probe.Remaining();

  struct Case {
    float draw;
    bool paid;
  } cases[] = {{0, true}, {chance - 0.001f, true}, {chance, false}, {1, false}};
  for (const auto& c : cases) {
    Enter(0);
    ScriptedRandom& script = Script();
    for (int i = 0; i < coinDraws; ++i) script.PushValue(0.5f);
    script.PushValue(c.draw);
    const std::int64_t cry = game().cry;
    game().EnemyDie(true);
    EXPECT_EQ(game().cry > cry, c.paid) << c.draw;
    StepSeconds(1);
  }
}

}  // namespace
}  // namespace vx::testing
