#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "combat/simple_bullet.h"
#include "fixtures/game_fixture.h"
#include "platform/anim/clip_player.h"
#include "platform/tween/tween_system.h"
#include "platform/widgets/text.h"
#include "pool/pool_manager.h"

namespace vx::testing {
namespace {

class AttackTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Let the first enemy finish its entrance, if there is one to wait for.
    for (int i = 0; i < 120 && game().addingNewEnemy; ++i) Step();
    Quiet();
    Game& g = game();
    g.addingNewEnemy = false;
    g.isBoss = false;
    g.attackSpeed = 1e6f;  // mutants put here throw only when a test says so
    g.boost_crit = g.boost_coins = g.boost_damage = g.boost_speed = g.boost_spawn = false;
    g.critChance = 0.1f;
    g.critDamage = 1;
    g.currectEnemyHp = g.currectEnemyMaxHp = 1000;
    ClearRecords();
  }

  // A level-n mutant on the slot that throws from its tile centre with a bullet of our own, so
  // that the impact type is known.
  CharController* Thrower(int r, int c, int level, const std::string& impactType = "") {
    CharController* cc = Put(r, c, level);
    cc->firePosition = {};
    ObjectRef bullet = engine().GetScene().CreateTemplate("testBullet");
    if (!impactType.empty()) bullet.AddComponent<SimpleBullet>().impactType = impactType;
    cc->bullet = bullet;
    return cc;
  }

  // Steps until the only bullet of cc lands (it is deactivated then); the frame count, or -1.
  int StepUntilLanded(CharController* cc, int maxFrames = 240) {
    const std::vector<ObjectRef> bullets = HandedOut(cc->bullet);
    if (bullets.size() != 1) return -1;
    for (int f = 1; f <= maxFrames; ++f) {
      Step();
      if (!bullets[0].ActiveSelf()) return f;
    }
    return -1;
  }

  // A stand-in for the current enemy with its own clip player, resting at a known point.
  ObjectRef StandInEnemy() {
    ObjectRef enemy = engine().GetScene().CreateObject("standInEnemy");
    enemy.AddComponent<ClipPlayer>();
    enemy.AddComponent<CharController>();
    Game& g = game();
    g.enemyInst = enemy;
    g.enemyPosition = {1.5f, 4, 0};
    g.enemyColor = {0.9f, 0.8f, 0.7f, 1};
    g.enemyDamageColor = {1, 0.4f, 0.5f, 0.5f};
    enemy.SetPosition(g.enemyPosition);
    enemy.GetComponent<ClipPlayer>()->tint = g.enemyColor;
    return enemy;
  }

  Color Tint(ObjectRef enemy) { return enemy.GetComponent<CharController>()->animClip->tint; }

  // One hit of dmg that cannot crit (no random draw) and is no skill strike.
  void PlainHit(float dmg) { game().Damage({0, 0}, dmg, false, false); }
};

// ---- throws --------------------------------------------------------------------------------------

TEST_F(AttackTest, RegularThrowsAreDroppedDuringABossFightButItsOwnThrowsFly) {
  struct Case {
    bool isBoss, bossFire, throws;
  } cases[] = {{true, false, false}, {true, true, true}, {false, false, true}, {false, true, true}};
  for (const Case& k : cases) {
    CharController* cc = Thrower(1, 1, 2);
    game().isBoss = k.isBoss;
    ScriptedRandom& script = Script();
    script.PushValue(0.5f);
    script.PushValue(0.5f);
    game().Fire({1, 1}, k.bossFire);
    EXPECT_EQ(HandedOut(cc->bullet).size(), k.throws ? 1u : 0u) << k.isBoss << k.bossFire;
    EXPECT_EQ(script.Remaining(), k.throws ? 0 : 2) << "the aim is drawn only for a throw";
  }
}

