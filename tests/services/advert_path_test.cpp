// The advert path from the window's buttons through the advert service to the reward, with the
// headless fake and with the house card: every reward is paid once, a failed or abandoned advert
// pays nothing and leaves its window usable, and an advert button never offers an advert that
// cannot come.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backends/headless/fake_services.h"
#include "economy/drop_item.h"
#include "fixtures/game_fixture.h"
#include "platform/ads.h"
#include "platform/house_ads.h"
#include "platform/log.h"
#include "platform/scene/scene.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "platform/widgets/ui_input.h"
#include "services/ads_manager.h"
#include "services/game_manager.h"
#include "ui/advert_button.h"
#include "ui/chests_ui.h"
#include "ui/common_ui_window.h"
#include "ui/ui.h"

namespace vx::testing {
namespace {

class AdvertPathTest : public GameTest, public ::testing::WithParamInterface<app::AdvertProvider> {
 protected:
  // Boots its own session instead of calling the base set-up, because the advert provider has to
  // be chosen in the options before the session starts.
  void SetUp() override {
    app::SessionOptions options;
    options.adverts = GetParam();
    Boot(options);
    Quiet();
    WaitUntilReady();
  }
  bool House() const { return GetParam() == app::AdvertProvider::House; }
  AdsManager& Adverts() { return *GameManager::inst->adsManager; }

