/*
 * Checks the HUD's operations by calling methods of Ui and reading back the texts, colours,
 * scales, sounds and active flags they leave. Most tests first put objects of their own making
 * into the Ui fields involved, in the body or in a fixture's SetUp, which runs UiTest::SetUp
 * before touching them. Game flags such as tutorial and showingPresentation are set by hand, since
 * they decide what may be shown, and Step runs the frames where a change takes time. The last test
 * does the opposite and empties the fields, so that the operations meet a HUD without pieces.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/progress_items.h"
#include "ui_fixture.h"

namespace vx::testing {
namespace {

constexpr Color kRed{1, 0.2f, 0.2f, 1};

class BossTimerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui().bossTimer = Labelled("bossTimer", &label);
  }
  ui::Text* label = nullptr;
};

TEST_F(BossTimerTest, ShowsSecondsAboveTenAndTenthsBelow) {
  struct Case {
    int time;
    const char* text;
    Color color;
  };
  // Time is in tenths of a second: 200 is 20 s and 73 is 7.3 s. The cases sit on both sides of
  // each limit: 100 still reads 0:10 and 99 is the first with tenths; 50 is still white and 49 the
  // first red.
  for (const Case& c : {Case{200, "0:20", Color::White()}, Case{100, "0:10", Color::White()},
                        Case{99, "9.9", Color::White()}, Case{73, "7.3", Color::White()},
                        Case{50, "5.0", Color::White()}, Case{49, "4.9", kRed}, Case{5, "0.5", kRed}}) {
    // Black is neither of the expected colours, so a case passes only if the call itself sets the
    // colour, white included.
    label->color = Color::Black();
    ui().UpdateBossTimer(c.time);
    EXPECT_EQ(label->text, c.text) << c.time;
    EXPECT_EQ(label->color, c.color) << c.time;
  }
}

TEST_F(BossTimerTest, ZeroEmptiesTheTextAndKeepsTheColour) {
  ui().UpdateBossTimer(49);
  ui().UpdateBossTimer(0);
  EXPECT_EQ(label->text, "");
  EXPECT_EQ(label->color, kRed);
}

// Three calls around 5.0 s give one tick, so the sound is not repeated below the limit. The
// records are cleared before the tutorial's turn, or the first tick would still be counted.
TEST_F(BossTimerTest, TheClockTicksAtFiveSecondsOutsideTheTutorialOnly) {
  for (int time : {51, 50, 49}) ui().UpdateBossTimer(time);
  EXPECT_EQ(Played("clock"), 1);

  ClearRecords();
  game().tutorial = true;
  ui().UpdateBossTimer(50);
  EXPECT_EQ(Played("clock"), 0);
}

TEST_F(UiTest, BonusButtonCountsDownInMinutesAndSeconds) {
  ui::Text* label = nullptr;
  ui().rewardBtn_textObj = Labelled("rewardTime", &label);
  // Whole seconds here, not the boss timer's tenths: 1800 / 60 gives 30:00. Zero reads 00:00,
  // where the boss timer would be empty.
  for (auto [seconds, text] : {std::pair{1800, "30:00"}, std::pair{59, "00:59"}, std::pair{0, "00:00"}}) {
    ui().UpdateBonusBtn(seconds);
    EXPECT_EQ(label->text, text) << seconds;
  }
}

TEST_F(UiTest, BonusButtonIsReadyOrWaiting) {
  ui::Text* label = nullptr;
  ui().rewardBtn = Make("rewardBtn");
  auto& button = ui().rewardBtn.AddComponent<ui::Button>();
  ui().rewardBtn_alert = Make("alert");
  ui().rewardBtn_textObj = Labelled("rewardTime", &label);

  ui().EnableBonusBtn(false);
  EXPECT_FALSE(button.interactable);
  EXPECT_FALSE(ui().rewardBtn_alert.ActiveSelf());
  EXPECT_TRUE(ui().rewardBtn_textObj.ActiveSelf());

  ui().EnableBonusBtn(true);
  EXPECT_TRUE(button.interactable);
  EXPECT_TRUE(ui().rewardBtn_alert.ActiveSelf());
  EXPECT_FALSE(ui().rewardBtn_textObj.ActiveSelf());
}

TEST_F(UiTest, EnemyHealthBarTweensToItsFractionInATenthOfASecond) {
  ui().enemyHpBar = Make("hpBar");
  ui().enemyHpTxt = TextOn(Make("hpTxt"));

  ui().SetEnemyHp(12345, 20000, false);
  // 12345 / 20000 = 0.61725 goes into the x scale at once, as the last argument asks for no tween;
  // the text rounds 12.345k to 12.35k.
  EXPECT_EQ(ui().enemyHpBar.LocalScale(), Vec3(12345.0f / 20000, 1, 0));
  EXPECT_EQ(ui().enemyHpTxt->text, "12.35k");

  ui().SetEnemyHp(0, 500, true);
  EXPECT_EQ(ui().enemyHpTxt->text, "0");
  // Three frames are 0.05 s at 60 frames per second, half of the tween from 0.617 to 0. The wide
  // limits leave the easing open, and four more frames pass its end.
  Step(3);
  const float halfway = ui().enemyHpBar.LocalScale().x;
  EXPECT_GT(halfway, 0.1f) << "the bar moves over 0.1 s, not at once";
  EXPECT_LT(halfway, 0.5f);
  Step(4);
  EXPECT_EQ(ui().enemyHpBar.LocalScale(), Vec3(0, 1, 0));
}

TEST_F(UiTest, ANewBarValueStopsTheRunningTweenAndAnEmptyMaximumShowsAnEmptyBar) {
  ui().enemyHpBar = Make("hpBar");
  ui().SetEnemyHp(0, 8, true);
  Step(2);
  // The first tween is still on its way to 0. The ten frames after this call would let it end
  // there, so 4 / 8 = 0.5 survives only if this call stopped it.
  ui().SetEnemyHp(4, 8, false);
  Step(10);
  EXPECT_EQ(ui().enemyHpBar.LocalScale(), Vec3(0.5f, 1, 0)) << "the earlier tween must not finish over it";

  ui().spawnBar = Make("spawnBar");
  // A maximum of 0 must not reach the scale as a divisor: 3 / 0 has no finite value, so the bar
  // shows 0.
  ui().SetSpawnTimer(3, 0, false);
  EXPECT_EQ(ui().spawnBar.LocalScale(), Vec3(0, 1, 0));
}

TEST_F(UiTest, SpawnPanelStaysHiddenBehindAWindowUnlessTheTutorialLetsItSpawn) {
  struct Case {
    bool window, tutorial, letSpawn, show, shown;
  };
  ui().spawnUi = Make("spawnUi");
  // A request to show is granted if no window is open, or if the tutorial runs and lets the player
  // spawn; letSpawn without the tutorial does not count. A request to hide hides the panel with or
  // without a window.
  for (const Case& c : {Case{false, false, false, true, true}, Case{true, false, false, true, false},
                        Case{true, true, false, true, false}, Case{true, true, true, true, true},
                        Case{true, false, true, true, false}, Case{true, false, false, false, false},
                        Case{false, false, false, false, false}}) {
    game().showingPresentation = c.window;
    game().tutorial = c.tutorial;
    game().tutorialLetSpawn = c.letSpawn;
    // Starts from the opposite of the request, so a granted one has to change the panel, while a
    // refused one has to leave it hidden.
    ui().spawnUi.SetActive(!c.show);
    ui().ShowSpawnUI(c.show);
    EXPECT_EQ(ui().spawnUi.ActiveSelf(), c.shown)
        << "window " << c.window << " tutorial " << c.tutorial << " letSpawn " << c.letSpawn << " show " << c.show;
  }
}

class ProgressSwitchTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ObjectRef dots = Make("progressItems");
    ui().progressItems = &dots.AddComponent<ProgressItems>();
    ui().bossTimer = Make("bossTimer", {}, false);
    ui().spawnUi = Make("spawnUi");
    ui().fightBossBtnCont = Make("fightBossBtnCont");
  }
  ObjectRef Dots() { return ui().progressItems->GetGameObject(); }
};

TEST_F(ProgressSwitchTest, ABossReplacesTheDotsWithTheCountdown) {
  // The pair -1, -1 selects the boss. The later 5, 1 goes back to the dots, so the switch is
  // checked both ways.
  ui().SetProgressDots(-1, -1, false);
  EXPECT_FALSE(Dots().ActiveSelf());
  EXPECT_TRUE(ui().bossTimer.ActiveSelf());
  EXPECT_FALSE(ui().spawnUi.ActiveSelf());
  EXPECT_FALSE(ui().fightBossBtnCont.ActiveSelf());

  ui().SetProgressDots(5, 1, false);
  EXPECT_TRUE(Dots().ActiveSelf());
  EXPECT_FALSE(ui().bossTimer.ActiveSelf());
  EXPECT_TRUE(ui().spawnUi.ActiveSelf());
}

TEST_F(ProgressSwitchTest, TheTutorialBossHasNoCountdownAndAWindowKeepsTheSpawnPanelHidden) {
  game().tutorial = true;
  ui().SetProgressDots(-1, -1, false);
  EXPECT_FALSE(ui().bossTimer.ActiveSelf());

  game().tutorial = false;
  game().showingPresentation = true;
  ui().SetProgressDots(5, 2, false);
  EXPECT_FALSE(ui().spawnUi.ActiveSelf());
}

class LayoutTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Goes through pointers because the assignment must reach the Ui's own fields; a list of
    // ObjectRef values would fill copies.
    for (ObjectRef* group : {&ui().top, &ui().bot, &ui().hpUi, &ui().spawnUi, &ui().buttonsUi, &ui().bestiaryBtn,
                             &ui().fightBossBtnCont, &ui().bossPresentation})
      *group = Make("group");
    ui().bossFight = Make("bossFight", {}, false);
    ui().bossTimer = Labelled("bossTimer", &timer);
  }
  ui::Text* timer = nullptr;
};

TEST_F(LayoutTest, TheBossFightHidesTheMainButtonsAndTheWinScreenTheEnemyPanel) {
  // 150 is 15 s and puts a time on the label, so that the empty text at the end shows it was
  // cleared.
  ui().UpdateBossTimer(150);
  ui().ShowBossFightUi(true);
  EXPECT_TRUE(ui().bossFight.ActiveSelf());
  for (ObjectRef hidden : {ui().buttonsUi, ui().bestiaryBtn, ui().spawnUi, ui().fightBossBtnCont})
    EXPECT_FALSE(hidden.ActiveSelf());
  EXPECT_TRUE(ui().hpUi.ActiveSelf());
  EXPECT_TRUE(ui().top.ActiveSelf());

  ui().ShowWinScreen();
  EXPECT_FALSE(ui().bossFight.ActiveSelf());
  EXPECT_FALSE(ui().hpUi.ActiveSelf());
  EXPECT_EQ(timer->text, "") << "leaving the fight empties the countdown";
}

TEST_F(LayoutTest, ShowUiSetsEveryGroupAndAlwaysHidesTheBossIntroduction) {
  ui().ShowUi(false);
  for (ObjectRef group : {ui().top, ui().bot, ui().hpUi, ui().spawnUi, ui().buttonsUi, ui().bestiaryBtn,
                          ui().fightBossBtnCont, ui().bossPresentation})
    EXPECT_FALSE(group.ActiveSelf());
  // ShowUi(false) has just hidden it. Shown again here, it can end up hidden only through
  // ShowUi(true).
  ui().bossPresentation.SetActive(true);
  ui().ShowUi(true);
  for (ObjectRef group : {ui().top, ui().bot, ui().hpUi, ui().spawnUi, ui().buttonsUi, ui().bestiaryBtn,
                          ui().fightBossBtnCont})
    EXPECT_TRUE(group.ActiveSelf());
  EXPECT_FALSE(ui().bossPresentation.ActiveSelf());
}

TEST_F(UiTest, OperationsLeaveMissingHudPiecesAlone) {
  // Ui as it stands before the HUD is wired: every reference dead or null.
  Ui& bare = ui();
  for (ObjectRef* ref : {&bare.settingsMenu, &bare.top, &bare.bot, &bare.hpUi, &bare.fightBossBtnCont, &bare.spawnUi,
                         &bare.buttonsUi, &bare.upgradesBtn, &bare.mutationsBtn, &bare.rewardBtn, &bare.chestsBtn,
                         &bare.bestiaryBtn, &bare.allMobsBtnNewOne, &bare.rewardBtn_alert, &bare.rewardBtn_textObj,
                         &bare.upgrades, &bare.mutations, &bare.mutantPresentation, &bare.newMutantPresentation,
                         &bare.chests, &bare.openChest, &bare.victory, &bare.offline, &bare.bonus, &bare.boost,
                         &bare.bossPresentation, &bare.bossFight, &bare.enemyHpBar, &bare.bossTimer, &bare.spawnBar,
                         &bare.upgradesTutorial, &bare.selectAge, &bare.consentForm, &bare.loadingMc})
    *ref = {};
  bare.coinsTxt = bare.cryTxt = bare.keysTxt = bare.enemyNameTxt = bare.enemyHpTxt = nullptr;
  bare.progressItems = nullptr;
  bare.boosts.clear();
  bare.tutorialHands.clear();
  bare.UpdateResources(10, 20, 30);
  // Frames run after the calls as well, because a tween started by one of them would touch the
  // missing pieces only then.
  Step(2);
  bare.SetEnemyName("x");
  bare.SetEnemyHp(1, 2, true);
  bare.SetSpawnTimer(1, 2, true);
  bare.UpdateBossTimer(50);
  bare.SetProgressDots(5, 1, false);
  bare.SetProgressDots(-1, -1, false);
  bare.ShowFightBtn();
  bare.ShowSpawnUI(true);
  bare.EnableBonusBtn(true);
  bare.UpdateBonusBtn(10);
  bare.AnimRewardBtn();
  bare.ShowUi(true);
  bare.ShowBossFightUi(true);
  bare.ShowWinScreen();
  bare.ActivateBoost("speed", 10);
  bare.ShowScreen("upgrades");
  bare.CloseWindow("upgrades");
  bare.ShowVictory(1, {});
  bare.ShowSettings(true);
  bare.ShowConsentForm(true);
  bare.ShowSelectAge(true);
  bare.HideLoading();
  bare.CooldownEnded(true);
  bare.AddNewOnBestiary(true);
  Step(2);
  // The amount is kept even without a text to show it: the 10 coins are recorded although coinsTxt
  // is null. The other calls have passed if they return.
  EXPECT_EQ(bare.nowCoins, 10);
}

}  // namespace
}  // namespace vx::testing