TEST_F(AttackTest, TheBulletHopsFromTheThrowPointToTheAimWithAnInCircClock) {
  Game& g = game();
  CharController* cc = Thrower(3, 0, 1);
  const float b = g.fieldBlockSize;
  // Aim at the far right end of the x range and the top of the y range.
  ScriptedRandom& script = Script();
  script.PushValue(1);
  script.PushValue(1);
  g.Fire({3, 0}, false);
  const std::vector<ObjectRef> bullets = HandedOut(cc->bullet);
  ASSERT_EQ(bullets.size(), 1u);
  const ObjectRef bullet = bullets[0];
  const Vec2 start = g.ReturnPosition(3, 0);
  const Vec3 aim{g.basicEnemyPosition.x + b / 1.5f, g.basicEnemyPosition.y + b / 3 + b / 3, 0};
  EXPECT_FLOAT_EQ(bullet.Position().x, start.x);
  EXPECT_FLOAT_EQ(bullet.Position().y, start.y);

  const double duration = 0.085 * std::hypot(aim.x - start.x, aim.y - start.y);
  const int half = int(duration * 60 / 2);
  ASSERT_GT(half, 1);
  Step(half);
  const float u = float(half / 60.0 / duration);
  EXPECT_NEAR(bullet.Position().x, start.x + (aim.x - start.x) * Evaluate(Ease::InCirc, u), 1e-3);
  const int landed = half + StepUntilLanded(cc);
  EXPECT_NEAR(landed, duration * 60, 1.0);
  EXPECT_FLOAT_EQ(bullet.Position().x, aim.x);
  EXPECT_FLOAT_EQ(bullet.Position().y, aim.y);
}

TEST_F(AttackTest, AFirePositionShiftsTheThrowPointByTheMutantsXScale) {
  Game& g = game();
  CharController* cc = Thrower(2, 3, 4);
  const ObjectRef mutant = Slot(2, 3).obj;
  ObjectRef point = engine().GetScene().CreateObject("firePoint", mutant);
  point.SetLocalPosition({0.5f, -0.25f, 0});
  cc->firePosition = point;
  mutant.SetLocalScale({0.4f, 0.8f, 1});
  Script();
  g.Fire({2, 3}, false);
  const std::vector<ObjectRef> bullets = HandedOut(cc->bullet);
  ASSERT_EQ(bullets.size(), 1u);
  const Vec2 centre = g.ReturnPosition(2, 3);
  EXPECT_FLOAT_EQ(bullets[0].Position().x, centre.x + 0.5f * 0.4f);
  EXPECT_FLOAT_EQ(bullets[0].Position().y, centre.y - 0.25f * 0.4f);
}

TEST_F(AttackTest, AShotActsOnWhateverStandsOnItsSlotWhenItFires) {
  Game& g = game();
  // The slot was merged away, or now holds a dropped item: nothing is thrown, nothing drawn.
  for (int stat : {0, -1}) {
    CharController* cc = Thrower(0, 2, 3);
    Slot(0, 2).stat = stat;
    ScriptedRandom& script = Script();
    script.PushValue(0.5f);
    g.Fire({0, 2}, false);
    EXPECT_TRUE(HandedOut(cc->bullet).empty()) << stat;
    EXPECT_EQ(script.Remaining(), 1) << stat;
  }
  // Another mutant was moved there: it throws with its own level (5: 12.5 with the lowest roll).
  CharController* other = Thrower(0, 2, 5);
  g.currectEnemyHp = 1000;
  ScriptedRandom& script = Script();
  for (float v : {0.5f, 0.5f, 0.0f, 1.0f}) script.PushValue(v);  // aim x, aim y, roll, no crit
  g.Fire({0, 2}, false);
  ASSERT_GT(StepUntilLanded(other), 0);
  EXPECT_FLOAT_EQ(g.currectEnemyHp, 1000 - 12.5f);
}

TEST_F(AttackTest, TheThrowersLevelIsFixedWhenTheBulletLeaves) {
  Game& g = game();
  CharController* cc = Thrower(1, 0, 1);
  ScriptedRandom& script = Script();
  // Aim, the new mutant's attack timer, the highest roll, no crit.
  for (float v : {0.5f, 0.5f, 0.0f, 1.0f, 1.0f}) script.PushValue(v);
  g.Fire({1, 0}, false);
  const ObjectRef bullet = HandedOut(cc->bullet).at(0);
  // A merge during the flight puts a level-2 mutant on the slot.
  Put(1, 0, 2);
  for (int f = 0; f < 240 && bullet.ActiveSelf(); ++f) Step();
  EXPECT_FLOAT_EQ(g.currectEnemyHp, 1000 - 4.0f);
}

