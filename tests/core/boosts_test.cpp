/*
 * Checks how upgrades and boosts change the running game. An upgrade takes two steps: SetLevel
 * stores a level in the catalogue, then ApplyUpdate, which is given only the id, turns it into a
 * field value or, for the spawn level, replaces the weaker mutants on the field. ActivateBoost
 * raises flags and shows a single screen effect, and clears both when switched off. Flags and
 * UseTestEffects share one order of kinds, so an index means the same boost in both. Records are
 * cleared just before an action whose sounds are compared, since those lists are matched whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/game_fixture.h"
#include "platform/scene/scene.h"
#include "pool/pool_manager.h"

namespace vx::testing {
namespace {

class BoostsTest : public GameTest {
 protected:
  // The records are cleared last, so nothing noted while the game boots counts against a test.
  void SetUp() override {
    GameTest::SetUp();
    Quiet();
    ClearRecords();
  }

  // Changes only the stored level; the game's fields follow when ApplyUpdate is called. The id
  // must exist in the catalogue, because the result is dereferenced at once.
  void SetLevel(const std::string& id, int level) { game().upgrades.ReturnUpgradeById(id)->level = level; }

  // Pools are keyed by the template, so pass what ReturnMonsterByLvl gives, not a clone standing
  // on the field.
  bool HasPool(ObjectRef prefab) { return PoolManager::Instance()->prefabLookup.contains(prefab); }

  // Tiny screen-effect templates, one per boost kind, in the order of the flags.
  void UseTestEffects() {
    // Emptied first so that the new templates start at index 0; the tests rely on positions such
    // as 3 for damage. Each gets its own name, which is how a test tells which effect was shown.
    game().boostEffects.clear();
    for (const char* kind : {"spawn", "speed", "crit", "damage", "coins", "auto"})
      game().boostEffects.push_back(engine().GetScene().CreateTemplate(std::string("TestBoostEffect_") + kind));
  }

  std::vector<bool> Flags() {
    // Keep this order equal to the one in UseTestEffects and to the kinds array of the boost test,
    // which sets expected[k] by position.
    const Game& g = game();
    return {g.boost_spawn, g.boost_speed, g.boost_crit, g.boost_damage, g.boost_coins, g.boost_auto};
  }
};

// ---- upgrade effects ------------------------------------------------------------------------------

TEST_F(BoostsTest, EachUpgradeWritesItsFieldFromTheCatalogueValue) {
  // Rows of one upgrade show its step per level. attackSpeed starts at 3 and loses 0.05 a level,
  // so level 10 gives 3 - 9 * 0.05 = 2.55 and level 50 gives 0.55. spawnSpeed loses 0.1 a level,
  // from 7 at level 1 to 6 at level 11.
  struct Case {
    const char* id;
    int level;
    // A pointer to member lets one loop reset and read whichever field the row names.
    float Game::*field;
    float before;  // the field's value before: the constructor's where it has one
    float expected;
  } cases[] = {
      {"attackSpeed", 1, &Game::attackSpeed, 1, 3.0f},
      {"attackSpeed", 10, &Game::attackSpeed, 1, 2.55f},
      {"attackSpeed", 20, &Game::attackSpeed, 1, 2.05f},
      {"attackSpeed", 50, &Game::attackSpeed, 1, 0.55f},
      {"spawnSpeed", 1, &Game::spawnTime, 8, 7},
      {"spawnSpeed", 11, &Game::spawnTime, 8, 6},
      {"doubleSpawn", 0, &Game::doubleSpawn, 0.01f, 0},
      {"doubleSpawn", 3, &Game::doubleSpawn, 0.01f, 0.05f},
      {"higherLevel", 0, &Game::higherLevel, 0.01f, 0},
      {"higherLevel", 5, &Game::higherLevel, 0.01f, 0.03f},
      {"attackCritChance", 1, &Game::critChance, 0, 0.10f},
      {"attackCritChance", 6, &Game::critChance, 0, 0.20f},
      {"attackCritDamage", 1, &Game::critDamage, 0, 1.0f},
      {"attackCritDamage", 4, &Game::critDamage, 0, 1.3f},
  };
  for (const auto& c : cases) {
    SetLevel(c.id, c.level);
    // Several rows write the same field, so it is put back first; otherwise a value left by the
    // previous row could hide a missing write.
    game().*c.field = c.before;
    game().ApplyUpdate(c.id);
    EXPECT_FLOAT_EQ(game().*c.field, c.expected) << c.id << " at level " << c.level;
  }
}

TEST_F(BoostsTest, UpgradesThatActElsewhereAndUnknownIdsChangeNothing) {
  Put(1, 1, 2);
  for (const char* id : {"chestChance", "keysChance", "cryChance", "attackPower", "skill1", "skill2", "nonsense", ""}) {
    // These values are set again for each id and serve as markers: a write by any of the ids would
    // replace one of them. The level 2 mutant plays the same part for the field, as a rise of the
    // spawn level could lift it.
    game().spawnTime = 9;
    game().doubleSpawn = 0.5f;
    game().higherLevel = 0.5f;
    game().critChance = 0.5f;
    game().critDamage = 9;
    game().attackSpeed = 9;
    game().currectSpawnLevel = 7;
    game().ApplyUpdate(id);
    EXPECT_EQ(game().spawnTime, 9) << id;
    EXPECT_EQ(game().doubleSpawn, 0.5f) << id;
    EXPECT_EQ(game().higherLevel, 0.5f) << id;
    EXPECT_EQ(game().critChance, 0.5f) << id;
    EXPECT_EQ(game().critDamage, 9) << id;
    EXPECT_EQ(game().attackSpeed, 9) << id;
    EXPECT_EQ(game().currectSpawnLevel, 7) << id;
    EXPECT_EQ(Stats()[1][1], 2) << id;
  }
  EXPECT_TRUE(AnalyticsEvents().empty()) << "no tutorial step";
}

// ---- the spawn level --------------------------------------------------------------------------------

TEST_F(BoostsTest, RaisingTheSpawnLevelLiftsLowerMutantsWithThePopIn) {
  Put(0, 0, 1);
  Put(0, 3, 2);
  Put(2, 1, 3);
  Put(4, 2, 5);
  const ObjectRef five = Slot(4, 2).obj;
  // Held from before the rise, because the slots refer to new objects afterwards.
  const std::vector<ObjectRef> lowered{Slot(0, 0).obj, Slot(0, 3).obj, Slot(2, 1).obj};
  const ObjectRef item = engine().GetScene().CreateObject("item", game().GetGameObject());
  // A dropped item is marked by stat -1. That is numerically below 4, as is the 0 of an empty
  // slot, so the lift must leave both out and take only real mutants of levels 1 to 3.
  Slot(3, 3).stat = -1;
  Slot(3, 3).obj = item;

  SetLevel("spawnLevel", 4);
  game().ApplyUpdate("spawnLevel");

  EXPECT_EQ(game().currectSpawnLevel, 4);
  const std::vector<std::vector<int>> expected{
      {4, 0, 0, 4}, {0, 0, 0, 0}, {0, 4, 0, 0}, {0, 0, 0, -1}, {0, 0, 5, 0}};
  EXPECT_EQ(Stats(), expected);
  EXPECT_EQ(Slot(4, 2).obj, five) << "a higher mutant stays as it is";
  EXPECT_EQ(Slot(3, 3).obj, item) << "a dropped item stays";
  EXPECT_TRUE(item.Alive());
  // Inactive, not destroyed, is the state to expect here: a pool keeps its released clones for
  // reuse.
  for (const ObjectRef old : lowered) EXPECT_FALSE(old.ActiveSelf()) << "the lowered mutant went back to its pool";

  const float full = game().MutantScale(4);
  for (Vec2Int pos : {Vec2Int{0, 0}, Vec2Int{0, 3}, Vec2Int{2, 1}}) {
    ASSERT_NE(Mutant(pos.x, pos.y), nullptr);
    EXPECT_EQ(Mutant(pos.x, pos.y)->lvl, 4);
    EXPECT_LT(Slot(pos.x, pos.y).obj.LocalScale().x, full * 0.5f) << "pops in from small";
  }
  // At 60 frames per second 0.2 s is 12 frames, so 15 leave a small margin.
  Step(15);  // the 0.2 s pop-in
  for (Vec2Int pos : {Vec2Int{0, 0}, Vec2Int{0, 3}, Vec2Int{2, 1}})
    EXPECT_NEAR(Slot(pos.x, pos.y).obj.LocalScale().x, full, 1e-5f);
}

TEST_F(BoostsTest, SpawnLevelOneAtStartLiftsNothing) {
  Put(1, 2, 1);
  Put(3, 0, 4);
  // Comparing the object as well as the level matters: a mutant swapped for a fresh one of level 1
  // would still show the right stat.
  const ObjectRef one = Slot(1, 2).obj;
  SetLevel("spawnLevel", 1);
  game().ApplyUpdate("spawnLevel");
  EXPECT_EQ(game().currectSpawnLevel, 1);
  EXPECT_EQ(Slot(1, 2).obj, one);
  EXPECT_TRUE(one.ActiveSelf());
  EXPECT_EQ(Stats()[1][2], 1);
  EXPECT_EQ(Stats()[3][0], 4);
}

// The pool of level S - 1 goes only while no mutant on the field is one of its clones: levels
// share templates cyclically, so mutants far above S can belong to it.
TEST_F(BoostsTest, ThePoolOfTheLevelBelowIsFreedOnlyWhenNoMutantOnTheFieldUsesIt) {
  // Levels L and L + count share a template. At least three templates are needed, or level 2 would
  // itself use the highest one and the fourth case, which expects that pool to be freed, could not
  // hold.
  const int count = int(game().monsters.size());
  ASSERT_GE(count, 3);
  struct Case {
    const char* what;
    int newLevel;                     // S
    std::vector<int> onField;         // levels put on row 0 before the rise
    std::vector<int> keptAfter;       // the row 0 levels afterwards
    bool poolKept;
  } cases[] = {
      {"level 3 to 4, nothing left of the level-3 template", 4, {3, 1}, {4, 4}, false},
      {"level 3 to 4, a mutant of level 3 + count still uses it", 4, {3, 3 + count}, {4, 3 + count}, true},
      {"level 1 to 2, a level count + 1 mutant uses the level-1 template", 2, {1, count + 1}, {2, count + 1}, true},
      {"level 1 at start: S - 1 = 0 is the highest template, unused", 1, {2}, {2}, false},
      {"level 1 at start: the highest template still in use", 1, {count, 2}, {count, 2}, true},
  };
  for (const auto& c : cases) {
    ClearField();
    // For a new level of 1 this asks for level 0, which wraps round to the highest template.
    const ObjectRef below = game().ReturnMonsterByLvl(c.newLevel - 1);
    // The pool exists with an idle clone, as after earlier play.
    PoolManager::ReleaseObject(PoolManager::SpawnObject(below));
    // Without this check a missing pool at the end would prove nothing, since it might never have
    // existed.
    ASSERT_TRUE(HasPool(below)) << c.what;
    for (int i = 0; i < int(c.onField.size()); ++i) Put(0, i, c.onField[i]);

    SetLevel("spawnLevel", c.newLevel);
    game().ApplyUpdate("spawnLevel");

    EXPECT_EQ(HasPool(below), c.poolKept) << c.what;
    // Looks at the mutants too, because freeing a pool that is still in use could take them off
    // the field. In the third case level 1 is lifted to 2, while count + 1 stays and keeps the
    // level 1 pool alive.
    for (int i = 0; i < int(c.keptAfter.size()); ++i) {
      EXPECT_EQ(Slot(0, i).stat, c.keptAfter[i]) << c.what;
      EXPECT_TRUE(Slot(0, i).obj.ActiveSelf()) << c.what << ": slot " << i << " lost its mutant";
    }
  }
}

TEST_F(BoostsTest, TheSpawnLevelUpgradeMovesTheTutorialOnFromDoUpgrade) {
  // Both conditions are needed: the tutorial must be running and must stand at doUpgrade. The
  // other two rows break one condition each and expect the step to stay.
  struct Case {
    bool tutorial;
    const char* step;
    bool movesOn;
  } cases[] = {{true, "doUpgrade", true}, {true, "pressUpgrades", false}, {false, "doUpgrade", false}};
  for (const auto& c : cases) {
    game().tutorial = c.tutorial;
    game().tutorialStep = c.step;
    ClearRecords();
    SetLevel("spawnLevel", 2);
    game().ApplyUpdate("spawnLevel");
    EXPECT_EQ(game().tutorialStep, c.movesOn ? "closeUpgrade" : c.step) << c.tutorial << " " << c.step;
  }
}

// ---- boosts -----------------------------------------------------------------------------------------

TEST_F(BoostsTest, EachBoostRaisesItsFlagAndShowsItsEffectAfterTheSounds) {
  UseTestEffects();
  const char* kinds[] = {"spawn", "speed", "crit", "damage", "coins", "auto"};
  for (int k = 0; k < 6; ++k) {
    // Boosts add up, so the previous kind is switched off first; otherwise its flag would still be
    // set and the single expected flag would not match.
    game().ActivateBoost(false, "");
    ClearRecords();
    game().ActivateBoost(true, kinds[k]);
    std::vector<bool> expected(6, false);
    expected[k] = true;
    EXPECT_EQ(Flags(), expected) << kinds[k];
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"laugh", "boost"}));
    const ObjectRef effect = game().boostEffectObj;
    ASSERT_TRUE(effect.Alive()) << kinds[k];
    EXPECT_EQ(effect.Name(), game().boostEffects[k].Name()) << "the effect of its own kind";
    EXPECT_EQ(effect.Parent(), game().GetGameObject());
    const Vec3 at = effect.Position();
    EXPECT_EQ(at.x, 0);
    EXPECT_EQ(at.y, 0);
    EXPECT_EQ(at.z, -100);
  }
}

TEST_F(BoostsTest, DeactivationWithAnyTextClearsEveryFlagAndTheEffect) {
  UseTestEffects();
  for (const char* what : {"", "speed", "spawn", "nonsense"}) {
    // Two boosts are raised so that clearing only the latest would be noticed. The text passed on
    // deactivation makes no difference, even when it names a boost that is not running.
    game().ActivateBoost(true, "coins");
    game().ActivateBoost(true, "crit");
    const ObjectRef effect = game().boostEffectObj;
    ASSERT_TRUE(effect.Alive());
    ClearRecords();
    game().ActivateBoost(false, what);
    EXPECT_EQ(Flags(), std::vector<bool>(6, false)) << what;
    EXPECT_FALSE(effect.Alive()) << what;
    EXPECT_TRUE(Sounds().empty()) << "deactivation is silent";
  }
  game().ActivateBoost(false, "");  // nothing active: harmless
  EXPECT_EQ(Flags(), std::vector<bool>(6, false));
}

// A second boost keeps the first one's flag; only one screen effect is on screen, and the
// deactivation leaves none behind.
TEST_F(BoostsTest, ABoostWhileAnotherRunsKeepsBothFlagsAndOneEffect) {
  UseTestEffects();
  game().ActivateBoost(true, "spawn");
  // boostEffectObj is about to point at the second effect, so this copy is the only way to see
  // that the first one was destroyed.
  const ObjectRef first = game().boostEffectObj;
  game().ActivateBoost(true, "damage");
  EXPECT_TRUE(game().boost_spawn);
  EXPECT_TRUE(game().boost_damage);
  EXPECT_FALSE(first.Alive());
  ASSERT_TRUE(game().boostEffectObj.Alive());
  EXPECT_EQ(game().boostEffectObj.Name(), game().boostEffects[3].Name());
  const ObjectRef second = game().boostEffectObj;
  game().ActivateBoost(false, "");
  EXPECT_FALSE(second.Alive());
  EXPECT_FALSE(game().boost_spawn);
  EXPECT_FALSE(game().boost_damage);
}

TEST_F(BoostsTest, AnUnknownBoostOnlyPlaysTheSounds) {
  UseTestEffects();
  // Spawn with a capital letter shows that the names are matched exactly.
  for (const char* what : {"", "Spawn", "freeBoost"}) {
    ClearRecords();
    game().ActivateBoost(true, what);
    EXPECT_EQ(Flags(), std::vector<bool>(6, false)) << what;
    EXPECT_FALSE(game().boostEffectObj.Alive()) << what;
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"laugh", "boost"})) << what;
  }
}

TEST_F(BoostsTest, ABoostWithoutAnEffectTemplateStillRuns) {
  // With no templates there is no entry at the index for speed. The flag must rise all the same,
  // and the later deactivation must cope with having no effect to remove.
  game().boostEffects.clear();
  game().ActivateBoost(true, "speed");
  EXPECT_TRUE(game().boost_speed);
  EXPECT_FALSE(game().boostEffectObj.Alive());
  game().ActivateBoost(false, "");
  EXPECT_FALSE(game().boost_speed);
}

}  // namespace
}  // namespace vx::testing
