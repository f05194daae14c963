/*
 * Checks how a row of progress dots with a boss marker is laid out and which look a dot takes for
 * a given sub-level. SetUp builds the row by hand, a test calls Init with the number of dots, the
 * current sub-level and whether that one is finished, and the looks and positions are then
 * compared. Sub-levels count from the far end, so sub-level s of n is the dot at index n - s. Init
 * captures the positions it finds, so they must be in place before the first call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/progress_items.h"
#include "ui_fixture.h"

namespace vx::testing {
namespace {

// Fifteen dots laid out 40 units apart from x = 20, the boss marker after them.
class ProgressItemsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ObjectRef row = Make("progressItems");
    dots = &row.AddComponent<ProgressItems>();
    for (int i = 0; i < 15; ++i) {
      dots->items.push_back(Element("dot" + std::to_string(i), row));
      dots->items.back().SetLocalPosition({20.0f + 40 * i, 7, 0});
    }
    dots->bossItem = Element("boss", row);
    dots->bossItem.SetLocalPosition({640, 7, 0});
    dots->fightBossBtn = Make("fightBossBtn", row);
  }

  ObjectRef Element(const std::string& name, ObjectRef parent) {
    // Make leaves the three looks active, so an element that Init has not reached reads as
    // "several" and cannot pass for a chosen look.
    ObjectRef item = Make(name, parent);
    auto& element = item.AddComponent<ProgressItemsElement>();
    element.now = Make("now", item);
    element.future = Make("future", item);
    element.was = Make("was", item);
    return item;
  }
  // The look an element shows: "now", "future", "was", "" for none or "several".
  static std::string Look(ObjectRef item) {
    const auto* element = item.GetComponent<ProgressItemsElement>();
    std::string look;
    int shown = 0;
    for (auto [ref, name] : {std::pair{element->now, "now"}, std::pair{element->future, "future"},
                             std::pair{element->was, "was"}})
      if (ref.ActiveSelf()) {
        look = name;
        ++shown;
      }
    return shown > 1 ? "several" : look;
  }
  std::vector<std::string> Looks(int count) {
    std::vector<std::string> looks;
    for (int i = 0; i < count; ++i) looks.push_back(Look(dots->items[i]));
    return looks;
  }

  ProgressItems* dots = nullptr;
};

TEST_F(ProgressItemsTest, TheFirstSubLevelIsTheHighestDotAndTheRowIsCentred) {
  dots->Init(5, 1, false);
  EXPECT_EQ(Looks(5), (std::vector<std::string>{"future", "future", "future", "future", "now"}));
  for (int i = 0; i < 15; ++i) EXPECT_EQ(dots->items[i].ActiveSelf(), i < 5) << i;
  // Ten of the fifteen dots are hidden, and half their width, 10 * 40 / 2 = 200, is the shift that
  // keeps the row centred.
  EXPECT_EQ(dots->items[0].LocalPosition(), Vec3(20 - 200, 7, 0));
  EXPECT_EQ(dots->items[4].LocalPosition(), Vec3(180 - 200, 7, 0));
  EXPECT_EQ(dots->bossItem.LocalPosition(), Vec3(640 - 200, 7, 0));
  EXPECT_TRUE(dots->bossItem.ActiveSelf());
  EXPECT_EQ(Look(dots->bossItem), "was") << "the boss marker waits in its futureBoss look";
  EXPECT_FALSE(dots->fightBossBtn.ActiveSelf());
}

TEST_F(ProgressItemsTest, BeatenSubLevelsAndAFinishedCurrentOneAreCompleted) {
  dots->Init(5, 3, true);
  // Sub-level 3 of 5 is index 2, which the finished flag alone turns from "now" to "was".
  EXPECT_EQ(Looks(5), (std::vector<std::string>{"future", "future", "was", "was", "was"}));
  dots->Init(5, 3, false);
  EXPECT_EQ(Looks(5), (std::vector<std::string>{"future", "future", "now", "was", "was"}));
}

TEST_F(ProgressItemsTest, AfterTheLastSubLevelEverythingHidesButTheFightButtonKeepsItsState) {
  // The hidden state comes second so that the final ShowFightBtn has a hidden button to bring
  // back.
  for (bool buttonShown : {true, false}) {
    dots->fightBossBtn.SetActive(buttonShown);
    dots->Init(5, 6, false);
    for (ObjectRef item : dots->items) EXPECT_FALSE(item.ActiveSelf());
    EXPECT_FALSE(dots->bossItem.ActiveSelf());
    EXPECT_EQ(Look(dots->bossItem), "now");
    EXPECT_EQ(dots->fightBossBtn.ActiveSelf(), buttonShown);
  }
  dots->ShowFightBtn();
  EXPECT_TRUE(dots->fightBossBtn.ActiveSelf());
}

TEST_F(ProgressItemsTest, TheLayoutIsCapturedOnceSoShiftsNeverAddUp) {
  dots->Init(5, 1, false);
  dots->Init(3, 1, false);
  // Twelve hidden dots give 12 * 40 / 2 = 240, taken from the captured x of 20; added to the
  // earlier shift it would end at -420.
  EXPECT_EQ(dots->items[0].LocalPosition(), Vec3(20 - 240, 7, 0));
  dots->Init(15, 1, false);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(dots->items[i].LocalPosition(), Vec3(20.0f + 40 * i, 7, 0)) << i;
  EXPECT_EQ(dots->bossItem.LocalPosition(), Vec3(640, 7, 0));
}

TEST_F(ProgressItemsTest, ABossMarkerLaidOutAtTheOriginIsCapturedOnceToo) {
  dots->bossItem.SetLocalPosition({0, 0, 0});
  dots->Init(5, 1, false);
  // A capture that ran whenever the stored position was zero would run again here and move the
  // marker on to -400.
  dots->Init(5, 1, false);
  EXPECT_EQ(dots->items[0].LocalPosition(), Vec3(20 - 200, 7, 0));
  EXPECT_EQ(dots->bossItem.LocalPosition(), Vec3(-200, 0, 0));
}

TEST_F(ProgressItemsTest, AnUnknownStatusShowsNoLook) {
  auto* element = dots->items[0].GetComponent<ProgressItemsElement>();
  // A known status goes first, so that the unknown one has a chosen look to clear.
  element->Init("now");
  element->Init("bogus");
  EXPECT_EQ(Look(dots->items[0]), "");
}

}  // namespace
}  // namespace vx::testing
