/*
 * Checks the upgrade windows from the screen side: what a row shows, when it locks, when the badge
 * lights and what a purchase changes. Most tests run on two windows built by hand from bare
 * widgets and put into the running Ui, so a test can read each widget directly. A test first sets
 * levels, coins, crystals or the tutorial step in the game state, then lets the Ui read them
 * through ShowScreen, Init, UpdateCoins or a click, and last compares the widgets and the recorded
 * effects. The order matters, because writing to the game state alone redraws nothing here.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/extensions.h"
#include "platform/log.h"
#include "platform/widgets/scroll_view.h"
#include "services/game_manager.h"
#include "services/lang.h"
#include "ui/upgrades_ui.h"
#include "ui_fixture.h"

namespace vx::testing {
namespace {

// Texts of the window with known wording, so that the level prefix and the formatted values
// can be read exactly.
constexpr const char* kTexts = R"(<alltexts><English>
<string name="upgrade_lvl">Lv. </string>
<string name="upgrade_upgrade">Next:</string>
<string name="upgrade_maxUpgrade">Maxed</string>
<string name="upgrade_upgradePrevious">Upgrade the one above</string>
<string name="upgrade_afterTutorial">After the tutorial</string>
<string name="upgrade_mergeToUnlock">Merge a level {0} mutant</string>
<string name="upgrade_spawnLevel_title">Genes Enchant</string>
<string name="upgrade_spawnLevel_description">New Mutants spawn at level {0}</string>
<string name="upgrade_spawnLevel_descriptionUpgrade">Spawn at level {0}</string>
<string name="upgrade_spawnSpeed_title">Mutations Speed</string>
<string name="upgrade_spawnSpeed_description">Spawn new Mutant every {0} sec.</string>
<string name="upgrade_spawnSpeed_descriptionUpgrade">Spawn every {0} sec.</string>
<string name="upgrade_doubleSpawn_title">Double Mutation</string>
<string name="upgrade_doubleSpawn_description">{0}% to spawn an extra Mutant</string>
<string name="upgrade_doubleSpawn_descriptionUpgrade">+{0}% to the chance</string>
<string name="upgrade_higherLevel_title">Effective Mutation</string>
<string name="upgrade_skill1_title">Special Strike</string>
<string name="upgrade_skill1_description">Adds 'Special Strike' to attack Bosses</string>
<string name="upgrade_skill1_descriptionUpgrade">Damage equals to {0}% of Boss max hp</string>
<string name="upgrade_attackPower_description">+{0}% {{bonus}} damage</string>
<string name="ui_upgrades_title">Upgrades</string>
</English></alltexts>)";

// The color expected on a price the player can't pay; a payable one is white. It is compared
// exactly, component by component.
constexpr Color kRed{1, 0, 0, 1};

// The coin window (spawn level and spawn speed behind lock covers, two plain rows) and the
// crystal window (two plain rows), both closed.
class UpgradesWindowTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GameManager::inst->lang = std::make_shared<const Lang>(kTexts, "English", engine().GetLog());
    coinWindow = &Window(ui().upgrades, "ui_upgrades_title");
    for (const char* id : {"spawnLevel", "spawnSpeed"}) Row(*coinWindow, id, "coins", true);
    for (const char* id : {"doubleSpawn", "higherLevel"}) Row(*coinWindow, id, "coins", false);
    cryWindow = &Window(ui().mutations, "");
    for (const char* id : {"skill1", "attackPower"}) Row(*cryWindow, id, "cry", false);
    Level("spawnLevel") = 2;  // the lock covers of the rows below open
  }

  // The field is taken by reference, so the new object replaces the window the Ui held there and
  // ShowScreen then works on this one. The window starts inactive, and the badge is made without a
  // parent, so it isn't part of the window. With an empty title code no title widget is made, as
  // for the crystal window.
  UpgradesUi& Window(ObjectRef& field, const std::string& titleCode) {
    field = Make("upgradesWindow", {}, false);
    auto& window = field.AddComponent<UpgradesUi>();
    window.upgradesAlert = Make("badge", {}, false);
    window.closeBtn = Make("close", field);
    window.scroll = &Make("scroll", field).AddComponent<ui::ScrollView>();
    if (!titleCode.empty()) window.title_txt = TextOn(Make("title", field));
    window.title_code = titleCode;
    return window;
  }

  // The price text hangs under the buy button and the reason text under the lock cover, which is
  // where PriceText and LockText search for them. A row built without a lock gets no lockObj, so
  // Locked and LockText are meant only for rows that have one.
  UpgradesItemUi& Row(UpgradesUi& window, const std::string& id, const std::string& currency, bool withLock) {
    ObjectRef object = Make(id, window.GetGameObject());
    auto& row = object.AddComponent<UpgradesItemUi>();
    row.id = id;
    row.currency = currency;
    row.tileTxt = TextOn(Make("title", object));
    row.descTxt = TextOn(Make("desc", object));
    row.upgradeTxt = TextOn(Make("next", object));
    ObjectRef buy = Make("buy", object);
    row.btn = &buy.AddComponent<ui::Button>();
    TextOn(Make("price", buy));
    row.glowObj = Make("glow", object);
    if (withLock) {
      row.lockObj = Make("lock", object, false);
      TextOn(Make("why", row.lockObj));
    }
    // The order of the Row calls becomes the order of the items, which the tests rely on: Coin(0)
    // is spawnLevel, Coin(1) spawnSpeed, Coin(2) doubleSpawn and Coin(3) higherLevel. It also
    // decides which row is the one above.
    window.items.push_back(&row);
    return row;
  }

  // Gives a reference into the live game state, so assigning to it changes the upgrade without
  // paying. The lookup result is dereferenced unchecked, so the id must exist.
  std::int32_t& Level(const std::string& id) { return game().upgrades.ReturnUpgradeById(id)->level; }
  void MaxOut(const std::string& id) { Level(id) = game().upgrades.ReturnUpgradeById(id)->maxLevel; }
  // The cost of the next level counted from the current one, so a test that checks what was paid
  // must read it before buying.
  std::int64_t Price(const std::string& id) { return game().upgrades.ReturnCostOfNextUpgrade(id); }
  void Open() { ui().ShowScreen("upgrades"); }

  UpgradesItemUi& Coin(int i) { return *coinWindow->items[i]; }
  static ui::Text& PriceText(const UpgradesItemUi& row) {
    return *row.btn->GetGameObject().GetComponentInChildren<ui::Text>(true);
  }
  static std::string LockText(const UpgradesItemUi& row) {
    return row.lockObj.GetComponentInChildren<ui::Text>(true)->text;
  }
  static bool BuyShown(const UpgradesItemUi& row) { return row.btn->GetGameObject().ActiveSelf(); }
  // Needs both the cover shown and the buy button hidden. A false result therefore tells only that
  // one of the two fails, not that the row is fully open.
  static bool Locked(const UpgradesItemUi& row) { return row.lockObj.ActiveSelf() && !BuyShown(row); }
  bool Badge() const { return coinWindow->upgradesAlert.ActiveSelf(); }

  int Reported(const std::string& key) { return CompletedReports(key); }

  UpgradesUi* coinWindow = nullptr;
  UpgradesUi* cryWindow = nullptr;
};

TEST_F(UpgradesWindowTest, RowsShowLevelTitleAndEffectsInTheDeviceCulture) {
  // Speed starts at 7 s and loses 0.1 s per level above the first: level 3 gives 7 - 0.2 = 6.8 s,
  // and the next level 6.7 s.
  Level("spawnSpeed") = 3;
  Open();
  EXPECT_EQ(coinWindow->title_txt->text, "Upgrades");
  EXPECT_EQ(Coin(1).tileTxt->text, "Lv. 3 Mutations Speed");
  EXPECT_EQ(Coin(1).descTxt->text, "Spawn new Mutant every 6.8 sec.");
  EXPECT_EQ(Coin(1).upgradeTxt->text, "Next:\nSpawn every 6.7 sec.");
  EXPECT_EQ(PriceText(Coin(1)).text, Extensions::FormatNumber(Price("spawnSpeed"), Culture()));
  EXPECT_EQ(Coin(2).tileTxt->text, "Double Mutation") << "a level-0 upgrade shows only its title";
  EXPECT_EQ(Coin(2).descTxt->text, "0% to spawn an extra Mutant");
  EXPECT_EQ(Coin(2).upgradeTxt->text, "Next:\n+2% to the chance");

  engine().GetCulture() = Culture::FromName("de");
  // Init formats the texts again in the new culture while the window stays open; German writes the
  // decimal separator as a comma.
  coinWindow->Init();
  EXPECT_EQ(Coin(1).descTxt->text, "Spawn new Mutant every 6,8 sec.");
}

TEST_F(UpgradesWindowTest, OneTimeUpgradesShowOnlyTheirEffectThenTheMaximum) {
  UpgradesItemUi& skill = *cryWindow->items[0];
  game().cry = 1000;
  ui().ShowScreen("mutations");
  EXPECT_EQ(skill.upgradeTxt->text, "Damage equals to 3% of Boss max hp");
  EXPECT_TRUE(BuyShown(skill));
  EXPECT_EQ(cryWindow->items[1]->descTxt->text, "+0% {bonus} damage") << "doubled braces write one";

  // This upgrade has a single level, so level 1 is already its maximum and the buy button goes
  // away, whatever crystals are left.
  Level("skill1") = 1;
  cryWindow->Init();
  EXPECT_EQ(skill.upgradeTxt->text, "Maxed");
  EXPECT_FALSE(BuyShown(skill));
  EXPECT_FALSE(skill.btn->interactable);
}

TEST_F(UpgradesWindowTest, APriceIsPayableFromExactlyThatMuch) {
  struct Case {
    std::int64_t over;
    bool payable;
  };
  // The offset is added to the price: one coin short is refused, while the exact price and one
  // more are accepted. Nothing is bought in the loop, so the price stays the same on each pass.
  for (const Case& c : {Case{-1, false}, Case{0, true}, Case{1, true}}) {
    game().coins = Price("doubleSpawn") + c.over;
    Open();
    EXPECT_EQ(Coin(2).btn->interactable, c.payable) << c.over;
    EXPECT_EQ(PriceText(Coin(2)).color, c.payable ? Color::White() : kRed) << c.over;
  }
}

TEST_F(UpgradesWindowTest, CrystalRowsArePaidInCrystals) {
  // Plenty of coins, so that a crystal row which looked at the wrong currency would turn payable
  // and fail the first check.
  game().coins = 1'000'000;
  game().cry = Price("skill1") - 1;
  ui().ShowScreen("mutations");
  EXPECT_FALSE(cryWindow->items[0]->btn->interactable);
  game().cry = Price("skill1");
  cryWindow->Init();
  EXPECT_TRUE(cryWindow->items[0]->btn->interactable);
}

TEST_F(UpgradesWindowTest, ALockedRowOpensOnceTheRowAboveReachesLevelTwo) {
  game().coins = 1'000'000;
  // Undoes the level 2 given by SetUp, which would have the second row open from the start.
  Level("spawnLevel") = 1;
  Open();
  EXPECT_TRUE(Locked(Coin(1)));
  EXPECT_EQ(LockText(Coin(1)), "Upgrade the one above");
  EXPECT_FALSE(Locked(Coin(0)));

  Level("spawnLevel") = 2;
  coinWindow->Init();
  EXPECT_FALSE(Coin(1).lockObj.ActiveSelf());
  EXPECT_TRUE(BuyShown(Coin(1)));
}

TEST_F(UpgradesWindowTest, TheSpawnLevelWaitsForAMutantFiveLevelsHigher) {
  struct Case {
    std::int32_t spawnLevel, highestMerged;
    bool locked;
  };
  // The needed mutant is the spawn level plus five, and reaching it is enough: at level 4, a
  // merged 8 keeps the lock and 9 opens it; at level 6, 10 is still one short of 11. Level 3 with
  // a merged 1 is open, so the wait doesn't apply there yet.
  for (const Case& c : {Case{4, 8, true}, Case{4, 9, false}, Case{3, 1, false}, Case{6, 10, true}}) {
    Level("spawnLevel") = c.spawnLevel;
    game().newOne_currectSpawnLevel = c.highestMerged;
    Open();
    EXPECT_EQ(Locked(Coin(0)), c.locked) << c.spawnLevel << " " << c.highestMerged;
    if (c.locked) {
      EXPECT_EQ(LockText(Coin(0)), "Merge a level " + std::to_string(c.spawnLevel + 5) + " mutant");
    }
  }
}

TEST_F(UpgradesWindowTest, TheMergeLockedFirstRowStillLightsTheBadge) {
  // With the other three rows at their maximum, only the price of the spawn level can light the
  // badge. A merged 8 at level 4 is one below the needed 9, so the row is locked, yet the badge
  // goes by the coins.
  for (const char* id : {"spawnSpeed", "doubleSpawn", "higherLevel"}) MaxOut(id);
  Level("spawnLevel") = 4;
  game().newOne_currectSpawnLevel = 8;
  game().coins = Price("spawnLevel");
  Open();
  EXPECT_TRUE(Locked(Coin(0)));
  EXPECT_TRUE(Badge());
  game().coins = Price("spawnLevel") - 1;
  coinWindow->Init();
  EXPECT_FALSE(Badge());
}

TEST_F(UpgradesWindowTest, TheTutorialKeepsTheWindowOpenAndStillAndLocksAllButTheFirstRow) {
  struct Case {
    std::string step;
    bool closeShown;
  };
  // Coins are ample and the spawn level is already 2, so the lock on the second row can come only
  // from the tutorial.
  game().coins = 1'000'000;
  game().tutorial = true;
  for (const Case& c : {Case{"pressUpgrades", false}, Case{"doUpgrade", false}, Case{"closeUpgrade", true}}) {
    game().tutorialStep = c.step;
    Open();
    EXPECT_EQ(coinWindow->closeBtn.ActiveSelf(), c.closeShown) << c.step;
    EXPECT_FALSE(coinWindow->scroll->vertical) << c.step;
    EXPECT_FALSE(Locked(Coin(0))) << c.step;
    EXPECT_TRUE(Locked(Coin(1))) << c.step;
    EXPECT_EQ(LockText(Coin(1)), "After the tutorial") << c.step;
    EXPECT_TRUE(BuyShown(Coin(2))) << "rows without a lock cover stay open";
  }
  // Only the flag changes; the step stays at its last value, so the close button, the scrolling
  // and the second row must all come back from the flag alone.
  game().tutorial = false;
  coinWindow->Init();
  EXPECT_TRUE(coinWindow->closeBtn.ActiveSelf());
  EXPECT_TRUE(coinWindow->scroll->vertical);
  EXPECT_FALSE(Locked(Coin(1)));
}

TEST_F(UpgradesWindowTest, EveryOtherPlainRowKeepsItsHighlight) {
  Open();
  EXPECT_TRUE(Coin(2).glowObj.ActiveSelf());
  // Row creates each glow object active, so this one being off shows that opening the window
  // switched it off.
  EXPECT_FALSE(Coin(3).glowObj.ActiveSelf());
}

TEST_F(UpgradesWindowTest, TheBadgeFollowsTheCoinsWhileTheWindowIsClosed) {
  // Leaves only spawnLevel and spawnSpeed able to light the badge.
  for (const char* id : {"doubleSpawn", "higherLevel"}) MaxOut(id);
  struct Case {
    std::int32_t spawnLevel;
    bool tutorial;
    std::int64_t coins;
    bool badge;
  };
  // The same coins that light the badge for spawnSpeed don't do so in the tutorial, where that row
  // is locked. In the last case the first row is affordable at 1025, the price of the first spawn
  // level, and it lights the badge even in the tutorial.
  for (const Case& c : {Case{2, false, 1000, false}, Case{2, false, Price("spawnSpeed"), true},
                        Case{2, true, Price("spawnSpeed"), false}, Case{1, true, 1025, true}}) {
    Level("spawnLevel") = c.spawnLevel;
    game().tutorial = c.tutorial;
    game().tutorialStep = "boss1";
    game().coins = c.coins;
    ui().UpdateCoins(game().coins);
    EXPECT_EQ(Badge(), c.badge) << c.spawnLevel << " " << c.tutorial << " " << c.coins;
  }
  EXPECT_EQ(Coin(0).tileTxt->text, "") << "a closed window's rows are left alone";
  EXPECT_EQ(coinWindow->itemsIdsArr,
            (std::vector<std::string>{"spawnLevel", "spawnSpeed", "doubleSpawn", "higherLevel"}));
  // Runs parallel to the ids above, true where the row has a lock cover. Both lists are filled
  // although the window was never opened, since the badge is worked out while it is closed.
  EXPECT_EQ(coinWindow->itemsLocksArr, (std::vector<bool>{true, true, false, false}));
}

TEST_F(UpgradesWindowTest, TheFirstAffordableUpgradeLeadsTheTutorialToTheButton) {
  game().tutorial = true;
  game().tutorialStep = "firstEnemy";
  Level("spawnLevel") = 1;
  // The first spawn level costs 1025, so 1000 coins leave the step alone and the next update with
  // 1025 moves it on. No window is opened; UpdateCoins does it.
  game().coins = 1000;
  ui().UpdateCoins(game().coins);
  EXPECT_EQ(game().tutorialStep, "firstEnemy");
  game().coins = 1025;
  ui().UpdateCoins(game().coins);
  EXPECT_EQ(game().tutorialStep, "pressUpgrades");
}

TEST_F(UpgradesWindowTest, BuyingWithCoinsPaysSavesAndRefreshesTheWindow) {
  LogCapture lines;
  engine().GetLog().SetSink(&lines);
  game().coins = 5000;
  // Puts 5000 on the coin counter first, so that the purchase reaches it as a decrease.
  ui().UpdateCoins(game().coins);
  game().spentCoins = 100;
  const std::int64_t price = Price("spawnSpeed");
  Open();
  // Drops whatever opening the window recorded, so the sound and analytics checks below see only
  // the purchase. Saves are compared with a count taken just before the click.
  ClearRecords();
  const int saves = Saves();
  Coin(1).OnClick();
  // The capture is a local object, so the log must let go of it before the test ends.
  engine().GetLog().SetSink(nullptr);

  EXPECT_EQ(game().coins, 5000 - price);
  EXPECT_EQ(game().spentCoins, 100 + price);
  EXPECT_EQ(Level("spawnSpeed"), 2);
  EXPECT_EQ(ui().coinsTxt->text, std::to_string(5000 - price)) << "a decrease shows at once";
  EXPECT_EQ(Coin(1).tileTxt->text, "Lv. 2 Mutations Speed");
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"buy1"}));
  EXPECT_EQ(Saves(), saves + 1);
  EXPECT_EQ(AnalyticsEvents(), std::vector<std::string>{"spend_virtual_currency item_name=spawnSpeed value=2"});
  EXPECT_TRUE(lines.Contains("UpgradesButtonClicked id=spawnSpeed coins"));
  EXPECT_TRUE(lines.Contains("spentCoins=" + std::to_string(100 + price)));
}

TEST_F(UpgradesWindowTest, ABoughtRowPunchesAndARefusedOneStaysStill) {
  // Exactly one purchase's worth: the first click leaves no coins, so the second must be refused.
  // The scale is read early, during the punch, and again after it has ended.
  game().coins = Price("spawnSpeed");
  Open();
  const ObjectRef row = Coin(1).GetGameObject();
  Coin(1).OnClick();  // bought
  Step(3);
  EXPECT_GT(row.LocalScale().x, 1.01f) << "the bought row swells";
  Step(30);
  EXPECT_FLOAT_EQ(row.LocalScale().x, 1) << "and comes back to its size";
  Coin(1).OnClick();  // no coins left: refused
  Step(3);
  EXPECT_FLOAT_EQ(row.LocalScale().x, 1);
}

TEST_F(UpgradesWindowTest, BuyingWithCrystalsLeavesTheCoinsAlone) {
  game().coins = 5000;
  game().cry = 500;
  const std::int64_t price = Price("skill1");
  // Calls the Ui directly with no window open; the second argument names the currency to pay in.
  ui().UpgradesButtonClicked("skill1", "cry");
  EXPECT_EQ(game().cry, 500 - price);
  EXPECT_EQ(game().coins, 5000);
  EXPECT_EQ(game().spentCoins, 0);
  EXPECT_EQ(Level("skill1"), 1);
  EXPECT_EQ(Reported("achievementUnlockSpecialStrike"), 1);
}

TEST_F(UpgradesWindowTest, APurchaseThatCannotBePaidOrGoesPastTheCapIsRefused) {
  game().coins = Price("spawnSpeed") - 1;
  ui().UpgradesButtonClicked("spawnSpeed", "coins");
  MaxOut("doubleSpawn");
  // Set after the first attempt, so the unchanged million covers only the capped and the unknown
  // upgrade. The attempt one coin short is covered by the level still being 1 and by spentCoins
  // staying 0.
  game().coins = 1'000'000;
  ui().UpgradesButtonClicked("doubleSpawn", "coins");
  ui().UpgradesButtonClicked("noSuchUpgrade", "coins");
  EXPECT_EQ(game().coins, 1'000'000);
  EXPECT_EQ(game().spentCoins, 0);
  EXPECT_EQ(Level("spawnSpeed"), 1);
  EXPECT_EQ(Level("doubleSpawn"), 40);
  EXPECT_TRUE(Recorded().empty());
}

TEST_F(UpgradesWindowTest, SpendingTwentyMillionCoinsEarnsItsAchievement) {
  game().coins = 1'000'000;
  const std::int64_t price = Price("spawnSpeed");
  // This purchase brings the total to 19,999,999, one coin below the mark.
  game().spentCoins = 20'000'000 - price - 1;
  ui().UpgradesButtonClicked("spawnSpeed", "coins");
  EXPECT_EQ(Reported("achievementSpend20MilCoins"), 0);

  // The price is asked for again because the first purchase raised the level; the total then lands
  // on exactly 20,000,000, which already counts.
  game().spentCoins = 20'000'000 - Price("spawnSpeed");
  ui().UpgradesButtonClicked("spawnSpeed", "coins");
  EXPECT_EQ(game().spentCoins, 20'000'000);
  EXPECT_EQ(Reported("achievementSpend20MilCoins"), 1);
}

TEST_F(UpgradesWindowTest, UpgradeAchievementsAreJudgedOnTheNewLevel) {
  struct Case {
    std::string id;
    std::int32_t levelBefore;
    std::string key;
    bool earned;
  };
  // cryChance: 3% at level 1 plus one per level, so levels 47 and 48 give 49% and 50%.
  // spawnSpeed: 7 s less 0.1 s per level above the first, so levels 20 and 21 give 5.1 s and 5 s.
  for (const Case& c : {Case{"cryChance", 46, "achievementUpgradeChanceToDropACrystalTo50", false},
                        Case{"cryChance", 47, "achievementUpgradeChanceToDropACrystalTo50", true},
                        Case{"spawnSpeed", 19, "achievementUpgradeMutationsSpeedTo5Seconds", false},
                        Case{"spawnSpeed", 20, "achievementUpgradeMutationsSpeedTo5Seconds", true},
                        Case{"skill2", 0, "achievementUnlockUltimateSmite", true}}) {
    game().coins = 1'000'000'000;
    Level(c.id) = c.levelBefore;
    // Reports add up over the loop and two cases share a key, so only the difference made by this
    // purchase is compared.
    const int before = Reported(c.key);
    ui().UpgradesButtonClicked(c.id, "coins");
    EXPECT_EQ(Reported(c.key) - before, c.earned ? 1 : 0) << c.id << " " << c.levelBefore;
  }
}

TEST_F(UpgradesWindowTest, TheCrystalChanceIsLoggedAsAChance) {
  LogCapture lines;
  engine().GetLog().SetSink(&lines);
  game().coins = 1'000'000'000;
  // Buying raises it to level 48, which is 3% + 47% = 50%, logged as the fraction 0.5.
  Level("cryChance") = 47;
  ui().UpgradesButtonClicked("cryChance", "coins");
  engine().GetLog().SetSink(nullptr);
  EXPECT_TRUE(lines.Contains("cryChance=0.5"));
}

// The HUD's own coin window: its first row is the spawn level, bought through its button.
TEST_F(UiTest, TheHudsUpgradesWindowBuysThroughItsRows) {
  game().coins = 5000;
  ui().UpdateCoins(game().coins);
  ui().ShowScreen("upgrades");
  auto* buy = scene().Find("row_spawnLevel_btn").GetComponent<ui::Button>();
  ASSERT_NE(buy, nullptr);
  EXPECT_TRUE(buy->interactable);
  // Goes through the button itself, where the tests above call the row's OnClick, so the link
  // between the two is checked as well. The spawn level starts at 1 here, because this test
  // doesn't use the SetUp of the hand-built windows.
  buy->Click();
  EXPECT_EQ(game().upgrades.ReturnUpgradeById("spawnLevel")->level, 2);
  EXPECT_EQ(game().coins, 5000 - 1025) << "the first spawn level is sold cheaper";
}

}  // namespace
}  // namespace vx::testing