TEST_F(AttackTest, AMutantOnTheFieldWearsTheEnemyDownWithTheScenesBulletsAndNumbers) {
  Game& g = game();
  g.currectEnemyHp = g.currectEnemyMaxHp = 1e6f;
  CharController* cc = Put(2, 1, 3);
  g.attackSpeed = 0.5f;
  cc->attackTik = 0;
  std::vector<std::string> texts;
  for (int f = 0; f < 180; ++f) {
    Step();
    for (ObjectRef number : HandedOut(g.hitNum))
      if (auto* text = number.GetComponentInChildren<ui::Text>(true)) texts.push_back(text->text);
  }
  EXPECT_LT(g.currectEnemyHp, 1e6f - 3 * 7.5f) << "at least three level-3 throws landed";
  EXPECT_GE(Played("hit") + Played("crit"), 3);
  ASSERT_FALSE(texts.empty()) << "the scene's hit number shows the hits";
  for (const std::string& t : texts) EXPECT_FALSE(t.empty());
}

// ---- landing -------------------------------------------------------------------------------------

TEST_F(AttackTest, ALevelOneLandingTakesTheRollTimesTheAttackPowerFactor) {
  Game& g = game();
  struct Case {
    int attackPowerLevel;  // the value is 5 % per level above 1
    float roll;
    float lost;
  } cases[] = {{1, 0.0f, 2.5f}, {1, 0.5f, 3.25f}, {1, 1.0f, 4.0f}, {3, 1.0f, 4.0f * 1.1f}};
  for (const Case& k : cases) {
    g.upgrades.ReturnUpgradeById("attackPower")->level = k.attackPowerLevel;
    CharController* cc = Thrower(2, 2, 1);
    g.currectEnemyHp = 100;
    ScriptedRandom& script = Script();
    for (float v : {0.5f, 0.5f, k.roll, 1.0f}) script.PushValue(v);
    g.Fire({2, 2}, false);
    ASSERT_GT(StepUntilLanded(cc), 0);
    EXPECT_FLOAT_EQ(100 - g.currectEnemyHp, k.lost) << k.attackPowerLevel << " " << k.roll;
  }
}

TEST_F(AttackTest, ALandedBulletShowsItsImpactFamilyAndReturnsToItsPoolHalfASecondLater) {
  Game& g = game();
  Scene& scene = engine().GetScene();
  const ObjectRef fire = scene.CreateTemplate("fireImpact");
  const ObjectRef ice = scene.CreateTemplate("iceImpact");
  g.bulletImpactEffects = {{"fire", {fire}}, {"ice", {ice}}};
  struct Case {
    std::string impactType;  // empty: the bullet carries no SimpleBullet
    int family;              // the scripted pick for "random"
    ObjectRef shown;
  } cases[] = {{"ice", 0, ice}, {"fire", 1, fire}, {"", 1, ice}, {"", 0, fire}};
  for (const Case& k : cases) {
    CharController* cc = Thrower(4, 1, 1, k.impactType);
    ScriptedRandom& script = Script();
    for (float v : {0.25f, 0.75f, 0.5f, 1.0f}) script.PushValue(v);
    script.PushInt(0);  // the hit number's font size
    script.PushInt(k.family);
    script.PushInt(0);
    g.Fire({4, 1}, false);
    const ObjectRef bullet = HandedOut(cc->bullet).at(0);
    ASSERT_GT(StepUntilLanded(cc), 0);
    const std::vector<ObjectRef> shown = HandedOut(k.shown);
    ASSERT_EQ(shown.size(), 1u) << k.impactType << k.family;
    EXPECT_EQ(shown[0].Position(), bullet.Position());
    for (ObjectRef effect : shown) PoolManager::ReleaseObject(effect);

    // It landed at the end of a frame (in the tween pass); 30 frames of 1/60 s later the next
    // frame's routines take it back.
    Step(30);
    EXPECT_EQ(HandedOut(cc->bullet).size(), 1u) << "still waiting, hidden";
    EXPECT_FALSE(bullet.ActiveSelf());
    Step();
    EXPECT_TRUE(HandedOut(cc->bullet).empty()) << "back in its pool";
  }
}

