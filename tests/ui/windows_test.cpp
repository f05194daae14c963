/*
 * Checks how opening and closing windows changes the shared showingPresentation flag, which marks
 * play as paused, and how the tutorial alters that outcome. Most tests set the flag and the
 * tutorial state by hand, make one Ui call and read the flag back, with bare objects in place of
 * the real windows. Later tests cover small HUD actions, the start of a boss fight with its
 * suspended boost, and the tabs that colour and mirror the presentation panel.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "combat/char_names.h"
#include "services/game_manager.h"
#include "ui/boss_panels.h"
#include "ui/cooldown_button.h"
#include "ui_fixture.h"

namespace vx::testing {
namespace {

class WindowsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The list holds pointers so that the assignment writes into the fields of Ui itself, not into
    // copies. Each window starts inactive.
    for (ObjectRef* window : {&ui().upgrades, &ui().mutations, &ui().chests, &ui().boost, &ui().settingsMenu,
                              &ui().consentForm, &ui().selectAge})
      *window = Make("window", {}, false);
  }
};

TEST_F(WindowsTest, OpeningAWindowByNamePausesPlay) {
  for (const char* name : {"upgrades", "mutations", "chests"}) {
    // The flag and the records are reset on every pass, so each name has to pause play and click
    // by itself; otherwise the first window would satisfy the checks for the other two.
    game().showingPresentation = false;
    ClearRecords();
    ui().ShowScreen(name);
    EXPECT_TRUE(game().showingPresentation) << name;
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"click"})) << name;
  }
  EXPECT_TRUE(ui().upgrades.ActiveSelf());
  EXPECT_TRUE(ui().mutations.ActiveSelf());
  EXPECT_TRUE(ui().chests.ActiveSelf());
}

TEST_F(WindowsTest, UnknownWindowNamesDoNothing) {
  // Names are matched exactly, so the capital in "Upgrades" makes it unknown, and "boost" cannot
  // be opened by this route although CloseWindow accepts it.
  for (const char* name : {"", "boost", "Upgrades"}) ui().ShowScreen(name);
  for (const char* name : {"", "offline", "victory"}) ui().CloseWindow(name);
  EXPECT_FALSE(game().showingPresentation);
  EXPECT_FALSE(ui().boost.ActiveSelf());
  EXPECT_TRUE(Recorded().empty());
}

TEST_F(WindowsTest, TheUpgradesWindowLeadsTheTutorialOnAndKeepsItPaused) {
  game().tutorial = true;
  // Opening moves the tutorial from pressUpgrades to doUpgrade, and closing moves it from
  // closeUpgrade to boss1. The step between is set by hand below, since no upgrade is bought here.
  game().tutorialStep = "pressUpgrades";
  ui().ShowScreen("upgrades");
  EXPECT_EQ(game().tutorialStep, "doUpgrade");

  ClearRecords();
  game().tutorialStep = "closeUpgrade";
  ui().CloseWindow("upgrades");
  EXPECT_FALSE(ui().upgrades.ActiveSelf());
  EXPECT_EQ(game().tutorialStep, "boss1");
  EXPECT_TRUE(game().showingPresentation) << "the tutorial keeps play paused after the upgrades window";

  // The same open and close outside the tutorial, to show that the tutorial alone kept the pause.
  game().tutorial = false;
  ui().ShowScreen("upgrades");
  ui().CloseWindow("upgrades");
  EXPECT_FALSE(game().showingPresentation);
}

TEST_F(WindowsTest, TheOtherWindowsResumePlayEvenInTheTutorial) {
  game().tutorial = true;
  for (const char* name : {"boost", "chests", "mutations"}) {
    // Play is paused by hand and no window is opened, so the cleared flag can only come from
    // CloseWindow.
    game().showingPresentation = true;
    ui().CloseWindow(name);
    EXPECT_FALSE(game().showingPresentation) << name;
  }
  // Activated directly, because ShowScreen does not open this window.
  ui().boost.SetActive(true);
  ui().CloseWindow("boost");
  EXPECT_FALSE(ui().boost.ActiveSelf());
}

TEST_F(WindowsTest, SettingsGiveBackThePauseTheyFoundAndKeepItInTheTutorial) {
  struct Case {
    bool tutorial, pausedBefore, pausedAfter;
  };
  // The second case is the reason for remembering the old state: the flag was already true, so
  // closing the settings must leave it true instead of resuming play. In the third case the flag
  // was false, yet the tutorial leaves it true.
  for (const Case& c : {Case{false, false, false}, Case{false, true, true}, Case{true, false, true}}) {
    game().tutorial = c.tutorial;
    game().showingPresentation = c.pausedBefore;  // true: a presentation is open under the settings
    ui().ShowSettings(true);
    EXPECT_TRUE(game().showingPresentation);
    ui().ShowSettings(false);
    EXPECT_EQ(game().showingPresentation, c.pausedAfter) << "tutorial " << c.tutorial << ", before " << c.pausedBefore;
  }
  EXPECT_FALSE(ui().settingsMenu.ActiveSelf());
}

TEST_F(WindowsTest, TheConsentFormResumesPlayOnlyOutsideTheTutorial) {
  struct Case {
    void (Ui::*operation)(bool);
    bool tutorial, show, pausedAfter;
  };
  // Showing keeps the pause, hiding outside the tutorial clears it, and hiding within the tutorial
  // keeps it. The flag is set to true before each call, so false can only be the work of the call.
  for (const Case& c : {Case{&Ui::ShowConsentForm, false, true, true}, Case{&Ui::ShowConsentForm, false, false, false},
                        Case{&Ui::ShowConsentForm, true, false, true}}) {
    game().tutorial = c.tutorial;
    game().showingPresentation = true;
    (ui().*c.operation)(c.show);
    EXPECT_EQ(game().showingPresentation, c.pausedAfter) << "tutorial " << c.tutorial << " show " << c.show;
  }
  EXPECT_FALSE(ui().consentForm.ActiveSelf());
}

TEST_F(WindowsTest, TheAgeGateLeavesThePauseAlone) {
  ui().ShowSelectAge(true);
  EXPECT_TRUE(ui().selectAge.ActiveSelf());
  // Checked while the gate is still open: unlike the consent form and the settings, it does not
  // pause play.
  EXPECT_FALSE(game().showingPresentation);
  ui().ShowSelectAge(false);
  EXPECT_FALSE(ui().selectAge.ActiveSelf());
}

TEST_F(WindowsTest, ATakeButtonReplacesThePreparedRewardWithAnEmptyOne) {
  // A reward another window prepared must not be paid under the taken name.
  game().doAfterAds = "victory";
  game().addAfterAds.add_coins = 500;
  // The balance is noted before the drop and compared after 120 frames, which gives a delayed
  // payment time to show up; none of the 500 coins may arrive.
  const std::int64_t coins = game().coins;
  ui().AddDrop("adsBonus");
  EXPECT_EQ(game().addAfterAds.add_coins, 0);
  EXPECT_NE(game().doAfterAds, "victory");
  Step(120);
  EXPECT_EQ(game().coins, coins);
}

TEST_F(UiTest, SmallActionsOfTheHud) {
  ui().allMobsBtnNewOne = Make("badge", {}, false);
  ui().AddNewOnBestiary(true);
  EXPECT_TRUE(ui().allMobsBtnNewOne.ActiveSelf());
  ui().AddNewOnBestiary(false);
  EXPECT_FALSE(ui().allMobsBtnNewOne.ActiveSelf());

  ui().loadingMc = Make("loading");
  ui().HideLoading();
  EXPECT_FALSE(ui().loadingMc.ActiveSelf());

  // The count is compared with its earlier value, so calls made before this point do not matter.
  const int shown = session->Backend().games.AchievementsShown();
  ui().ShowAllAchivements();
  EXPECT_EQ(session->Backend().games.AchievementsShown(), shown + 1);

  ui().rewardBtn = Make("rewardBtn", {}, false);
  ui().AnimRewardBtn();
  EXPECT_TRUE(ui().rewardBtn.ActiveSelf());
  // After 20 frames the scale is still off its rest value; after 50 in total it must be back at
  // exactly 1, with no drift left behind.
  Step(20);
  EXPECT_NE(ui().rewardBtn.LocalScale(), Vec3(1, 1, 1)) << "the button punches";
  Step(30);
  EXPECT_EQ(ui().rewardBtn.LocalScale(), Vec3(1, 1, 1));
}

class FightBossTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui().bossPresentation = Make("bossPresentation", {}, false);
    intro = &ui().bossPresentation.AddComponent<BossPresentationUi>();
    intro->boss = Make("boss", ui().bossPresentation);
    // The heading is a text on the boss object itself, while the level and the name have objects
    // of their own.
    heading = TextOn(intro->boss);
    intro->levelNameTxt = TextOn(Make("level", ui().bossPresentation));
    intro->BossNameTxt = TextOn(Make("name", ui().bossPresentation));
    ObjectRef indicator = Make("coins", {}, false);
    boostIndicator = &indicator.AddComponent<SimpleColldownBtn>();
    // The id has to equal the name given to ActivateBoost, which is how the boost and its
    // indicator are paired.
    boostIndicator->id = "coins";
    ui().boosts = {indicator};
    ui().top = Make("top");
  }
  BossPresentationUi* intro = nullptr;
  ui::Text* heading = nullptr;
  SimpleColldownBtn* boostIndicator = nullptr;
};

TEST_F(FightBossTest, StartingTheBossSuspendsTheBoostAndIntroducesTheBoss) {
  game().currectEnemyLevel = 3;
  ui().ActivateBoost("coins", 20);
  // Set by hand, so that the final check can see the fight switch the effect off.
  game().boost_coins = true;
  ui().FightBossButtonTriggered();
  EXPECT_EQ(game().savedBoost, "coins");
  // No frame passes between activation and the fight, so the full 20 is saved.
  EXPECT_EQ(game().savedBoostTime, 20);
  EXPECT_FALSE(boostIndicator->GetGameObject().ActiveSelf());
  EXPECT_FALSE(ui().top.ActiveSelf()) << "the HUD groups make way for the introduction";
  EXPECT_TRUE(ui().bossPresentation.ActiveSelf());
  EXPECT_TRUE(intro->boss.ActiveSelf());
  const GameManager& texts = *GameManager::inst;
  EXPECT_EQ(heading->text, texts.GetText("boss_default"));
  EXPECT_EQ(intro->levelNameTxt->text, texts.GetText("levelName") + " #3");
  EXPECT_EQ(intro->BossNameTxt->text, CharNames::ReturnBossNameWithoutLevel(3));
  EXPECT_FALSE(game().boost_coins) << "every boost effect is switched off for the fight";
}

TEST_F(FightBossTest, AnOpenWindowBlocksTheBossOutsideTheTutorial) {
  game().showingPresentation = true;
  ui().FightBossButtonTriggered();
  EXPECT_FALSE(ui().bossPresentation.ActiveSelf());
  EXPECT_TRUE(ui().top.ActiveSelf());
  // The refused press leaves no record at all, not even a click.
  EXPECT_TRUE(Recorded().empty());
}

TEST_F(FightBossTest, TheTutorialBossBringsFourMutants) {
  game().tutorial = true;
  // The same pause that blocks the fight outside the tutorial is set here, and the fight must
  // start regardless.
  game().showingPresentation = true;
  ui().FightBossButtonTriggered();
  int mutants = 0;
  for (const auto& row : Stats())
    for (int stat : row) mutants += stat > 0;
  EXPECT_EQ(mutants, 4);
  EXPECT_TRUE(ui().bossPresentation.ActiveSelf());
}

TEST_F(UiTest, BestiaryTabsColourTheActiveSideAndMirrorEnemies) {
  ObjectRef panel = Make("presentation");
  auto& tabs = panel.AddComponent<BossPresentationUi>();
  tabs.ourTxt = TextOn(Make("our", panel));
  tabs.enemyTxt = TextOn(Make("enemy", panel));
  tabs.picture = Make("picture", panel);
  tabs.activeColor = {1, 0.8f, 0, 1};
  tabs.disabledColor = {0.3f, 0.3f, 0.3f, 1};
  // True selects the enemy side, which gets the active colour and a picture flipped by an x scale
  // of -1; false restores both. The z scale is 0 either way.
  tabs.SetupBtns(true);
  EXPECT_EQ(tabs.ourTxt->color, tabs.disabledColor);
  EXPECT_EQ(tabs.enemyTxt->color, tabs.activeColor);
  EXPECT_EQ(tabs.picture.LocalScale(), Vec3(-1, 1, 0));
  tabs.SetupBtns(false);
  EXPECT_EQ(tabs.ourTxt->color, tabs.activeColor);
  EXPECT_EQ(tabs.enemyTxt->color, tabs.disabledColor);
  EXPECT_EQ(tabs.picture.LocalScale(), Vec3(1, 1, 0));
}

}  // namespace
}  // namespace vx::testing
