/*
 * Checks the offer windows that ShowCommonWindow opens from a kind and a list of amounts: offline
 * income, the bonus and the boosts. Opening one fills its texts and splits the amounts: what
 * taking pays goes to the window's nums, what an advert pays to game().addAfterAds. ActivateStrs0
 * then pays at once, while WatchStrs0Ads pays in a later frame, after the advert has run. The
 * fixture swaps the HUD's windows for bare ones whose parts and texts can be checked by index; the
 * last test keeps the HUD's own and clicks their buttons.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "services/game_manager.h"
#include "ui/common_ui_window.h"
#include "ui_fixture.h"

namespace vx::testing {
namespace {

// The three common windows, each with nine parts and seven texts, as the HUD lays them out, and
// the six tutorial hands.
class CommonWindowTest : public UiTest {
 protected:
  // The base set-up comes first because the windows are then written over the fields of the ui it
  // provides. ShowCommonWindow looks up those fields, so from here on it fills these windows and
  // not the HUD's.
  void SetUp() override {
    UiTest::SetUp();
    offline = &Window(ui().offline, "offline", "offline");
    bonus = &Window(ui().bonus, "bonus", "bonus");
    boost = &Window(ui().boost, "boost", "");
    ui().tutorialHands.clear();
    for (int i = 0; i < 6; ++i) ui().tutorialHands.push_back(Make("hand" + std::to_string(i)));
  }

  // Builds a hidden window and stores it in the given field, so a test that finds it active knows
  // that the offer opened it. The boost window gets an empty key since one window serves all boost
  // kinds; the offer writes the kind into strs[0].
  CommonUiWindow& Window(ObjectRef& field, const std::string& name, const std::string& key) {
    field = Make(name, {}, false);
    auto& window = field.AddComponent<CommonUiWindow>();
    for (int i = 0; i < 9; ++i) window.objs.push_back(Make(name + "Part" + std::to_string(i), field));
    for (int i = 0; i < 7; ++i) {
      window.txts.push_back(TextOn(Make(name + "Text" + std::to_string(i), field)));
      // A marker that no offer writes: a text still reading this after ShowCommonWindow was
      // skipped by it, as the bonus test checks for text 2.
      window.txts.back()->text = "untouched";
    }
    window.nums = {0, 0};
    window.strs = {key};
    return window;
  }

  static std::string Text(const std::string& key) { return GameManager::inst->GetText(key); }
  static std::string TextOf(const CommonUiWindow& window, int i) { return window.txts[i]->text; }
  // Indices of the parts shown.
  static std::vector<int> ShownParts(const CommonUiWindow& window) {
    std::vector<int> shown;
    for (int i = 0; i < int(window.objs.size()); ++i)
      if (window.objs[i].ActiveSelf()) shown.push_back(i);
    return shown;
  }
  // Indices of the tutorial hands shown; an empty result means that no hand points at anything.
  std::vector<int> ShownHands() {
    std::vector<int> shown;
    for (int i = 0; i < int(ui().tutorialHands.size()); ++i)
      if (ui().tutorialHands[i].ActiveSelf()) shown.push_back(i);
    return shown;
  }

  CommonUiWindow* offline = nullptr;
  CommonUiWindow* bonus = nullptr;
  CommonUiWindow* boost = nullptr;
};

// The first amount is what taking pays and the second what an advert would pay. Taking therefore
// adds 500 and leaves the 1000 unpaid, closes the window and ends the presentation state.
TEST_F(CommonWindowTest, TheOfflineWindowShowsBothAmountsAndTakingPaysTheSmallerOne) {
  ui().ShowCommonWindow("offline", {500, 1000});
  EXPECT_TRUE(ui().offline.ActiveSelf());
  EXPECT_TRUE(game().showingPresentation);
  EXPECT_EQ(TextOf(*offline, 0), "+500");
  EXPECT_EQ(TextOf(*offline, 1), "+1000");
  EXPECT_EQ(TextOf(*offline, 2), Text("ui_offline_title"));
  EXPECT_EQ(TextOf(*offline, 3), Text("ui_offline_desc"));
  EXPECT_EQ(TextOf(*offline, 4), Text("ui_ok"));
  EXPECT_EQ(offline->nums[0], 500);
  EXPECT_EQ(game().addAfterAds.add_coins, 1000) << "what an advert would pay";
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"drop"}));

  const std::int64_t coins = game().coins;
  offline->ActivateStrs0();
  EXPECT_EQ(game().coins, coins + 500);
  EXPECT_FALSE(ui().offline.ActiveSelf());
  EXPECT_FALSE(game().showingPresentation);
}

TEST_F(CommonWindowTest, LargeAmountsAreShownCompact) {
  // One decimal is kept and rounded: 123456 is 123.456 thousand and reads 123.5k. The 1000 of the
  // offline test above is still written out in full.
  ui().ShowCommonWindow("offline", {123456, 2500000});
  EXPECT_EQ(TextOf(*offline, 0), "+123.5k");
  EXPECT_EQ(TextOf(*offline, 1), "+2.5M");
}

TEST_F(CommonWindowTest, AWatchedAdvertPaysTheOfflineWindowsLargerAmount) {
  session->Backend().ads.SetReady(true);
  ui().ShowCommonWindow("offline", {500, 1000});
  const std::int64_t coins = game().coins;
  // This call just notes in doAfterAds which offer to pay; the coins arrive during the frames
  // stepped below, so both moments are checked.
  offline->WatchStrs0Ads();
  EXPECT_EQ(game().doAfterAds, "offline");
  EXPECT_EQ(game().coins, coins) << "nothing is paid before the advert has run";
  Step(2);
  EXPECT_EQ(session->Backend().ads.Shown().size(), 1u);
  EXPECT_EQ(game().coins, coins + 1000);
  EXPECT_FALSE(ui().offline.ActiveSelf());
}

// SetReady is not called here, so the request brings no advert. The window and the pending 1000
// must both survive, or the player would lose the offer by asking too early.
TEST_F(CommonWindowTest, WithoutAReadyAdvertTheOfferStaysOpen) {
  ui().ShowCommonWindow("offline", {500, 1000});
  const std::int64_t coins = game().coins;
  offline->WatchStrs0Ads();
  Step(2);
  EXPECT_EQ(game().coins, coins);
  EXPECT_TRUE(ui().offline.ActiveSelf());
  EXPECT_EQ(game().addAfterAds.add_coins, 1000) << "the advert can still be tried again";
}

TEST_F(CommonWindowTest, TheBonusShowsCoinsAndAdvertKeysAndTakingPaysNoKeys) {
  // The order is coins for taking, coins for the advert, keys for taking, keys for the advert.
  // They belong to texts 0 to 3, but the keys for taking, here 0, are not written to text 2.
  ui().ShowCommonWindow("bonus", {300, 600, 0, 2});
  EXPECT_TRUE(ui().bonus.ActiveSelf());
  EXPECT_TRUE(game().showingPresentation);
  EXPECT_EQ(TextOf(*bonus, 0), "+300");
  EXPECT_EQ(TextOf(*bonus, 1), "+600");
  EXPECT_EQ(TextOf(*bonus, 2), "untouched") << "the take action's keys are not shown";
  EXPECT_EQ(TextOf(*bonus, 3), "+2");
  EXPECT_EQ(TextOf(*bonus, 4), Text("ui_present_title"));
  EXPECT_EQ(TextOf(*bonus, 5), Text("ui_present_desc"));
  EXPECT_EQ(TextOf(*bonus, 6), Text("ui_ok"));
  // The take side keeps coins and then keys, {300, 0}, while the advert side keeps 600 and 2 apart
  // from it. This is why taking leaves the key count as it was.
  EXPECT_EQ(bonus->nums, (std::vector<std::int64_t>{300, 0}));
  EXPECT_EQ(game().addAfterAds.add_coins, 600);
  EXPECT_EQ(game().addAfterAds.add_keys, 2);

  const std::int64_t coins = game().coins, keys = game().keys;
  bonus->ActivateStrs0();
  EXPECT_EQ(game().coins, coins + 300);
  EXPECT_EQ(game().keys, keys);
  EXPECT_FALSE(ui().bonus.ActiveSelf());
  EXPECT_EQ(game().bonusTimer, 1800);
}

TEST_F(CommonWindowTest, TheBonusAdvertPaysCoinsAndKeys) {
  session->Backend().ads.SetReady(true);
  ui().ShowCommonWindow("bonus", {300, 600, 0, 2});
  const std::int64_t coins = game().coins, keys = game().keys;
  bonus->WatchStrs0Ads();
  Step(2);
  EXPECT_EQ(game().coins, coins + 600);
  EXPECT_EQ(game().keys, keys + 2);
}

// Each kind has its own icon among parts 0 to 4, shown together with parts 7 and 8. For "crit" the
// list must be {2, 7, 8}, so an icon left over from the kind before it in the loop would fail the
// comparison.
TEST_F(CommonWindowTest, EachBoostKindShowsItsIconAndTexts) {
  struct Case {
    std::string kind;
    int icon;
  };
  const std::string prefix = Text("boost_noAd");
  for (const Case& c : {Case{"spawn", 0}, Case{"speed", 1}, Case{"crit", 2}, Case{"damage", 3}, Case{"coins", 4}}) {
    ui().ShowCommonWindow(c.kind, {});
    EXPECT_TRUE(ui().boost.ActiveSelf()) << c.kind;
    EXPECT_EQ(ShownParts(*boost), (std::vector<int>{c.icon, 7, 8})) << c.kind;
    EXPECT_EQ(TextOf(*boost, 0), prefix + " " + Text("boost_" + c.kind + "_info")) << c.kind;
    EXPECT_EQ(TextOf(*boost, 1), Text("boost_" + c.kind + "_name")) << c.kind;
    EXPECT_EQ(TextOf(*boost, 2), Text("boost_" + c.kind + "_desc")) << c.kind;
    EXPECT_EQ(TextOf(*boost, 3), Text("boost_title")) << c.kind;
    EXPECT_EQ(TextOf(*boost, 4), Text("boost_btn")) << c.kind;
    EXPECT_EQ(TextOf(*boost, 5), Text("boost_btn")) << c.kind;
    EXPECT_EQ(boost->strs[0], c.kind);
    EXPECT_TRUE(ShownHands().empty()) << c.kind;
  }
  EXPECT_TRUE(Sounds().empty()) << "a boost offer opens silently";
}

// The auto boost uses icon 5. Its prefix still comes from the text table, but the name and
// description are literals, so they stay the same in any language.
TEST_F(CommonWindowTest, TheAutoBoostHasFixedEnglishTexts) {
  ui().ShowCommonWindow("auto", {});
  EXPECT_EQ(ShownParts(*boost), (std::vector<int>{5, 7, 8}));
  EXPECT_EQ(TextOf(*boost, 0), Text("boost_noAd") + " Auto Merge Boost for 45 seconds");
  EXPECT_EQ(TextOf(*boost, 1), "Auto Merge");
  EXPECT_EQ(TextOf(*boost, 2), "100% chance of spawning double mutant and auto merging for 45 seconds");
  EXPECT_EQ(boost->strs[0], "auto");
}

TEST_F(CommonWindowTest, TheFreeBoostOffersTheSpawnBoostWithTheTutorialHand) {
  // Another hand is lit beforehand to prove that the offer switches it off: hand 5 must be the
  // sole one left, not one of two.
  ui().tutorialHands[1].SetActive(true);
  ui().ShowCommonWindow("freeBoost", {});
  EXPECT_EQ(boost->strs[0], "spawn");
  EXPECT_EQ(ShownParts(*boost), (std::vector<int>{0, 7})) << "the spawn icon and the take button only";
  EXPECT_EQ(ShownHands(), (std::vector<int>{5}));
  EXPECT_EQ(TextOf(*boost, 0), Text("boost_noAd") + " " + Text("boost_spawn_info"));
  EXPECT_EQ(TextOf(*boost, 1), Text("boost_spawn_name"));

  boost->ActivateStrs0();
  EXPECT_FALSE(ui().boost.ActiveSelf());
  EXPECT_FALSE(game().showingPresentation);
  EXPECT_TRUE(game().boost_spawn) << "taking it starts the spawn boost";
}

// Both offers share one window, so the second has to clear the first one's icon: part 1 goes and
// part 4 comes. Taking then starts the coins boost, and the replaced speed boost must not start
// with it.
TEST_F(CommonWindowTest, ASecondBoostOfferReplacesTheFirst) {
  ui().ShowCommonWindow("speed", {});
  ui().ShowCommonWindow("coins", {});
  EXPECT_EQ(ShownParts(*boost), (std::vector<int>{4, 7, 8}));
  EXPECT_EQ(TextOf(*boost, 1), Text("boost_coins_name"));
  EXPECT_EQ(boost->strs[0], "coins");

  const std::int64_t coins = game().coins;
  boost->ActivateStrs0();
  EXPECT_EQ(game().coins, coins) << "a boost pays no currency";
  EXPECT_TRUE(game().boost_coins);
  EXPECT_FALSE(game().boost_speed);
}

TEST_F(CommonWindowTest, UnknownKindsOpenNothing) {
  // Kinds are matched exactly, so "Spawn" with a capital is unknown too. Real amounts are passed
  // to show that they alone open nothing and leave no record.
  for (const char* kind : {"", "victory", "Spawn", "adsBonus"}) ui().ShowCommonWindow(kind, {1, 2, 3, 4});
  EXPECT_FALSE(ui().offline.ActiveSelf());
  EXPECT_FALSE(ui().bonus.ActiveSelf());
  EXPECT_FALSE(ui().boost.ActiveSelf());
  EXPECT_FALSE(game().showingPresentation);
  EXPECT_TRUE(Recorded().empty());
}

// A list shorter than four is allowed. With {300} the other three amounts count as 0, and the
// advert line still appears, as +0.
TEST_F(CommonWindowTest, MissingAmountsAreOfferedAsZero) {
  ui().ShowCommonWindow("bonus", {300});
  EXPECT_EQ(TextOf(*bonus, 0), "+300");
  EXPECT_EQ(TextOf(*bonus, 1), "+0");
  EXPECT_EQ(game().addAfterAds.add_keys, 0);
  EXPECT_EQ(bonus->nums, (std::vector<std::int64_t>{300, 0}));
}

TEST_F(CommonWindowTest, AWindowWithoutItsKeyKeepsThePendingReward) {
  ui().ShowCommonWindow("offline", {500, 1000});
  // Without strs[0] neither button can tell which offer it belongs to. Both calls must then do
  // nothing: no closing, and the 1000 stays pending.
  offline->strs.clear();
  offline->ActivateStrs0();
  offline->WatchStrs0Ads();
  EXPECT_TRUE(ui().offline.ActiveSelf());
  EXPECT_EQ(game().addAfterAds.add_coins, 1000);
}

// The HUD's own windows: the builder's indices must meet the parts the HUD lays out.
TEST_F(UiTest, TheHudsCommonWindowsPayThroughTheirButtons) {
  // The ASSERT inside returns from the lambda alone, so after a missing button the test goes on
  // and its later checks fail as well.
  auto press = [this](const std::string& name) {
    auto* button = scene().Find(name).GetComponent<ui::Button>();
    ASSERT_NE(button, nullptr) << name;
    button->Click();
  };
  ui().ShowCommonWindow("offline", {500, 1000});
  const std::int64_t coins = game().coins;
  press("offlineTake");
  EXPECT_EQ(game().coins, coins + 500);
  EXPECT_FALSE(ui().offline.ActiveSelf());

  // The two key amounts differ so that a mix-up shows: taking must add 4, and 8 would mean that
  // the advert's share was paid.
  ui().ShowCommonWindow("bonus", {300, 600, 4, 8});
  const std::int64_t keys = game().keys;
  press("bonusTake");
  EXPECT_EQ(game().keys, keys + 4);
  EXPECT_FALSE(ui().bonus.ActiveSelf());

  ui().ShowCommonWindow("freeBoost", {});
  press("boostTake");
  EXPECT_TRUE(game().boost_spawn);
  EXPECT_FALSE(ui().boost.ActiveSelf());
  EXPECT_FALSE(game().showingPresentation);
}

}  // namespace
}  // namespace vx::testing
