/*
 * Checks the window that announces a beaten level and its reward. SetUp builds the panel by hand
 * and puts it into Ui; ShowVictory then fills in the texts and picks the chest at once but keeps
 * the reward hidden until the engine has been stepped for about a second. Because of that delay
 * the tests also cover a paused game, a window shown twice and one destroyed in between.
 */
#include <gtest/gtest.h>

#include "services/game_manager.h"
#include "ui/victory_ui.h"
#include "ui_fixture.h"

namespace vx::testing {
namespace {

class VictoryTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ObjectRef window = Make("victory", {}, false);
    panel = &window.AddComponent<VictoryUi>();
    panel->bosstxt = TextOn(Make("bosstxt", window));
    // Coins, chests and button hang under this object, so hiding it hides them all, while
    // ActiveSelf of a child still tells the child's own state.
    panel->rewardObj = Make("reward", window);
    panel->rewardObj_coins = Make("coins", panel->rewardObj);
    coins = TextOn(Make("coinsLabel", panel->rewardObj_coins));
    panel->rewardObj_chest1 = Make("chest1", panel->rewardObj);
    panel->rewardObj_chest2 = Make("chest2", panel->rewardObj);
    panel->rewardObj_chest3 = Make("chest3", panel->rewardObj);
    panel->rewardObj_chesttxt = Make("chestCount", panel->rewardObj);
    chestCount = TextOn(Make("chestLabel", panel->rewardObj_chesttxt));
    panel->rewardObj_button = Make("take", panel->rewardObj);
    panel->take_txt = TextOn(Make("takeLabel", panel->rewardObj_button));
    ui().victory = window;
  }
  VictoryUi* panel = nullptr;
  ui::Text* coins = nullptr;
  ui::Text* chestCount = nullptr;
};

TEST_F(VictoryTest, ShowsTheBeatenLevelTheFullCoinsAndTheFirstChestKind) {
  AddAfterAds reward;
  reward.add_coins = 25000;
  // Two kinds are given, and the lower one wins: chest2 is shown with its count of 1, and chest3
  // stays hidden.
  reward.add_chest2 = 1;
  reward.add_chest3 = 2;
  ui().ShowVictory(4, reward);

  EXPECT_TRUE(ui().victory.ActiveSelf());
  EXPECT_TRUE(game().showingPresentation);
  EXPECT_EQ(game().addAfterAds.add_coins, 25000);
  EXPECT_EQ(game().addAfterAds.add_chest2, 1);
  EXPECT_EQ(panel->bosstxt->text, "#4");
  EXPECT_EQ(coins->text, "+25000") << "the reward shows every digit, not the compact form";
  EXPECT_EQ(chestCount->text, "x1");
  EXPECT_FALSE(panel->rewardObj_chest1.ActiveSelf());
  EXPECT_TRUE(panel->rewardObj_chest2.ActiveSelf());
  EXPECT_FALSE(panel->rewardObj_chest3.ActiveSelf()) << "one chest kind at most";
  EXPECT_EQ(panel->take_txt->text, GameManager::inst->GetText("ui_take"));
  // SetUp made it active, so it is ShowVictory that hides it.
  EXPECT_FALSE(panel->rewardObj.ActiveSelf());
}

TEST_F(VictoryTest, TheRewardAppearsOneRealSecondLaterEvenWhileTheGameIsPaused) {
  AddAfterAds reward;
  reward.add_coins = 1400;
  reward.add_chest1 = 1;
  // At scale 0 a wait on game time would never end, so the reward has to be timed in real time.
  engine().GetTime().SetTimeScale(0);
  ui().ShowVictory(1, reward);
  // 57 steps stay just short of the second and 5 more go past it.
  Step(57);
  EXPECT_FALSE(panel->rewardObj.ActiveSelf());
  Step(5);
  EXPECT_TRUE(panel->rewardObj.ActiveSelf());
  EXPECT_TRUE(panel->rewardObj_chest1.ActiveSelf());
}

TEST_F(VictoryTest, AReopenedWindowHidesTheOldRewardFirst) {
  AddAfterAds first;
  first.add_chest3 = 1;
  ui().ShowVictory(2, first);
  // Lets the first reward really appear, so that the second call has something to hide.
  Step(62);
  AddAfterAds second;
  second.add_chest1 = 1;
  ui().ShowVictory(3, second);
  EXPECT_FALSE(panel->rewardObj.ActiveSelf());
  EXPECT_FALSE(panel->rewardObj_chest3.ActiveSelf());
  EXPECT_TRUE(panel->rewardObj_chest1.ActiveSelf());
}

TEST_F(VictoryTest, ADestroyedWindowIsSkippedWhenItsRewardIsDue) {
  ui().ShowVictory(1, {});
  scene().Destroy(ui().victory);
  Step(62);  // the due reward must not reach the freed window
  EXPECT_FALSE(ui().victory.Alive());
}

}  // namespace
}  // namespace vx::testing