  // The fake is told to have one; the house card loads its own.
  void WaitUntilReady() {
    // Polls for up to 120 frames, two seconds at 60 frames a second, which leaves room for the
    // house card's load of about one second. The assertion ends this helper only, not the test
    // that called it.
    if (!House()) session->Backend().ads.SetReady(true);
    for (int frame = 0; frame < 120 && !Adverts().IsRewardedAdReady(); ++frame) Step();
    ASSERT_TRUE(Adverts().IsRewardedAdReady());
  }
  ui::Button& Button(const std::string& name) {
    ui::Button* button = engine().GetScene().Find(name).GetComponent<ui::Button>();
    EXPECT_NE(button, nullptr) << name;
    return *button;
  }
  void Press(const std::string& name) {
    // Click is called on the component directly, so AcceptsTouches is asserted first to make sure
    // a player could have pressed the button at that moment. The Step afterwards lets the effects
    // of the press settle.
    ui::Button& button = Button(name);
    ASSERT_TRUE(button.AcceptsTouches()) << name;
    button.Click();
    Step();
  }
  // The advert that was asked for runs to its end: the fake reports at once; the house card counts
  // down and the player closes it.
  void WatchToTheEnd() {
    if (!House()) {
      Step();
      return;
    }
    ASSERT_TRUE(session->House()->CardShown());
    // Two frames more than the countdown: five seconds at 60 frames a second gives 302. The player
    // can close the card earlier, but then earns nothing.
    Step(int(HouseAds::kCountdownSeconds * 60) + 2);
    ASSERT_NE(session->House()->CloseButton(), nullptr);
    session->House()->CloseButton()->Click();
    Step();
  }
  // One more advert watched with nothing pending, as a second reward event would come.
  void AnotherReward() {
    // The wait matters for the house card, which loads again after each advert; asking too early
    // would show nothing, and the check for a second payment would pass for the wrong reason.
    WaitUntilReady();
    Adverts().ShowRewardedAd();
    WatchToTheEnd();
  }
};

// What the player holds of everything a reward can pay.
struct Holdings {
  // Of and Plus fill these by position, so the order here is part of their contract. A new field
  // joins the comparison by itself through the defaulted operator==, but both functions have to
  // supply it.
  std::int64_t coins = 0, cry = 0, keys = 0;
  int chests = 0;
  bool speedBoost = false;
  bool operator==(const Holdings&) const = default;
};

// The three kinds of chest are added into one number, so the comparison notices a missing or extra
// chest, not which kind it was.
Holdings Of(const Game& game) {
  return {game.coins, game.cry, game.keys, game.chest1Number + game.chest2Number + game.chest3Number, game.boost_speed};
}

// Takes the holdings by value and returns a new set. The speed boost is carried over unchanged,
// and the case that grants it sets the field itself.
Holdings Plus(Holdings h, const AddAfterAds& r) {
  return {h.coins + r.add_coins, h.cry + r.add_cry, h.keys + r.add_keys,
          h.chests + r.add_chest1 + r.add_chest2 + r.add_chest3, h.speedBoost};
}

// Each case opens an offer, which returns the holdings expected once it is taken, and then takes
// it as a player would. The cases run in order in one session, so rewards pile up, and each case
// starts from what the player holds at that point. A further advert with nothing pending must then
// leave the holdings as they are.
TEST_P(AdvertPathTest, EveryRewardIsPaidOnceWhicheverWayItComes) {
  struct Case {
    const char* reward;
    // Opens the offer; answers what taking it must add to the holdings before the offer.
    std::function<Holdings(Holdings)> offer;
    // What the player does to take it.
    std::function<void()> take;
  };
  // Shared by two lambdas of the present case: the offer writes the slot where the item landed and
  // the take reads it. The column of -1 marks that no slot has been found yet.
  Vec2Int presentSlot{0, -1};
  const Case cases[] = {
      {"offline earnings, doubled by an advert",
       [&](Holdings h) {
         // The pair is the plain amount and the doubled one. Taking without an advert pays 720 and
         // watching pays 1440, so the expectation is read from addAfterAds after the window has
         // filled it.
         Ui::inst->ShowCommonWindow("offline", {720, 1440});
         return Plus(h, game().addAfterAds);
       },
       [&] {
         WaitUntilReady();  // the house card loads again after each advert
         Press("offlineAdvert");
         WatchToTheEnd();
       }},
      {"the bonus, raised by an advert",
       [&](Holdings h) {
         game().BonusDrop();
         return Plus(h, game().addAfterAds);
       },
       [&] {
         WaitUntilReady();  // the house card loads again after each advert
         Press("bonusAdvert");
         WatchToTheEnd();
       }},
      {"a present from the field",
       [&](Holdings h) {
         game().DropAnItem("adsBonus", false);
         for (int r = 0; r < 5; ++r)
           for (int c = 0; c < 4; ++c)
             if (Slot(r, c).obj.GetComponent<DropItem>()) presentSlot = {r, c};
         // The cast comes before the doubling, so a fraction is lost once and then doubled. With a
         // maximum of 10.2, 40.8 becomes 40 and the present pays 80, where doubling first would
         // give 81.
         h.coins += 2 * std::int64_t(4 * game().currectEnemyMaxHp);
         return h;
       },
       [&] {
         // The item is taken by a tap at its place on the screen, so this case also covers the way
         // from the input backend to the slot.
         session->Backend().input.Tap(session->SlotScreenPosition(presentSlot));
         Step(3);
       }},
      {"a chest",
       [&](Holdings) {
         game().chest1Number = 1;
         game().keys = 100;
         Ui::inst->OpenChestClicked("chest1");
         auto* opening = Ui::inst->openChest.GetComponent<OpenChestUi>();
         for (int tap = 0; tap < 3; ++tap) {
           opening->OnClickOpenChest();
           Step(30);
         }
         Step(120);
         // Opening a chest changes the holdings before its reward is taken, so the baseline is
         // read again here and the value passed in is ignored.
         return Plus(Of(game()), game().addAfterAds);
       },
       [&] { Press("openChest_rewardObj_button"); }},
      {"a victory",
       [&](Holdings h) {
         game().isBoss = true;
         game().currectEnemySubLevel = 0;
         // The test supplies this reward itself, so the expectation does not depend on what the
         // game stored: 1400 coins and one chest.
         const AddAfterAds reward{.add_coins = 1400, .add_chest1 = 1};
         Ui::inst->ShowVictory(1, reward);
         Step(70);  // the reward shows after a second
         return Plus(h, reward);
       },
       [&] { Press("rewardObj_button"); }},
      {"a speed boost",
       [&](Holdings h) {
         // This offer pays no amounts, only the flag, and its button takes it without an advert
         // being watched.
         Ui::inst->ShowCommonWindow("speed", {});
         h.speedBoost = true;
         return h;
       },
       [&] { Press("boostTake"); }},
  };
  for (const Case& c : cases) {
    // The argument is evaluated before the offer runs, so the lambda receives the holdings from
    // before the window opened or an item dropped.
    const Holdings expected = c.offer(Of(game()));
    c.take();
    EXPECT_EQ(Of(game()), expected) << c.reward;
    EXPECT_EQ(game().doAfterAds, "") << c.reward;
    EXPECT_FALSE(game().showingPresentation) << c.reward;
    AnotherReward();
    EXPECT_EQ(Of(game()), expected) << c.reward << ": a second reward pays nothing";
  }
}

// Both providers reach the same state by different ways: the fake reports a failed show, while the
// house card is closed after 60 frames, one second into its countdown. Afterwards the advert can
// be tried again, and the plain take still pays 720, not the doubled 1440.
TEST_P(AdvertPathTest, AnAdvertThatFailsOrIsLeftEarlyPaysNothingAndTheWindowStaysUsable) {
  Ui::inst->ShowCommonWindow("offline", {720, 1440});
  const std::int64_t coins = game().coins;
  if (House()) {
    Press("offlineAdvert");
    Step(60);  // a second of the countdown, then the player leaves
    session->House()->CloseButton()->Click();
    Step();
  } else {
    session->Backend().ads.SetNextOutcome(AdOutcome::Fail);
    Press("offlineAdvert");
    Step();
  }
  EXPECT_EQ(game().coins, coins);
  EXPECT_TRUE(Ui::inst->offline.ActiveSelf());
  EXPECT_EQ(game().doAfterAds, "offline") << "the reward stays pending";
  // The house card has to load again before its button accepts touches, so checking straight away
  // would fail although the window is fine.
  WaitUntilReady();
  EXPECT_TRUE(Button("offlineAdvert").AcceptsTouches()) << "the player may try again";
  Press("offlineTake");
  EXPECT_EQ(game().coins, coins + 720);
  EXPECT_FALSE(Ui::inst->offline.ActiveSelf());
}

// The last argument names each run, so results end in Fake or House instead of an index.
// GoogleTest allows only letters, digits and underscores in such names, and they must be unique.
INSTANTIATE_TEST_SUITE_P(Providers, AdvertPathTest,
                         ::testing::Values(app::AdvertProvider::Fake, app::AdvertProvider::House),
                         [](const auto& info) { return info.param == app::AdvertProvider::House ? "House" : "Fake"; });

// ---- the house card ------------------------------------------------------------------------------

class HouseCardTest : public GameTest {};

TEST_F(HouseCardTest, TheCardCountsDownInThePlayersLanguageAndReportsInOrder) {
  LogCapture lines;
  app::SessionOptions options;
  options.adverts = app::AdvertProvider::House;
  options.language = "German";
  options.logSink = &lines;
  Boot(options);
  Quiet();
  HouseAds& house = *session->House();
  ASSERT_TRUE(house.IsRewardedReady()) << "loaded a second after the set-up";

  // Drops the lines logged during set-up, so the event list compared at the end starts with the
  // press of the button.
  lines.Clear();
  Ui::inst->ShowCommonWindow("offline", {720, 1440});
  engine().GetScene().Find("offlineAdvert").GetComponent<ui::Button>()->Click();
  const ui::Text* countdown = engine().GetScene().Find("HouseAdvertCountdown").GetComponent<ui::Text>();
  ASSERT_NE(countdown, nullptr);
  EXPECT_TRUE(house.CardShown());
  EXPECT_FALSE(house.IsRewardedReady()) << "one card at a time";
  EXPECT_EQ(countdown->text, "Belohnung in 5 s");
  EXPECT_EQ(engine().GetScene().Find("HouseAdvertTagText").GetComponent<ui::Text>()->text, "Werbung");
  // One frame past the first second. About 3.98 seconds remain and the card shows 4, so the
  // display rounds up and does not reach zero before the time is over.
  Step(61);
  EXPECT_EQ(countdown->text, "Belohnung in 4 s");
  // The middle of the screen stands for a touch meant for the game behind the card.
  const Vec2 screen{float(engine().ScreenWidth()), float(engine().ScreenHeight())};
  EXPECT_TRUE(engine().GetUiInput().IsPointerOverUi(screen * 0.5f, screen)) << "the card takes every touch";
  // Together with the 61 frames above this runs past the end of the countdown, so the text must
  // have changed to the earned message while the card stays open until it is closed.
  Step(int(HouseAds::kCountdownSeconds * 60));
  EXPECT_EQ(countdown->text, "Belohnung verdient!\nSchließe die Werbung, um sie zu erhalten.");
  const std::int64_t coins = game().coins;
  house.CloseButton()->Click();
  EXPECT_FALSE(house.CardShown());
  EXPECT_EQ(game().coins, coins) << "the reward is reported from the next frame";
  Step();
  EXPECT_EQ(game().coins, coins + 1440);

  std::vector<std::string> events;
  // The filter keeps only rewarded video events, and substr(9) cuts the nine characters of
  // "Adverts: ". In the expected order the reward is reported before the close, and losing
  // availability comes before the card opens.
  for (const LogCapture::Line& line : lines.Lines())
    if (line.text.starts_with("Adverts: rewarded video")) events.push_back(line.text.substr(9));
  EXPECT_EQ(events, (std::vector<std::string>{
                        "rewarded video availability changed: False", "rewarded video opened DefaultRewardedVideo",
                        "rewarded video started DefaultRewardedVideo", "rewarded video ended DefaultRewardedVideo",
                        "rewarded video rewarded: 1 Reward (DefaultRewardedVideo)",
                        "rewarded video closed DefaultRewardedVideo"}));
}

// ---- the advert button while no advert is ready --------------------------------------------------

class AdvertButtonTest : public GameTest {};

TEST_F(AdvertButtonTest, WhileNoAdvertIsReadyTheButtonSaysSoAndOnlyTheTakeButtonPays) {
  // Each language boots a new session, so the button, the label and the texts are looked up again
  // inside the loop; pointers from the previous round belong to the old scene.
  for (const char* language : {"English", "German"}) {
    app::SessionOptions options;
    options.language = language;
    Boot(options);
    Quiet();
    ui::Button* advert = engine().GetScene().Find("offlineAdvert").GetComponent<ui::Button>();
    const auto* look = advert->GetGameObject().GetComponent<AdvertButton>();
    ui::Text* label = engine().GetScene().Find("offlineAdvertTxt").GetComponent<ui::Text>();
    // Both texts are fetched by key in the running language, so the label checks hold for either
    // language without repeating the translations here.
    const std::string unavailable = GameManager::inst->GetText("ui_no_advert");
    const std::string ready = GameManager::inst->GetText("ui_watch_ad");

    Ui::inst->ShowCommonWindow("offline", {720, 1440});
    Step();
    EXPECT_FALSE(advert->AcceptsTouches()) << language;
    EXPECT_EQ(label->text, unavailable) << language;
    EXPECT_EQ(look->image->color, AdvertButton::kUnavailableColor) << language;

    session->Backend().ads.SetReady(true);
    // The window stays open while readiness changes, which shows that the button follows the
    // service from frame to frame and not only when the window opens.
    Step(2);
    EXPECT_TRUE(advert->AcceptsTouches()) << language;
    EXPECT_EQ(label->text, ready) << language;
    EXPECT_EQ(look->image->color, look->readyColor) << language;

    session->Backend().ads.SetReady(false);  // gone again while the window is open
    Step(2);
    EXPECT_FALSE(advert->AcceptsTouches()) << language;
    const std::int64_t coins = game().coins;
    // The take button works while the advert button is refused, and it pays inside the click: no
    // Step comes before the coins are compared.
    engine().GetScene().Find("offlineTake").GetComponent<ui::Button>()->Click();
    EXPECT_EQ(game().coins, coins + 720) << language;
  }
  // Depends on German being the last language in the loop, since GetText answers for the current
  // session. It also shows that the German text is really there and is not the English one.
  EXPECT_EQ(GameManager::inst->GetText("ui_no_advert"), "Gerade keine\nWerbung");
}

}  // namespace
}  // namespace vx::testing
