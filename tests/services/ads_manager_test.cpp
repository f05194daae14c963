/*
 * Drives the advert manager against the headless fake advert service and checks what comes out in
 * the game state, the log, analytics and the review prompt. A reward waits in doAfterAds, which
 * names it, and addAfterAds, which holds the amounts; the fake then raises events, either through
 * a shown advert or directly through Emit. Payment is checked after a Step, since the reward is
 * paid on a later frame than the call that showed the advert. Where nothing may be paid, the tests
 * compare coins with a value saved beforehand and check that the reward still waits.
 */
#include "services/ads_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "backends/headless/fake_services.h"
#include "fixtures/game_fixture.h"
#include "platform/ads.h"
#include "platform/log.h"
#include "platform/routine/routine.h"
#include "platform/scene/scene.h"
#include "services/game_manager.h"
#include "ui/ui.h"

namespace vx::testing {
namespace {

class AdsManagerTest : public GameTest {
 protected:
  // The base set-up comes first, because the engine, the Ui instance and the game manager used
  // below come from the session it starts. The capture is attached after it, so lines logged
  // during that boot are not in it.
  void SetUp() override {
    GameTest::SetUp();
    engine().GetLog().SetSink(&capture);
    engine().GetLog().SetEnabled(true);
    // The offline window the reward closes; a stand-in where the HUD has none yet.
    if (!Ui::inst->offline.Alive()) Ui::inst->offline = engine().GetScene().CreateObject("TestOfflineWindow");
    // Opened by hand because paying the reward must close it; a window closed from the start would
    // let that check pass without proving anything.
    Ui::inst->offline.SetActive(true);
    ASSERT_NE(GameManager::inst->adsManager, nullptr) << "the root object carries the advert manager";
  }
  // The capture is a member of this class and is destroyed before the members of the base fixture,
  // so the engine must let go of it here or it could still log into a dead object.
  void TearDown() override { engine().GetLog().SetSink(nullptr); }

  FakeAds& Ads() { return session->Backend().ads; }
  AdsManager& Manager() { return *GameManager::inst->adsManager; }
  // The offline earnings doubled, waiting for their advert.
  void PrepareDoubledOffline() {
    game().doAfterAds = "offline";
    game().addAfterAds = AddAfterAds{.add_coins = 1440};
  }
  // Checks the name, the amount and the window together, since a reward that kept its name but
  // lost its amount would pay nothing on a second try. Coins are left to the caller, who holds the
  // value from before the advert.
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
  // The fake records the advert inside the call itself, so this holds before a frame has run,
  // while the coins are still unchanged.
  EXPECT_EQ(Ads().Shown(), std::vector<std::string>{"DefaultRewardedVideo"});
  EXPECT_EQ(game().coins, coins) << "paid when the service reports the reward, not before";
  Step();
  EXPECT_EQ(game().coins, coins + 1440);
  EXPECT_EQ(game().doAfterAds, "");
  EXPECT_FALSE(Ui::inst->offline.ActiveSelf());
  EXPECT_TRUE(capture.Contains("Adverts: rewarded video rewarded: 1 Reward (DefaultRewardedVideo)"));
  // Five more frames give a repeated payment time to appear: the total must stay at 1440 above the
  // start, not reach 2880.
  Step(5);
  EXPECT_EQ(game().coins, coins + 1440);
}

// Relies on the fake having no advert ready until SetReady(true) is called. The three frames let a
// late event show itself before the coins are compared.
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
  // Applies to the next advert only. The second ShowRewardedAd below sets neither outcome nor
  // readiness again, yet it is expected to pay.
  Ads().SetNextOutcome(AdOutcome::Fail);
  PrepareDoubledOffline();
  const std::int64_t coins = game().coins;
  Manager().ShowRewardedAd();
  Step(3);
  EXPECT_EQ(Ads().Shown().size(), 1u);
  EXPECT_TRUE(capture.Contains("Adverts: rewarded video show failed: code 1, advert failed to show"));
  EXPECT_EQ(game().coins, coins);
  ExpectStillPending();

