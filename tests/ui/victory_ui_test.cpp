/*
 * Builds a small victory window by hand, opens it through ShowVictory with a level and a reward,
 * and reads back the texts and the active flags of its objects. The window opens at once, while
 * the reward group stays hidden until a delay has run, so several tests advance frames with Step
 * between checks. The last test instead spawns a boss in the game's own scene, kills it and
 * inspects the window that follows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/enemies/boss_close_up.h"
#include "core/game.h"
#include "platform/anim/clip_player.h"
#include "services/game_manager.h"
#include "ui/celebration.h"
#include "ui/victory_ui.h"
#include "ui_fixture.h"

namespace vx::testing {
namespace {

class VictoryTest : public UiTest {
 protected:
  // The base SetUp must run first, since Make and ui() rely on its session. The window starts
  // inactive, so a later active flag proves that ShowVictory opened it.
  void SetUp() override {
    UiTest::SetUp();
    ObjectRef window = Make("victory", {}, false);
    panel = &window.AddComponent<VictoryUi>();
    panel->bosstxt = TextOn(Make("bosstxt", window));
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
  // Chest kinds are tried in order and the first with a count wins: chest1 is 0, so chest2 is
  // shown with "x1", and the two of chest3 add nothing to the label.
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
  // ActiveSelf reads an object's own flag, so the chest checks above hold although their parent is
  // still hidden here.
  EXPECT_FALSE(panel->rewardObj.ActiveSelf());
}

TEST_F(VictoryTest, TheRewardAppearsOneRealSecondLaterEvenWhileTheGameIsPaused) {
  AddAfterAds reward;
  reward.add_coins = 1400;
  reward.add_chest1 = 1;
  // At scale 0 scaled time stands still, so a delay counted in it would never end.
  engine().GetTime().SetTimeScale(0);
  ui().ShowVictory(1, reward);
  // The two steps bracket the due moment: still hidden after 57 frames, visible after 62 in total.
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
  // Runs past the delay, so the first reward is on screen when the second one arrives.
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
  // Destroyed while the reward is still pending; ui().victory keeps its reference, which then
  // reports itself as not alive.
  scene().Destroy(ui().victory);
  Step(62);  // the due reward must not reach the freed window
  EXPECT_FALSE(ui().victory.Alive());
}

// The game's own window after a real fight: the portrait shows the boss that was fought, standing,
// and confetti flies.
TEST_F(GameTest, TheVictoryWindowShowsThePortraitOfTheBossFoughtAndThrowsConfetti) {
  Quiet();
  for (const int level : {1, 33}) {  // a roster boss, and one drawn at random past the roster
    SCOPED_TRACE(level);
    game().currectEnemyLevel = level;
    game().currectEnemySubLevel = 1;
    game().AddBoss();
    const auto* clip = game().enemyInst.GetComponent<ClipPlayer>();
    ASSERT_NE(clip, nullptr);
    // Copied before the fight, because the name is needed after the boss has been killed.
    const std::string fought = clip->clip->name;
    // Both waits are capped by a frame count, so a stalled game ends the loop instead of hanging
    // the test.
    for (int f = 0; f < 600 && game().addingNewEnemy; ++f) Step();
    game().Damage(game().basicEnemyPosition.xy(), 1e9f, false, false);
    for (int f = 0; f < 300 && !Ui::inst->victory.ActiveInHierarchy(); ++f) Step();
    ASSERT_TRUE(Ui::inst->victory.ActiveInHierarchy());
    Step(6);

    const auto* portrait = Ui::inst->victory.GetComponent<VictoryUi>()->portrait;
    ASSERT_NE(portrait, nullptr);
    EXPECT_TRUE(portrait->enabled);
    ASSERT_NE(portrait->sprite, nullptr);
    // The boss's roster picture standing, or its close-up drawn for the fight.
    const ObjectRef roster =
        game()
            .enemies[std::size_t(std::find_if(game().enemies.begin(), game().enemies.end(),
                                              [&](const EnemiesArray& e) { return e.boss.Name() == fought; }) -
                                 game().enemies.begin())]
            .boss;
    // The roster entry was found by name, not by level, because level 33 has no fixed boss to
    // index.
    const Sprite* standing = roster.GetComponent<ClipPlayer>()->clip->Find("stay")->frames.front();
    const auto* closeUp = game().GetGameObject().GetComponent<BossCloseUp>();
    ASSERT_NE(closeUp, nullptr);
    // Either picture is accepted, but anything other than the standing frame must be the close-up,
    // and of this same boss.
    if (portrait->sprite != standing) {
      EXPECT_EQ(closeUp->Showing(), fought) << "a close-up, of the boss fought";
      EXPECT_EQ(portrait->sprite->name, "BossCloseUp_stay_0");
    }

    const ObjectRef confetti = Ui::inst->victory.GetComponent<Celebration>()->confetti;
    int flying = 0;
    // Each active piece adds 1; a piece under a hidden parent does not count.
    for (int i = 0; i < confetti.ChildCount(); ++i) flying += confetti.Child(i).ActiveInHierarchy();
    EXPECT_GT(flying, 20);
    // Without this the second pass would find the window still open and skip its wait for the new
    // victory.
    Ui::inst->HideVictory();
    Step(2);
  }
}

}  // namespace
}  // namespace vx::testing
