#include "content/enemies/boss_close_up.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

// How many pixels a close-up needs: the boss's size in the intro on the screen, within the roster
// frame's own pixels (never less sharp than the atlas) and the largest close-up.
TEST(BossCloseUpPixels, FollowTheScreenTheFieldScaleAndTheLimits) {
  content::CreatureFrame frame;
  frame.cellPixels = 176;
  frame.spriteSize = 3.5f;
  struct Case {
    int screenHeight;
    float fieldScale;
    int pixels;
  } cases[] = {
      {960, 2, 588},                      // 3.5 x 0.7 x 2 world units, 120 pixels a unit at half height 4
      {640, 2, 392},   {720, 1.5f, 331},  // 330.75, rounded up
      {240, 2, 176},                      // the atlas is sharp enough already
      {2400, 2, 1024},                    // at most the largest close-up
      {960, -1, 294},                     // before the field is built its scale counts as 1
      {0, 2, 176},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CloseUpPixels(frame, c.screenHeight, c.fieldScale), c.pixels) << c.screenHeight << " " << c.fieldScale;
}

}  // namespace
}  // namespace vx
