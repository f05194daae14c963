#include "ui/celebration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/calm_effects.h"
#include "platform/comfort.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "ui_fixture.h"

namespace vx::testing {
namespace {

class CelebrationTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    window = Make("window", {}, false);
    window.AddComponent<ui::Canvas>();
    heading = Make("heading", window);
    heading.AddComponent<ui::RectTransform>();
    confetti = Make("confetti", window);
    confetti.AddComponent<ui::RectTransform>();
    celebration = &window.AddComponent<Celebration>();
    celebration->heading = heading;
    celebration->confetti = confetti;
    celebration->palette = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    celebration->pieces = 30;
  }

  std::vector<ObjectRef> Shown() {
    std::vector<ObjectRef> shown;
    for (int i = 0; i < confetti.ChildCount(); ++i)
      if (confetti.Child(i).ActiveInHierarchy()) shown.push_back(confetti.Child(i));
    return shown;
  }

  ObjectRef window, heading, confetti;
  Celebration* celebration = nullptr;
};

// Opening the window throws the confetti up in the palette's colours; the pieces turn, fall back
// and fade, and are all gone within a second and a half of real time, also with the game's time
// stopped; the heading is punched and ends at its own size. The game's randomness is not drawn on.
TEST_F(CelebrationTest, AnOpenedWindowThrowsConfettiThatFallsFadesAndIsGoneInASecondAndAHalf) {
  engine().SetRandom(std::make_unique<SeededRandom>(42));
  engine().GetTime().SetTimeScale(0);
  window.SetActive(true);
  Step();
  ASSERT_EQ(Shown().size(), 30u);
  std::set<std::string> colours;
  for (ObjectRef piece : Shown()) {
    const Color c = piece.GetComponent<ui::Image>()->color;
    colours.insert(std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b));
    EXPECT_FALSE(piece.GetComponent<ui::Image>()->raycastTarget) << "confetti never takes a tap";
  }
  EXPECT_EQ(colours.size(), 3u);

  Step(12);  // 0.2 s: on the way up, turning, the heading swollen
  float highest = 0;
  for (ObjectRef piece : Shown()) highest = std::max(highest, piece.LocalPosition().y);
  EXPECT_GT(highest, 100);
  EXPECT_NE(Shown().front().LocalEulerAngles().z, 0);
  EXPECT_GT(heading.LocalScale().x, 1.02f);
  Step(36);  // 0.8 s: coming down
  float lowest = 1e9f;
  for (ObjectRef piece : Shown()) lowest = std::min(lowest, piece.LocalPosition().y);
  EXPECT_LT(lowest, highest);
  Step(48);  // 1.6 s
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(celebration->Flying(), 0);
  EXPECT_NEAR(heading.LocalScale().x, 1, 1e-4);

  EXPECT_EQ(engine().GetRandom().Value(), SeededRandom(42).Value()) << "the game's randomness is untouched";
  window.SetActive(false);
  window.SetActive(true);
  Step();
  EXPECT_EQ(Shown().size(), 30u) << "every opening throws again, with the same pieces";
  EXPECT_EQ(confetti.ChildCount(), 30);
}

// Reduced flashing: the same burst, never brighter than the calm share and at half pace, so pieces
// still fly when the full burst is over; the heading's punch is left to reduced motion.
TEST_F(CelebrationTest, ReducedFlashingDimsAndSlowsTheBurst) {
  engine().SetComfort({false, true, false, false});
  window.SetActive(true);
  float brightest = 0;
  for (int f = 0; f < 96; ++f) {  // 1.6 s
    Step();
    for (ObjectRef piece : Shown()) brightest = std::max(brightest, piece.GetComponent<ui::Image>()->color.a);
  }
  EXPECT_FLOAT_EQ(brightest, kCalmBrightness);
  EXPECT_GT(celebration->Flying(), 0);
  Step(96);
  EXPECT_EQ(celebration->Flying(), 0) << "gone within twice the time";
}

}  // namespace
}  // namespace vx::testing
