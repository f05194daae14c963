/*
 * Checks Evaluate against one table of ten easing curves. The first two tests run over the whole
 * table, so a new row gets its quarter-point and end checks without further code; the last two pin
 * features of single curves that quarter points miss.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

struct EaseCase {
  Ease ease;
  const char* name;
  float at25, at50, at75;
};

// Out curves mirror In curves: InCubic at 0.25 is 0.25^3 = 0.015625, and OutCubic there is 1 -
// 0.75^3 = 0.578125. The Back rows leave the range 0 to 1 on purpose.
constexpr EaseCase kEases[] = {
    {Ease::Linear, "Linear", 0.25f, 0.5f, 0.75f},
    {Ease::InQuad, "InQuad", 0.0625f, 0.25f, 0.5625f},
    {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f, 0.9375f},
    {Ease::InCubic, "InCubic", 0.015625f, 0.125f, 0.421875f},
    {Ease::OutCubic, "OutCubic", 0.578125f, 0.875f, 0.984375f},
    {Ease::InCirc, "InCirc", 0.031754f, 0.133975f, 0.338562f},
    {Ease::InExpo, "InExpo", 0.005524f, 0.03125f, 0.176777f},
    {Ease::InBack, "InBack", -0.064137f, -0.087698f, 0.182590f},
    {Ease::OutBack, "OutBack", 0.817410f, 1.087697f, 1.064137f},
    {Ease::InOutBack, "InOutBack", -0.099682f, 0.5f, 1.099682f},
};

TEST(Ease, MatchesTheTableAtQuarterPoints) {
  for (const EaseCase& c : kEases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.at25, 1e-5);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.at50, 1e-5);
    EXPECT_NEAR(Evaluate(c.ease, 0.75f), c.at75, 1e-5);
  }
}

TEST(Ease, EndsAreExactAndTimeIsClamped) {
  for (const EaseCase& c : kEases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f);
  }
}

// The points mirror each other: 0.5801 is 1 - 0.4199, and 1.1 is 1 - (-0.1).
TEST(Ease, BackEasesOvershootByTenPercent) {
  EXPECT_NEAR(Evaluate(Ease::InBack, 0.4199f), -0.1000f, 1e-4);
  EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5801f), 1.1000f, 1e-4);
  EXPECT_NEAR(Evaluate(Ease::InOutBack, 0.2406f), -0.1002f, 1e-4);
  EXPECT_NEAR(Evaluate(Ease::InOutBack, 0.7594f), 1.1002f, 1e-4);
}

// 2^-10 is about 0.000977, so the curve does not approach zero by itself; exact zero at the start
// is a separate case.
TEST(Ease, InExpoJumpsJustAfterZero) {
  EXPECT_EQ(Evaluate(Ease::InExpo, 0.0f), 0.0f);
  EXPECT_NEAR(Evaluate(Ease::InExpo, 1e-6f), 0.000977f, 1e-5);
}

}  // namespace
}  // namespace vx
