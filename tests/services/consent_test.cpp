// The start-up questions: the age gate and the consent form as a first start meets them, by what
// the location service answers, what each answer sets and sends, and that a saved answer is not
// asked again.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backends/headless/fake_services.h"
#include "fixtures/game_fixture.h"
#include "persistence/save_system.h"
#include "platform/log.h"
#include "services/ads_manager.h"
#include "services/game_manager.h"
#include "ui/ui.h"

namespace vx::testing {
namespace {

using Files = std::map<std::string, std::vector<std::uint8_t>>;

constexpr const char* kEndpoint = "http://consent.test";
const std::string kLocationUrl = std::string(kEndpoint) + AdsManager::kLocationPath;

HttpResponse InRegion(bool in) {
  return FakeHttp::Reply(200, std::string(R"({"is_request_in_eea_or_unknown":)") + (in ? "true" : "false") + "}");
}

class ConsentTest : public GameTest {
 protected:
  // A start on files whose location service gives reply (none: it never answers in this run);
  // nothing is answered for the player.
  void StartOn(const Files& files, std::optional<HttpResponse> reply) {
    app::SessionOptions options;
    options.answers.reset();
    options.settle = false;
    options.locationEndpoint = kEndpoint;
    options.files = files;
    Boot(options);
    if (reply) Http().SetResponse(kLocationUrl, *reply);
    else Http().SetHeld(true);
  }
  // Start-up to the end, once the questions are answered.
  void Play() { session->SettleStartUp(); }
  // The consent events sent since the start.
  std::vector<std::string> ConsentEvents() {
    std::vector<std::string> events;
    for (const std::string& event : AnalyticsEvents())
      if (event.find("Consent") != std::string::npos) events.push_back(event);
    return events;
  }
  std::string AdvertSetUp(const std::string& prefix) {
    for (const std::string& call : session->Backend().ads.SetUpCalls())
      if (call.starts_with(prefix)) return call;
    return "";
  }
  FakeHttp& Http() { return session->Backend().http; }
  GameManager& Manager() { return *GameManager::inst; }
  Files SavedFiles() { return session->Backend().files.Files(); }
};

TEST_F(ConsentTest, AFirstStartAsksTheAgeThenConsentWhereTheLocationSaysSoOrCannotTell) {
  const struct Case {
    const char* what;
    std::optional<HttpResponse> reply;
    int age;
    bool formShown;
    bool consents;  // the answer, when the form shows
    bool personalised, settled, inRegion;
    std::vector<std::string> events;
  } cases[] = {
      {"in the region, yes", InRegion(true), 30, true, true, true, true, true, {"GivenConsent"}},
      {"in the region, no", InRegion(true), 30, true, false, false, true, true, {"NOTGivenConsent"}},
      {"out of the region", InRegion(false), 30, false, false, true, false, false, {}},
      {"unknown: the service fails", FakeHttp::Reply(500, "oops"), 30, true, true, true, true, true, {"GivenConsent"}},
      {"unknown: no answer yet", std::nullopt, 30, false, false, false, false, false, {}},
      {"under 13 in the region", InRegion(true), 10, false, false, false, true, true, {"UnderAgeOfConsent"}},
      {"13 in the region", InRegion(true), 13, true, false, false, true, true, {"NOTGivenConsent"}},
  };
  for (const Case& c : cases) {
    StartOn({}, c.reply);
    EXPECT_TRUE(Ui::inst->selectAge.ActiveSelf()) << c.what;
    EXPECT_FALSE(game().weContinuedCreateAlready) << c.what << ": start-up waits at the age gate";
    ASSERT_EQ(session->AnswerAge(c.age), "") << c.what;
    EXPECT_FALSE(Ui::inst->selectAge.ActiveSelf()) << c.what;
    EXPECT_EQ(Ui::inst->consentForm.ActiveSelf(), c.formShown) << c.what;
    EXPECT_EQ(game().weContinuedCreateAlready, !c.formShown) << c.what;
    if (c.formShown) {
      ASSERT_EQ(session->AnswerConsent(c.consents), "") << c.what;
    }
    Play();
    EXPECT_TRUE(game().weCanStartTheGame) << c.what << ": play started";
    EXPECT_EQ(Manager().selectedAge, c.age) << c.what;
    EXPECT_EQ(Manager().showPersonalisedAds, c.personalised) << c.what;
    EXPECT_EQ(Manager().shownGDPRConsentForm, c.settled) << c.what;
    EXPECT_EQ(Manager().isInEU, c.inRegion) << c.what;
    EXPECT_EQ(Manager().lastDownloadedLocationIsEu, c.inRegion) << c.what;
    EXPECT_EQ(ConsentEvents(), c.events) << c.what;
    EXPECT_EQ(session->Backend().ads.InitCount(), 1) << c.what;
    EXPECT_EQ(AdvertSetUp("consent"), std::string("consent ") + (c.personalised ? "true" : "false")) << c.what;
    EXPECT_EQ(AdvertSetUp("age"), "age " + std::to_string(c.age)) << c.what;

    // The answers were saved: the next start asks nothing and sets adverts up at once.
    StartOn(SavedFiles(), c.reply);
    EXPECT_FALSE(Ui::inst->selectAge.ActiveSelf()) << c.what;
    EXPECT_FALSE(Ui::inst->consentForm.ActiveSelf()) << c.what;
    EXPECT_TRUE(game().weContinuedCreateAlready) << c.what;
    EXPECT_EQ(Manager().selectedAge, c.age) << c.what;
    EXPECT_EQ(Manager().showPersonalisedAds, c.personalised) << c.what;
    EXPECT_EQ(AdvertSetUp("consent"), std::string("consent ") + (c.personalised ? "true" : "false")) << c.what;
  }
}

TEST_F(ConsentTest, ARegionAnswerAfterTheAgeAsksConsentOnlyAtTheNextStart) {
  StartOn({}, std::nullopt);
  ASSERT_EQ(session->AnswerAge(30), "");
  Play();
  ASSERT_TRUE(game().weCanStartTheGame);
  EXPECT_FALSE(Manager().showPersonalisedAds) << "adverts set up without personalisation";
  Http().SetResponse(kLocationUrl, InRegion(true));
  Http().SetHeld(false);
  Step(2);
  EXPECT_TRUE(Manager().lastDownloadedLocationIsEu);
  EXPECT_FALSE(Ui::inst->consentForm.ActiveSelf()) << "not in this run's start-up";
  SaveSystem::SaveGame();  // the next save stores the answer

  StartOn(SavedFiles(), InRegion(true));
  EXPECT_TRUE(Ui::inst->consentForm.ActiveSelf());
  EXPECT_FALSE(game().weContinuedCreateAlready);
  ASSERT_EQ(session->AnswerConsent(true), "");
  EXPECT_TRUE(game().weContinuedCreateAlready);
  EXPECT_TRUE(Manager().showPersonalisedAds);
}

TEST_F(ConsentTest, AnAnswerOutOfTheRegionAllowsPersonalisedAdvertsEvenAfterANo) {
  StartOn({}, InRegion(true));
  ASSERT_EQ(session->AnswerAge(30), "");
  ASSERT_EQ(session->AnswerConsent(false), "");
  Play();
  EXPECT_FALSE(Manager().showPersonalisedAds);

  StartOn(SavedFiles(), InRegion(false));
  Step(3);
  EXPECT_TRUE(Manager().showPersonalisedAds);
  EXPECT_FALSE(Manager().isInEU);
  EXPECT_FALSE(Manager().adsManager->CanUpdateConsent());
}

TEST_F(ConsentTest, AnAdultInTheRegionWhoHasNotAnsweredIsAskedAfterAnEnemyFalls) {
  StartOn({}, std::nullopt);
  ASSERT_EQ(session->AnswerAge(30), "");
  Play();
  Quiet();
  Manager().lastDownloadedLocationIsEu = true;  // as a late answer leaves it
  game().EnemyDie(true);
  EXPECT_TRUE(Ui::inst->consentForm.ActiveSelf());
  EXPECT_TRUE(game().showingPresentation);
  ASSERT_EQ(session->AnswerConsent(true), "");
  EXPECT_FALSE(Ui::inst->consentForm.ActiveSelf());
  EXPECT_FALSE(game().showingPresentation);
  Step(120);  // the next enemy comes in
  game().EnemyDie(true);
  EXPECT_FALSE(Ui::inst->consentForm.ActiveSelf()) << "settled";
}

TEST_F(ConsentTest, ALocationServiceThatNeverAnswersIsAskedEachSecondWithinABound) {
  StartOn({}, std::nullopt);
  Step(1);
  EXPECT_EQ(Http().Requests(), std::vector<std::string>{kLocationUrl});
  Step(600);  // ten seconds, every request still waiting
  EXPECT_EQ(Http().Requests().size(), std::size_t(AdsManager::kMaxWaitingLocationRequests));
  EXPECT_FALSE(Manager().adsManager->locationRecieved);
  ASSERT_EQ(session->AnswerAge(30), "") << "the age gate does not wait for the service";
  EXPECT_TRUE(game().weContinuedCreateAlready);

  Http().SetResponse(kLocationUrl, InRegion(false));
  Http().SetHeld(false);
  Step(60);
  EXPECT_TRUE(Manager().adsManager->locationRecieved);
  EXPECT_EQ(Http().Requests().size(), std::size_t(AdsManager::kMaxWaitingLocationRequests))
      << "the first answer ends the asking";
  EXPECT_TRUE(Manager().showPersonalisedAds);
}

TEST_F(ConsentTest, TheQuestionsAboutTheAnswersFollowThem) {
  StartOn({}, InRegion(true));
  const struct Case {
    int age;
    bool settled, inRegion;
    bool shouldShow, canUpdate, canCreate;
  } cases[] = {
      {0, false, true, false, false, false}, {30, false, true, true, true, false},
      {30, true, true, false, true, true},   {30, false, false, false, false, true},
      {12, false, true, false, false, true}, {13, false, true, true, true, false},
  };
  const AdsManager& ads = *Manager().adsManager;
  for (const Case& c : cases) {
    Manager().selectedAge = c.age;
    Manager().shownGDPRConsentForm = c.settled;
    Manager().isInEU = Manager().lastDownloadedLocationIsEu = c.inRegion;
    EXPECT_EQ(ads.ShouldShowConsentForm(), c.shouldShow) << c.age << c.settled << c.inRegion;
    EXPECT_EQ(ads.CanUpdateConsent(), c.canUpdate) << c.age << c.settled << c.inRegion;
    EXPECT_EQ(Manager().CanCreateAds(), c.canCreate) << c.age << c.settled << c.inRegion;
  }
}

}  // namespace
}  // namespace vx::testing