  Manager().ShowRewardedAd();  // the player tries again
  Step();
  EXPECT_EQ(game().coins, coins + 1440);
  EXPECT_EQ(game().doAfterAds, "");
}

TEST_F(AdsManagerTest, TwoRewardEventsForOneAdvertPayOnce) {
  Ads().SetReady(true);
  PrepareDoubledOffline();
  const std::int64_t coins = game().coins;
  Manager().ShowRewardedAd();
  // ShowRewardedAd already leads to one reward event and this adds a second for the same advert.
  // Both are logged, hence the count of 2, but the first payment clears doAfterAds, so the second
  // finds nothing pending and the coins rise by 1440, not 2880.
  Ads().Emit([](const AdsEvents& listener) { listener.onRewarded(AdReward{"DefaultRewardedVideo", "Reward", 1}); });
  Step(3);
  EXPECT_EQ(game().coins, coins + 1440);
  EXPECT_EQ(capture.Count("rewarded video rewarded"), 2);
}

TEST_F(AdsManagerTest, TheServiceIsSetUpOnceWithTheAnswersInOrder) {
  // The session's player: 30 years old, consenting; the set-up came with the consent answer.
  EXPECT_EQ(Ads().InitCount(), 1);
  // The whole list is compared, so a call that is added, dropped or moved fails here. The answers
  // and the meta data must reach the service before init, and age 30 gives the adult rating and an
  // under-age flag of false. The age is the second entry, which the age test below reads by index.
  EXPECT_EQ(
      Ads().SetUpCalls(),
      (std::vector<std::string>{"track network true", "age 30", "consent true", "meta is_under_age_of_consent=false",
                                "meta max_ad_content_rating=MAX_AD_CONTENT_RATING_MA",
                                "init 5f3c9a2e1 rewardedVideo interstitial offerwall banner", "load interstitial"}));
  EXPECT_TRUE(Manager().isInit);
  Manager().UpdateConsentStatus(false);  // answered again, as from the settings window
  Step();
  EXPECT_EQ(Ads().InitCount(), 1) << "set up once per run";
  EXPECT_FALSE(GameManager::inst->showPersonalisedAds) << "the new answer is kept for the next start";
}

// The ages sit on both sides of each limit: 18 and 17 for MA, 12 and 11 for T, 7 and 6 for PG, 13
// and 12 for the under-age flag. The flag and the rating do not switch together: a player of 12
// still gets T but already counts as under age.
TEST_F(AdsManagerTest, TheContentRatingAndTheUnderAgeFlagFollowTheAge) {
  const struct Case {
    int age;
    const char* rating;
    const char* underAge;
  } cases[] = {{100, "MAX_AD_CONTENT_RATING_MA", "false"}, {18, "MAX_AD_CONTENT_RATING_MA", "false"},
               {17, "MAX_AD_CONTENT_RATING_T", "false"},   {13, "MAX_AD_CONTENT_RATING_T", "false"},
               {12, "MAX_AD_CONTENT_RATING_T", "true"},    {11, "MAX_AD_CONTENT_RATING_PG", "true"},
               {7, "MAX_AD_CONTENT_RATING_PG", "true"},    {6, "MAX_AD_CONTENT_RATING_G", "true"},
               {1, "MAX_AD_CONTENT_RATING_G", "true"}};
  for (const Case& c : cases) {
    app::SessionOptions options;
    options.answers = app::PlayerAnswers{.age = c.age, .consents = false};
    options.settle = false;
    // Set-up happens once per run, so each age needs a session of its own. Ads() has to be asked
    // again after this call, because it reads the current session.
    Boot(options);
    const std::map<std::string, std::string>& meta = Ads().MetaData();
    EXPECT_EQ(meta.at(AdsManager::kContentRatingKey), c.rating) << c.age;
    EXPECT_EQ(meta.at(AdsManager::kUnderAgeKey), c.underAge) << c.age;
    EXPECT_EQ(Ads().SetUpCalls()[1], "age " + std::to_string(c.age));
  }
}

TEST_F(AdsManagerTest, EveryOtherServiceEventIsLoggedAndChangesNothing) {
  PrepareDoubledOffline();
  const std::int64_t coins = game().coins;
  const AdError error{508, "network down"};
  const struct Case {
    // Each entry raises one event on the listener the manager registered, and line is the text
    // expected after the "Adverts: " prefix. The failure entries capture error by reference, which
    // works because it lives in the test body until the loop is done.
    std::function<void(const AdsEvents&)> raise;
    const char* line;
  } cases[] = {
      {[&](const AdsEvents& l) { l.onFailed(AdEvent::RewardedVideoShowFailed, error); },
       "rewarded video show failed: code 508, network down"},
      {[&](const AdsEvents& l) { l.onFailed(AdEvent::InterstitialLoadFailed, error); },
       "interstitial load failed: code 508, network down"},
      {[&](const AdsEvents& l) { l.onFailed(AdEvent::OfferwallShowFailed, error); },
       "offerwall show failed: code 508, network down"},
      {[&](const AdsEvents& l) { l.onFailed(AdEvent::OfferwallCreditsFailed, error); },
       "offerwall credits failed: code 508, network down"},
      {[&](const AdsEvents& l) { l.onInstanceFailed(AdEvent::RewardedVideoInstanceLoadFailed, "7", error); },
       "rewarded video instance load failed: instance 7, code 508, network down"},
      {[&](const AdsEvents& l) { l.onInstanceFailed(AdEvent::RewardedVideoInstanceShowFailed, "7", error); },
       "rewarded video instance show failed: instance 7, code 508, network down"},
      {[&](const AdsEvents& l) { l.onInstanceFailed(AdEvent::InterstitialInstanceLoadFailed, "8", error); },
       "interstitial instance load failed: instance 8, code 508, network down"},
      {[&](const AdsEvents& l) { l.onInstanceFailed(AdEvent::InterstitialInstanceShowFailed, "8", error); },
       "interstitial instance show failed: instance 8, code 508, network down"},
      {[](const AdsEvents& l) {
         // The amounts arrive as text under two keys, and the log line has to show both: 5 from
         // credits and 25 from totalCredits.
         l.onOfferwallCredited({{"credits", "5"}, {"totalCredits", "25"}});
       },
       "offerwall credited: credits 5, total credits 25"},
      {[](const AdsEvents& l) { l.onAvailability(AdEvent::RewardedVideoAvailabilityChanged, true); },
       "rewarded video availability changed: True"},
      {[](const AdsEvents& l) { l.onAvailability(AdEvent::OfferwallAvailable, false); }, "offerwall available: False"},
      {[](const AdsEvents& l) { l.onNotice(AdEvent::RewardedVideoOpened, "DefaultRewardedVideo"); },
       "rewarded video opened DefaultRewardedVideo"},
      {[](const AdsEvents& l) { l.onNotice(AdEvent::RewardedVideoClosed, ""); }, "rewarded video closed"},
      {[](const AdsEvents& l) { l.onNotice(AdEvent::RewardedVideoStarted, ""); }, "rewarded video started"},
      {[](const AdsEvents& l) { l.onNotice(AdEvent::RewardedVideoEnded, ""); }, "rewarded video ended"},
      {[](const AdsEvents& l) { l.onNotice(AdEvent::RewardedVideoClicked, "x"); }, "rewarded video clicked x"},
      {[](const AdsEvents& l) { l.onNotice(AdEvent::InterstitialReady, ""); }, "interstitial ready"},
      {[](const AdsEvents& l) { l.onNotice(AdEvent::OfferwallOpened, ""); }, "offerwall opened"},
      {[](const AdsEvents& l) { l.onNotice(AdEvent::OfferwallClosed, ""); }, "offerwall closed"},
      {[](const AdsEvents& l) { l.onNotice(AdEvent::RewardedVideoInstanceLoaded, "3"); },
       "rewarded video instance loaded 3"},
      {[](const AdsEvents& l) { l.onNotice(AdEvent::RewardedVideoInstanceOpened, "3"); },
       "rewarded video instance opened 3"},
      {[](const AdsEvents& l) { l.onNotice(AdEvent::RewardedVideoInstanceClicked, "3"); },
       "rewarded video instance clicked 3"},
      {[](const AdsEvents& l) { l.onNotice(AdEvent::RewardedVideoInstanceRewarded, "3"); },
       "rewarded video instance rewarded 3"},
      {[](const AdsEvents& l) { l.onNotice(AdEvent::RewardedVideoInstanceClosed, "3"); },
       "rewarded video instance closed 3"},
      {[](const AdsEvents& l) { l.onNotice(AdEvent::InterstitialInstanceReady, "4"); },
       "interstitial instance ready 4"},
      {[](const AdsEvents& l) { l.onNotice(AdEvent::InterstitialInstanceOpened, "4"); },
       "interstitial instance opened 4"},
      {[](const AdsEvents& l) { l.onNotice(AdEvent::InterstitialInstanceClicked, "4"); },
       "interstitial instance clicked 4"},
      {[](const AdsEvents& l) { l.onNotice(AdEvent::InterstitialInstanceClosed, "4"); },
       "interstitial instance closed 4"},
  };
  // Cleared once before the loop, not inside it, so that the empty list expected at the end covers
  // the whole run of events.
  ClearRecords();
  for (const Case& c : cases) {
    // Emptied for every case, so a line left by an earlier event cannot satisfy the check of a
    // later one.
    capture.Clear();
    Ads().Emit(c.raise);
    Step();
    EXPECT_TRUE(capture.Contains(std::string("Adverts: ") + c.line)) << c.line;
  }
  EXPECT_EQ(game().coins, coins);
  ExpectStillPending();
  EXPECT_EQ(Recorded(), std::vector<std::string>{}) << "no sound, no event, no call";
}

TEST_F(AdsManagerTest, EveryPaidImpressionIsReportedToAnalytics) {
  ClearRecords();
  AdImpression impression{.adNetwork = "house network",
                          .adUnit = "rewarded_video",
                          .instanceName = "instance 2",
                          .revenue = 0.0125,
                          .text = "house network, 0.0125 USD",
                          .rawData = R"({"revenue":0.0125})"};
  // The lambda takes a copy because the local is changed before Step runs. With a reference, a
  // delivery at the step would see the revenue already reset, and neither impression would be
  // sent.
  Ads().Emit([impression](const AdsEvents& l) { l.onImpression(impression); });
  impression.revenue.reset();  // the service reported none: nothing to send
  Ads().Emit([impression](const AdsEvents& l) { l.onImpression(impression); });
  Step();
  // Two impressions were raised but one event is expected, since the one without revenue is not
  // sent. Logging does not depend on revenue, so both counts below are 2.
  EXPECT_EQ(AnalyticsEvents(), std::vector<std::string>{"ad_impression ad_platform=mediation ad_source=house network "
                                                        "ad_unit_name=rewarded_video ad_format=instance 2 currency=USD "
                                                        "value=0.0125"});
  EXPECT_EQ(capture.Count("Adverts: impression house network, 0.0125 USD"), 2) << "its text form, each time";
  EXPECT_EQ(capture.Count(R"(Adverts: impression data {"revenue":0.0125})"), 2) << "and its raw data";

  session->Backend().analytics.SetThrowOnLogEvent(true);
  // Set again after the reset above; without revenue the impression would never get as far as the
  // throwing analytics call, and the check would prove nothing.
  impression.revenue = 1.0;
  const std::size_t lines = capture.Lines().size();
  Ads().Emit([impression](const AdsEvents& l) { l.onImpression(impression); });
  Step();
  // The two lines are the text form and the raw data. A third would mean that the failure had been
  // logged.
  EXPECT_EQ(capture.Lines().size(), lines + 2) << "an impression that cannot be sent is dropped without a word";
}

TEST_F(AdsManagerTest, ThePauseOfTheApplicationReachesTheService) {
  engine().ApplicationPause(true);
  engine().ApplicationPause(false);
  // No Step comes before this check: both pause calls must have reached the service by the time
  // ApplicationPause returns, and in this order.
  EXPECT_EQ(Ads().Pauses(), (std::vector<bool>{true, false}));
  EXPECT_TRUE(capture.Contains("Adverts: application paused=True"));
}

TEST_F(AdsManagerTest, TheReviewIsMarkedShownOnlyWhenRequestAndLaunchBothWork) {
  struct Case {
    bool requestWorks, launchWorks, shown;
  } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  FakeReview& review = session->Backend().review;
  for (const auto& c : cases) {
    // The first case leaves the flag true, so without this reset the two failing cases would start
    // with the result they must not produce.
    game().reviewShowed = false;
    review.SetRequestWorks(c.requestWorks);
    review.SetLaunchWorks(c.launchWorks);
    // The fake's counters run on across the cases, so each case is measured against the values it
    // started with.
    const int requests = review.Requests(), prompts = review.PromptsShown();
    engine().Routines().Start(Manager(), Manager().LoadReview());
    Step(2);  // the request is answered, then seen by the routine
    // At this frame the request has been answered but the launch has not been settled. The flag
    // therefore follows requestWorks alone: it is true in the third case, although that launch
    // then fails. Later it must be false again on every path.
    EXPECT_EQ(Manager()._playReviewInfo, c.requestWorks) << "prepared between the two steps";
    Step(2);
    EXPECT_EQ(review.Requests(), requests + 1);
    EXPECT_EQ(review.PromptsShown(), prompts + (c.shown ? 1 : 0));
    EXPECT_EQ(game().reviewShowed, c.shown) << c.requestWorks << " " << c.launchWorks;
    EXPECT_FALSE(Manager()._playReviewInfo);
  }
  // The capture is not cleared between cases, so these messages come from different rounds: the
  // request failure from the second, the launch failure from the third.
  EXPECT_TRUE(capture.Contains("The review request failed"));
  EXPECT_TRUE(capture.Contains("The review flow did not launch"));
}

}  // namespace
}  // namespace vx::testing