// ---- damage ----------------------------------------------------------------------------------------

TEST_F(AttackTest, CriticalHitsFollowTheChanceTheBoostAndTheCritDamage) {
  Game& g = game();
  struct Case {
    float critChance;
    bool boost;
    float r, v;  // v is drawn only when r missed under the boost
    float critDamage;
    float lost;
    int draws;
  } cases[] = {
      {0.1f, false, 0.1f, 0, 1, 20, 1},      // r equal to the chance is a crit; crits double
      {0.1f, false, 0.11f, 0, 1, 10, 1},     // just above: plain, and no second draw
      {0.1f, true, 0.11f, 0.85f, 1, 20, 2},  // the boost's own chance, equal, is a crit
      {0.1f, true, 0.11f, 0.86f, 1, 10, 2},
      {0.1f, true, 0.05f, 0.99f, 1, 20, 1},  // a first-draw crit needs no second draw
      {0.5f, false, 0.3f, 0, 0.5f, 15, 1},   // crit damage is a fraction of the damage
  };
  for (const Case& k : cases) {
    g.critChance = k.critChance;
    g.boost_crit = k.boost;
    g.critDamage = k.critDamage;
    // Silent first, where nothing but the roll draws, then shown: a crit's number is the crit kind.
    for (bool silent : {true, false}) {
      ClearRecords();
      g.addingNewEnemy = silent;
      g.currectEnemyHp = 100;
      ScriptedRandom& script = Script();
      script.PushValue(k.r);
      script.PushValue(k.v);
      g.Damage({0, 0}, 10, true, false);
      EXPECT_FLOAT_EQ(100 - g.currectEnemyHp, k.lost) << k.r << " " << k.v;
      if (silent) {
        EXPECT_EQ(script.Remaining(), 2 - k.draws) << k.r << " " << k.v;
      } else {
        EXPECT_EQ(Played("crit"), k.lost > 10 ? 1 : 0) << k.r << " " << k.v;
        EXPECT_EQ(Played("hit"), k.lost > 10 ? 0 : 1) << k.r << " " << k.v;
      }
    }
  }
}

TEST_F(AttackTest, SkillStrikesNeverRollForACritAndShowTheSkillNumber) {
  Game& g = game();
  g.critChance = 1;
  g.critDamage = 5;
  ScriptedRandom& script = Script();
  script.PushValue(0);
  g.Damage({0, 0}, 50, false, true);
  EXPECT_FLOAT_EQ(g.currectEnemyHp, 1000 - 50);
  EXPECT_EQ(script.Remaining(), 1);
  EXPECT_EQ(Played("crit"), 1);
  EXPECT_EQ(Played("hit"), 0);
}

TEST_F(AttackTest, UnderTheCritBoostAboutEightySixAndAHalfPercentOfHitsAreCrits) {
  Game& g = game();
  g.boost_crit = true;
  g.critChance = 0.1f;
  // Silent hits, so that thousands of them leave no floating numbers behind; the roll is the same.
  g.addingNewEnemy = true;
  constexpr int kHits = 20000;
  int crits = 0;
  for (int i = 0; i < kHits; ++i) {
    g.currectEnemyHp = 100;
    g.Damage({0, 0}, 1, true, false);
    crits += g.currectEnemyHp == 98 ? 1 : 0;
  }
  // 0.1 + 0.9 x 0.85 = 0.865; the standard error of the share is about 0.0024.
  EXPECT_NEAR(double(crits) / kHits, 0.865, 0.01);
}

TEST_F(AttackTest, AHitToExactlyZeroLeavesTheEnemyStanding) {
  Game& g = game();
  g.currectEnemyHp = 10;
  PlainHit(10);
  EXPECT_EQ(g.currectEnemyHp, 0);
  EXPECT_FALSE(g.addingNewEnemy) << "no death";
}

