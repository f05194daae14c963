#include "services/ads_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backends/headless/fake_services.h"
#include "fixtures/game_fixture.h"
#include "platform/log.h"
#include "platform/routine/routine.h"
#include "platform/scene/scene.h"
#include "services/game_manager.h"
#include "ui/ui.h"

namespace vx::testing {
namespace {

class AdsManagerTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine().GetLog().SetSink(&capture);
    engine().GetLog().SetEnabled(true);
    // The offline window the reward closes; a stand-in where the HUD has none yet.
    if (!Ui::inst->offline.Alive()) Ui::inst->offline = engine().GetScene().CreateObject("TestOfflineWindow");
    Ui::inst->offline.SetActive(true);
    ASSERT_NE(GameManager::inst->adsManager, nullptr) << "the root object carries the advert manager";
  }
  void TearDown() override { engine().GetLog().SetSink(nullptr); }

  FakeAds& Ads() { return session->Backend().ads; }
  AdsManager& Manager() { return *GameManager::inst->adsManager; }
  // The offline earnings doubled, waiting for their advert.
  void PrepareDoubledOffline() {
    game().doAfterAds = "offline";
    game().addAfterAds = AddAfterAds{.add_coins = 1440};
  }
  void ExpectStillPending() {
    EXPECT_EQ(game().doAfterAds, "offline");
    EXPECT_EQ(game().addAfterAds.add_coins, 1440);
    EXPECT_TRUE(Ui::inst->offline.ActiveSelf()) << "the window stays for another try or the take action";
  }

  LogCapture capture;
};

TEST_F(AdsManagerTest, AWatchedAdvertPaysThePendingRewardOnce) {
  Ads().SetReady(true);
  PrepareDoubledOffline();
  const std::int64_t coins = game().coins;
  Manager().ShowRewardedAd();
  EXPECT_EQ(Ads().Shown(), std::vector<std::string>{"DefaultRewardedVideo"});
  EXPECT_EQ(game().coins, coins) << "paid when the service reports the reward, not before";
  Step();
  EXPECT_EQ(game().coins, coins + 1440);
  EXPECT_EQ(game().doAfterAds, "");
  EXPECT_FALSE(Ui::inst->offline.ActiveSelf());
  EXPECT_TRUE(capture.Contains("Rewarded advert rewarded: DefaultRewardedVideo"));
  Step(5);
  EXPECT_EQ(game().coins, coins + 1440);
}

TEST_F(AdsManagerTest, WithoutAReadyAdvertNothingIsShownOrPaid) {
  PrepareDoubledOffline();
  const std::int64_t coins = game().coins;
  Manager().ShowRewardedAd();
  Step(3);
  EXPECT_TRUE(Ads().Shown().empty());
  EXPECT_TRUE(capture.Contains("No rewarded advert is available"));
  EXPECT_EQ(game().coins, coins);
  ExpectStillPending();
}

TEST_F(AdsManagerTest, AnAdvertThatFailsToShowPaysNothingAndTheRewardWaits) {
  Ads().SetReady(true);
  Ads().SetNextOutcome(AdOutcome::Fail);
  PrepareDoubledOffline();
  const std::int64_t coins = game().coins;
  Manager().ShowRewardedAd();
  Step(3);
  EXPECT_EQ(Ads().Shown().size(), 1u);
  EXPECT_TRUE(capture.Contains("Rewarded advert show failed"));
  EXPECT_EQ(game().coins, coins);
  ExpectStillPending();

  Manager().ShowRewardedAd();  // the player tries again
  Step();
  EXPECT_EQ(game().coins, coins + 1440);
  EXPECT_EQ(game().doAfterAds, "");
}

TEST_F(AdsManagerTest, TheReviewIsMarkedShownOnlyWhenRequestAndLaunchBothWork) {
  struct Case {
    bool requestWorks, launchWorks, shown;
  } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  FakeReview& review = session->Backend().review;
  for (const auto& c : cases) {
    game().reviewShowed = false;
    review.SetRequestWorks(c.requestWorks);
    review.SetLaunchWorks(c.launchWorks);
    const int requests = review.Requests(), prompts = review.PromptsShown();
    engine().Routines().Start(Manager(), Manager().LoadReview());
    Step(2);  // the request is answered, then seen by the routine
    EXPECT_EQ(Manager()._playReviewInfo, c.requestWorks) << "prepared between the two steps";
    Step(2);
    EXPECT_EQ(review.Requests(), requests + 1);
    EXPECT_EQ(review.PromptsShown(), prompts + (c.shown ? 1 : 0));
    EXPECT_EQ(game().reviewShowed, c.shown) << c.requestWorks << " " << c.launchWorks;
    EXPECT_FALSE(Manager()._playReviewInfo);
  }
  EXPECT_TRUE(capture.Contains("The review request failed"));
  EXPECT_TRUE(capture.Contains("The review flow did not launch"));
}

}  // namespace
}  // namespace vx::testing
