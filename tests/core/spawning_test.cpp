/*
 * Checks how new mutants enter the field: which slot and level they get, what a full field does,
 * and how they grow in. Each test first empties or fills the field, because a spawn takes the
 * first free slot and mutants from the start-up would shift it. Results are read from the slots,
 * the save count, the sounds and the spawn and bestiary UI.
 */
#include <gtest/gtest.h>

#include "fixtures/game_fixture.h"
#include "pool/pool_manager.h"
#include "ui/ui.h"

namespace vx::testing {
namespace {

using SpawningTest = GameTest;

TEST_F(SpawningTest, SpawnsFillTheFieldFromTheTopLeft) {
  ClearField();
  ClearRecords();  // the start-up's pop-ins have played their sounds
  game().higherLevel = 0;
  const int saves = Saves();
  // Five spawns overflow a row of four, so the fifth shows that filling goes on at the left of the
  // next row.
  for (int i = 0; i < 5; ++i) game().AddMonsterOnFreeSlot();
  EXPECT_EQ(Stats()[0], (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(Stats()[1], (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(Saves(), saves + 5);
  EXPECT_EQ(Played("spawn"), 5);
}

TEST_F(SpawningTest, TheOnlyFreeSlotGetsTheSpawnAndAFullFieldGetsNothing) {
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 4; ++c) Put(r, c, 2);
  // Frees the last slot by hand: the object goes back to its pool, then the slot drops its
  // reference and level.
  PoolManager::ReleaseObject(Slot(4, 3).obj);
  Slot(4, 3).obj = {};
  Slot(4, 3).stat = 0;
  game().higherLevel = 0;
  Ui::inst->spawnUi.SetActive(true);
  ClearRecords();
  game().AddMonsterOnFreeSlot();
  EXPECT_EQ(Stats()[4][3], 1);
  EXPECT_FALSE(Ui::inst->spawnUi.ActiveSelf());  // the spawn bar goes with the last free slot
  EXPECT_FALSE(game().weHaveSlotForSpawn);

  // Shown again by hand, so that the call on the full field has to hide it itself.
  Ui::inst->spawnUi.SetActive(true);
  ClearRecords();
  const int saves = Saves();
  game().AddMonsterOnFreeSlot();  // full: nothing spawned, nothing saved, no sound
  EXPECT_EQ(Saves(), saves);
  EXPECT_TRUE(Sounds().empty());
  EXPECT_FALSE(Ui::inst->spawnUi.ActiveSelf());

  // Space comes back: the spawn bar restarts empty.
  game().tik = 3;
  Ui::inst->SetSpawnTimer(3, game().spawnTime, false);
  // The bar must be partly filled here, or the zero at the end would prove nothing.
  ASSERT_GT(Ui::inst->spawnBar.LocalScale().x, 0);
  Slot(2, 2).stat = 0;
  EXPECT_TRUE(game().FreeSlotForSpawnCheck());
  EXPECT_EQ(game().tik, 0);
  EXPECT_EQ(Ui::inst->spawnBar.LocalScale().x, 0);
}

TEST_F(SpawningTest, HigherLevelChanceDecidesTheSpawnLevel) {
  // Chances of 0 and 1 settle the level whatever random value is drawn.
  struct Case {
    float higherLevel;
    int expected;
  } cases[] = {{0, 1}, {1, 2}};
  for (const auto& c : cases) {
    ClearField();
    game().higherLevel = c.higherLevel;
    game().AddMonsterOnFreeSlot();
    EXPECT_EQ(Slot(0, 0).stat, c.expected) << c.higherLevel;
  }
}

TEST_F(SpawningTest, AHigherSpawnMarksTheBestiaryWithoutAPresentation) {
  ClearField();
  game().higherLevel = 1;
  Ui::inst->AddNewOnBestiary(false);
  game().AddMonsterOnFreeSlot();
  EXPECT_EQ(game().newOne_currectSpawnLevel, 2);
  EXPECT_EQ(game().currentShowingPresentationIndex, 2);
  EXPECT_FALSE(game().currentShowingenemies);
  EXPECT_TRUE(Ui::inst->allMobsBtnNewOne.ActiveSelf());
  EXPECT_FALSE(Ui::inst->newMutantPresentation.ActiveSelf()) << "no presentation for a spawn";
}

TEST_F(SpawningTest, PopInGrowsFromTheSameSmallSizeToTheLevelSize) {
  const float s = game().savedScale;
  // Sizes are 0.8, 0.9 and 1.0 of 0.3135 for levels 1 to 3, and level 4 starts again at 0.8.
  struct Case {
    int level;
    float size;
  } cases[] = {{1, 0.2508f}, {2, 0.28215f}, {3, 0.3135f}, {4, 0.2508f}};
  for (const auto& c : cases) {
    ClearField();
    // AddMonsterOnSlot takes the level from the slot, so stat is set before the call.
    Slot(1, 1).stat = c.level;
    CharController* cc = game().AddMonsterOnSlot({1, 1}, true);
    ASSERT_NE(cc, nullptr);
    EXPECT_NEAR(cc->GetGameObject().LocalScale().x, s * 0.0285f, 1e-5) << c.level;
    Step(12);  // 0.2 s
    EXPECT_NEAR(cc->GetGameObject().LocalScale().x, s * c.size, 1e-5) << c.level;
    EXPECT_EQ(cc->GetGameObject().LocalScale().z, 0);
    EXPECT_EQ(cc->lvl, c.level);
    EXPECT_EQ(cc->nowPosition, (Vec2Int{1, 1}));
  }
}

}  // namespace
}  // namespace vx::testing
