/*
 * Checks the backdrop that fades to 70 % black each time its object is activated. The fixture
 * attaches the component to an inactive object, and tests activate it, step frames and read the
 * image's alpha.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/common_black_bg.h"
#include "ui_fixture.h"

namespace vx::testing {
namespace {

class BackdropTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Inactive at first, so that the test chooses when the fade begins.
    backdrop = Make("backdrop", {}, false);
    image = &backdrop.AddComponent<ui::Image>();
    backdrop.AddComponent<CommonBlackBg>();
  }
  std::vector<float> Fade(int frames) {
    // The alpha before the first step is included, so the result holds frames + 1 values.
    std::vector<float> alphas{image->color.a};
    for (int i = 0; i < frames; ++i) {
      Step();
      alphas.push_back(image->color.a);
    }
    return alphas;
  }
  ObjectRef backdrop;
  ui::Image* image = nullptr;
};

TEST_F(BackdropTest, FadesToSeventyPercentBlackInTenSteps) {
  backdrop.SetActive(true);
  EXPECT_EQ(image->color.r, 0);
  EXPECT_EQ(image->color.g, 0);
  EXPECT_EQ(image->color.b, 0);
  // One step per frame once the routine runs (a wait begun outside a frame starts counting at the
  // frame after next), then it rests at 0.7.
  std::vector<float> steps;
  // Repeated values are dropped, since waiting frames at the start and the rest at 0.7 would
  // otherwise hide the ten distinct steps.
  for (float alpha : Fade(15))
    if (steps.empty() || alpha != steps.back()) steps.push_back(alpha);
  ASSERT_EQ(steps.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(steps[i], 0.07f * float(i + 1), 1e-5f) << i;
  EXPECT_EQ(steps.back(), 0.7f);
}

TEST_F(BackdropTest, EveryOpeningStartsTheFadeAgain) {
  backdrop.SetActive(true);
  Fade(12);
  backdrop.SetActive(false);
  backdrop.SetActive(true);
  EXPECT_NEAR(image->color.a, 0.07f, 1e-6f);
}

TEST_F(BackdropTest, APausedGameHoldsTheFade) {
  engine().GetTime().SetTimeScale(0);
  backdrop.SetActive(true);
  EXPECT_EQ(Fade(5).back(), image->color.a);
  EXPECT_NEAR(image->color.a, 0.07f, 1e-6f);
}

}  // namespace
}  // namespace vx::testing