// Waits for EnemyDie: its first common steps set addingNewEnemy.
TEST_F(AttackTest, AHitBelowZeroKillsTheStandingEnemy) {
  struct Case {
    float hp, dmg;
  } cases[] = {{10, 10.5f}, {0, 0.01f}};  // the second: the next hit after one to exactly 0
  for (const Case& k : cases) {
    Game& g = game();
    g.addingNewEnemy = false;
    g.isBoss = false;
    g.currectEnemyHp = k.hp;
    PlainHit(k.dmg);
    EXPECT_EQ(g.currectEnemyHp, 0) << k.hp;
    EXPECT_TRUE(g.addingNewEnemy) << k.hp << ": EnemyDie was called";
  }
}

TEST_F(AttackTest, AHitDuringAnEnemyChangeIsSilentAndNeverKills) {
  Game& g = game();
  const ObjectRef enemy = StandInEnemy();
  g.addingNewEnemy = true;
  g.currectEnemyHp = 10;
  const std::int64_t coins = g.coins;
  PlainHit(1e6f);
  EXPECT_EQ(g.currectEnemyHp, 0) << "floored, never negative";
  EXPECT_TRUE(Sounds().empty()) << "no number, no death sounds";
  EXPECT_TRUE(session->Backend().games.Reports().empty()) << "no number counts for achievements";
  EXPECT_EQ(g.coins, coins) << "no kill payout";
  EXPECT_EQ(Tint(enemy), g.enemyColor) << "no flash";
  Step(60);
  EXPECT_EQ(g.currectEnemyHp, 0);
  EXPECT_TRUE(Sounds().empty());
}

// Waits for SpawnCoin: it adds what it is given to the coins at once.
TEST_F(AttackTest, TheCoinBoostPaysTheTruncatedDamageOfEveryHit) {
  struct Case {
    float dmg;
    bool silent;  // also while an enemy changes
    std::int64_t paid;
  } cases[] = {{12.9f, false, 12}, {12.9f, true, 12}, {1e10f, true, std::numeric_limits<int>::max()}};
  for (const Case& k : cases) {
    Game& g = game();
    g.boost_coins = true;
    g.addingNewEnemy = k.silent;
    g.currectEnemyHp = 1000;
    const std::int64_t coins = g.coins;
    PlainHit(k.dmg);
    EXPECT_EQ(g.coins, coins + k.paid) << k.dmg << " " << k.silent;
  }
}

TEST_F(AttackTest, AHitFlashesAndShakesTheEnemyAtItsRestPointForAFewFrames) {
  Game& g = game();
  const ObjectRef enemy = StandInEnemy();
  const Color flash = g.enemyColor * g.enemyDamageColor;
  // An earlier motion is stopped where it is, not completed.
  enemy.SetPosition(g.enemyPosition + Vec3{2, 0, 0});
  const Vec3 away = g.enemyPosition + Vec3{-3, 0, 0};
  engine().Tweens().Move(enemy, away, 1);
  PlainHit(1);
  EXPECT_EQ(enemy.Position(), g.enemyPosition);
  EXPECT_EQ(Tint(enemy), flash);
  Step(6);
  EXPECT_EQ(Tint(enemy), flash);
  Step(4);
  EXPECT_EQ(Tint(enemy), g.enemyColor);
  EXPECT_EQ(enemy.Position(), g.enemyPosition) << "the shake ends where it began";
  Step(60);
  EXPECT_EQ(enemy.Position(), g.enemyPosition) << "the old motion never resumes";
}

TEST_F(AttackTest, AFlashThatEndsDuringAnEnemyChangeKeepsItsTint) {
  Game& g = game();
  const ObjectRef enemy = StandInEnemy();
  PlainHit(1);
  g.addingNewEnemy = true;
  Step(10);
  EXPECT_EQ(Tint(enemy), g.enemyColor * g.enemyDamageColor);
}

}  // namespace
}  // namespace vx::testing
