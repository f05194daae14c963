/*
 * Checks the field as a new game builds it: the starting mutants, the positions derived from the
 * camera, the tiles with their faded border, and the mapping from level to monster. The tests read
 * the freshly booted game and change nothing, so the numbers hold only for the fixture's default
 * camera and content.
 */
#include <gtest/gtest.h>

#include "fixtures/game_fixture.h"
#include "platform/render/sprite_renderer.h"

namespace vx::testing {
namespace {

using FieldTest = GameTest;

TEST_F(FieldTest, ANewGameHasFourLevelOneMutantsInTheTopRow) {
  EXPECT_EQ(Stats(), (std::vector<std::vector<int>>{{1, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
  for (int c = 0; c < 4; ++c) {
    ASSERT_NE(Mutant(0, c), nullptr);
    EXPECT_EQ(Mutant(0, c)->lvl, 1);
    // A slot's own x is its column and y its row, the reverse of the Vec2Int positions used
    // elsewhere, where x is the row.
    EXPECT_EQ(Slot(0, c).x, c);
    EXPECT_EQ(Slot(0, c).y, 0);
  }
  EXPECT_FALSE(Slot(1, 0).obj.Alive());
}

TEST_F(FieldTest, GeometryFollowsTheCameraAtBuildTime) {
  // The camera stands at (0, -1) with half height 10: the block is 2 units.
  const Game& g = game();
  EXPECT_FLOAT_EQ(g.fieldBlockSize, 2);
  const float cx = 0, cy = -1;
  // The four columns are centred on the camera: x is -3, -1, 1 and 3. Rows run downwards from the
  // camera's height, so row 4 lies at -1 - 8 = -9.
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(g.ReturnPosition(0, float(c)).x, cx - 3 + 2 * c, 1e-5) << c;
  for (int r = 0; r < 5; ++r) {
    EXPECT_NEAR(g.ReturnPosition(float(r), 0).y, cy - 2 * r, 1e-5) << r;
    EXPECT_NEAR(g.ReturnPositionWithOffset(float(r), 0).y, cy - 2 * r - 0.5f, 1e-5) << r;
  }
  EXPECT_EQ(g.ReturnPositionWithZ(1, 2, 7).z, 7);
  EXPECT_NEAR(g.basicEnemyPosition.x, cx + 2.0f / 3, 1e-5);
  EXPECT_NEAR(g.basicEnemyPosition.y, cy + 3, 1e-5);
  // The first enemy stands above the anchor by its own vertical offset.
  const auto* enemy = g.enemyInst.GetComponent<CharController>();
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(g.enemyPosition, (g.basicEnemyPosition + Vec3{0, enemy->moveY, 0}));
  EXPECT_EQ(g.enemyInst.Position(), g.enemyPosition);
}

TEST_F(FieldTest, TilesCoverTheFieldWithFadedBorderRings) {
  const Game& g = game();
  EXPECT_EQ(g.tilesPlaceObjs.size(), 84u);
  // savedScale makes the first tile exactly one block wide, before the 0.95 gap.
  ASSERT_GT(g.savedScale, 0);
  const ObjectRef first = g.tilesPlaceObjs.front()->GetGameObject();
  const auto* sr = first.GetComponent<SpriteRenderer>();
  ASSERT_NE(sr, nullptr);
  EXPECT_NEAR(sr->sprite->size.x * g.savedScale, g.fieldBlockSize, 1e-4);
  EXPECT_FLOAT_EQ(first.LocalScale().x, g.savedScale * 0.95f);

  int outer = 0, inner = 0;
  for (const PlaceObj* p : g.tilesPlaceObjs) {
    const float a = p->sr->color.a;
    // The comparison is exact, so the alpha must come from the same float value. The counts are 72
    // - 42 = 30 for the outer ring and 42 - 20 = 22 for the inner one.
    if (a == 0.09f) ++outer;
    if (a == 0.24f) ++inner;
  }
  EXPECT_EQ(outer, 9 * 8 - 7 * 6);  // the outer ring of the 9 x 8 cells
  EXPECT_EQ(inner, 7 * 6 - 5 * 4);  // the ring next to the field
  // Tiles under the playing field are not faded; they show their own resting colour.
  for (auto& row : g.gameField)
    for (auto& slot : row) EXPECT_EQ(slot.placeObj.GetComponent<PlaceObj>()->sr->color, slot.placeObj.GetComponent<PlaceObj>()->col);
}

TEST_F(FieldTest, ReturnMonsterByLvlCyclesThroughTheRoster) {
  const int count = int(game().monsters.size());
  ASSERT_EQ(count, 30);
  struct Case {
    // Levels count from 1, so a plain remainder would fail at the ends: 30 and 60 give 0 but must
    // map to 30. Level 45 maps to 15.
    int level, expected;
  } cases[] = {{1, 1}, {30, 30}, {31, 1}, {45, 15}, {60, 30}};
  for (const auto& c : cases)
    EXPECT_EQ(game().ReturnMonsterByLvl(c.level).GetComponent<CharController>()->lvl, c.expected) << c.level;
}

}  // namespace
}  // namespace vx::testing
