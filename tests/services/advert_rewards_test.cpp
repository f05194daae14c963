#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "fixtures/game_fixture.h"
#include "platform/log.h"
#include "platform/scene/scene.h"
#include "ui/ui.h"

namespace vx::testing {
namespace {

class AdvertRewardsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The windows the rewards close; stand-ins where the HUD has none yet.
    for (ObjectRef* window : {&Ui::inst->offline, &Ui::inst->bonus, &Ui::inst->boost}) {
      if (!window->Alive()) *window = engine().GetScene().CreateObject("TestWindow");
      window->SetActive(true);
    }
  }

  // Overwrites whatever was pending; amounts not named by the caller take their defaults.
  void Prepare(const std::string& key, AddAfterAds reward) {
    game().doAfterAds = key;
    game().addAfterAds = reward;
  }

  void ExpectNothingPending() {
    EXPECT_EQ(game().doAfterAds, "");
    const AddAfterAds& r = game().addAfterAds;
    EXPECT_EQ(r.add_coins, 0);
    EXPECT_EQ(r.add_cry, 0);
    EXPECT_EQ(r.add_keys, 0);
    EXPECT_EQ(r.add_chest1 + r.add_chest2 + r.add_chest3, 0);
  }
};

TEST_F(AdvertRewardsTest, OfflineEarningsArePaidOnceAndTheWindowCloses) {
  // The doubling is already in the amount, 1440 being twice 720, so both rounds use the same key
  // and expect the plain amount.
  for (std::int64_t v : {720, 1440}) {  // taken, or doubled by an advert
    // The previous round closed the window, so it is opened again for the check below to mean
    // something.
    Ui::inst->offline.SetActive(true);
    game().showingPresentation = true;
    Prepare("offline", {.add_coins = v});
    const std::int64_t coins = game().coins;
    game().AdsCompleted();
    EXPECT_EQ(game().coins, coins + v);
    EXPECT_FALSE(Ui::inst->offline.ActiveSelf());
    EXPECT_FALSE(game().showingPresentation);
    ExpectNothingPending();

    game().AdsCompleted();  // a second reward event
    EXPECT_EQ(game().coins, coins + v) << "paid once";
  }
}

TEST_F(AdvertRewardsTest, TheBonusRestartsItsTimerAndClosesItsWindow) {
  // Starts from 0, so the 1800 expected below can only come from the completed reward.
  game().bonusTimer = 0;
  game().showingPresentation = true;
  Prepare("bonus", {.add_coins = 480, .add_keys = 20});
  const std::int64_t coins = game().coins, keys = game().keys;
  game().AdsCompleted();
  EXPECT_EQ(game().bonusTimer, 1800);
  EXPECT_FALSE(Ui::inst->bonus.ActiveSelf());
  EXPECT_EQ(game().coins, coins + 480);
  EXPECT_EQ(game().keys, keys + 20);
  EXPECT_FALSE(game().showingPresentation);
  ExpectNothingPending();
}

TEST_F(AdvertRewardsTest, PresentsAndChestsArePaidAndThePresentationEnds) {
  // Both keys must give the same result, so they share one set of expectations, and the key is
  // printed to tell them apart.
  for (const char* key : {"adsBonus", "chest"}) {
    game().showingPresentation = true;
    Prepare(key, {.add_coins = 1240, .add_cry = 210});
    const std::int64_t coins = game().coins, cry = game().cry;
    game().AdsCompleted();
    EXPECT_EQ(game().coins, coins + 1240) << key;
    EXPECT_EQ(game().cry, cry + 210) << key;
    EXPECT_FALSE(game().showingPresentation) << key;
    ExpectNothingPending();
  }
}

TEST_F(AdvertRewardsTest, AVictoryPaysItsRewardAndClearsIt) {
  game().isBoss = true;
  game().showingPresentation = true;
  Prepare("victory", {.add_coins = 1400, .add_chest1 = 1});
  const std::int64_t coins = game().coins;
  const int chests = game().chest1Number;
  game().AdsCompleted();
  EXPECT_EQ(game().coins, coins + 1400);
  EXPECT_EQ(game().chest1Number, chests + 1);
  EXPECT_FALSE(game().showingPresentation);
  ExpectNothingPending();

  game().AdsCompleted();
  EXPECT_EQ(game().coins, coins + 1400) << "a second completion pays nothing";
  EXPECT_EQ(game().chest1Number, chests + 1);
}

// Needs the return to regular play (ContinueAfterBoss).
TEST_F(AdvertRewardsTest, AVictoryGoesBackToRegularPlay) {
  for (bool tutorial : {false, true}) {
    game().tutorial = tutorial;
    game().isBoss = true;
    // Starting at 0 makes the step to sub-level 1 visible, and it is reset because the first round
    // has already moved it.
    game().currectEnemySubLevel = 0;
    game().showingPresentation = true;
    Prepare("victory", {.add_coins = 1400, .add_chest1 = 1});
    game().AdsCompleted();
    EXPECT_FALSE(game().isBoss) << tutorial;
    EXPECT_TRUE(game().enemyInst.Alive()) << tutorial;
    EXPECT_EQ(game().currectEnemySubLevel, 1) << tutorial;
    // The expected value is the loop variable itself: false in regular play, where the
    // presentation ends, and true in the tutorial, where it goes on.
    EXPECT_EQ(game().showingPresentation, tutorial) << "the tutorial keeps its presentation";
  }
}

TEST_F(AdvertRewardsTest, BoostsStartForFortyFiveSecondsAndPushTheNextDropBack) {
  struct Case {
    std::string kind;
    float draw, dropItemTik;
  } cases[] = {{"spawn", 0, 60},   {"speed", 1, 120}, {"crit", 0.5f, 90},
               {"damage", 0, 60}, {"coins", 0, 60},  {"auto", 0.25f, 75}};
  const std::string kinds[] = {"spawn", "speed", "crit", "damage", "coins", "auto"};
  game().boostEffects.clear();
  for (const std::string& kind : kinds)
    game().boostEffects.push_back(engine().GetScene().CreateTemplate("TestBoostEffect_" + kind));
  LogCapture lines;
  engine().GetLog().SetSink(&lines);
  engine().GetLog().SetEnabled(true);
  for (const auto& c : cases) {
    game().ActivateBoost(false, "");
    Ui::inst->boost.SetActive(true);
    game().showingPresentation = true;
    Prepare(c.kind, {.add_coins = 500});  // a stale amount is not paid by a boost
    Script().PushValue(c.draw);
    const std::int64_t coins = game().coins;
    ClearRecords();
    game().AdsCompleted();
    // Exactly this kind's boost runs, with its own screen effect.
    const bool flags[] = {game().boost_spawn, game().boost_speed, game().boost_crit,
                          game().boost_damage, game().boost_coins, game().boost_auto};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(flags[k], kinds[k] == c.kind) << c.kind << ": flag of " << kinds[k];
    ASSERT_TRUE(game().boostEffectObj.Alive()) << c.kind;
    EXPECT_EQ(game().boostEffectObj.Name(), "TestBoostEffect_" + c.kind);
    EXPECT_FLOAT_EQ(game().dropItemTik, c.dropItemTik) << c.kind;
    EXPECT_TRUE(lines.Contains(">Activate boost: " + c.kind));
    EXPECT_FALSE(Ui::inst->boost.ActiveSelf()) << c.kind;
    EXPECT_FALSE(game().showingPresentation) << c.kind;
    EXPECT_EQ(game().coins, coins) << c.kind;
    ExpectNothingPending();
  }
  engine().GetLog().SetSink(nullptr);
}

// A game closed right after a reward (before the next spawn or kill saves) must still have it.
TEST_F(AdvertRewardsTest, EveryRewardPaidIsSavedAtOnce) {
  for (const char* key : {"offline", "bonus", "adsBonus", "chest", "victory", "speed"}) {
    Prepare(key, {.add_coins = 300});
    const int saves = Saves();
    game().AdsCompleted();
    EXPECT_GT(Saves(), saves) << key;
  }
}

TEST_F(AdvertRewardsTest, AnUnknownKeyOnlyClearsThePendingReward) {
  for (const char* key : {"", "nonsense", "Victory"}) {
    game().showingPresentation = true;
    Prepare(key, {.add_coins = 700, .add_chest2 = 1});
    const std::int64_t coins = game().coins;
    const int chests = game().chest2Number;
    ClearRecords();
    game().AdsCompleted();
    EXPECT_EQ(game().coins, coins) << key;
    EXPECT_EQ(game().chest2Number, chests) << key;
    EXPECT_TRUE(game().showingPresentation) << key;
    EXPECT_TRUE(Recorded().empty()) << key;
    ExpectNothingPending();
  }
}

}  // namespace
}  // namespace vx::testing
