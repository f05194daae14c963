/*
 * Builds the chest list and the chest-opening window from bare objects and drives them through the
 * UI's own calls. Tests write keys and chest counts into the game state, ask the UI to refresh,
 * and read the widgets back. Opening a chest from the list takes its keys and one chest, then
 * shows the second window, where the third tap uncovers the reward and closing the window pays it.
 * The reward waits in the game state between those two steps.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/particles/particle_system.h"
#include "platform/render/sprite.h"
#include "platform/widgets/animator.h"
#include "services/game_manager.h"
#include "ui/chests_ui.h"
#include "ui_fixture.h"

namespace vx::testing {
namespace {

// Expected colour of a price the player's keys do not cover.
constexpr Color kRed{1, 0, 0, 1};

// The chests window with its three kinds and the HUD badges, and the chest-opening window.
class ChestWindowsTest : public UiTest {
 protected:
  // The base SetUp comes first because the windows are hung on the UI it provides. Both windows
  // are made inactive, so they are first shown only after their fields are filled.
  void SetUp() override {
    UiTest::SetUp();
    ui().chests = Make("chests", {}, false);
    list = &ui().chests.AddComponent<ChestsUi>();
    list->chestsAlert = Make("chestsAlert", {}, false);
    list->chestsNumTxt = Labelled("chestsNum", &total, false);
    // Pointers to the window's own fields let one loop fill the three kinds; the fixture's arrays
    // keep the widgets for the tests, with index 0 standing for chest 1.
    ObjectRef* counts[] = {&list->chest1NumTxt, &list->chest2NumTxt, &list->chest3NumTxt};
    ObjectRef* buttons[] = {&list->chest1Btn, &list->chest2Btn, &list->chest3Btn};
    for (int k = 0; k < 3; ++k) {
      *counts[k] = Labelled("count" + std::to_string(k + 1), &count[k]);
      *buttons[k] = Labelled("open" + std::to_string(k + 1), &price[k]);
      button[k] = &buttons[k]->AddComponent<ui::Button>();
    }
    ui::Text** texts[] = {&list->title_txt, &list->desc_txt, &list->chest1_name_txt, &list->chest1_desc_txt,
                          &list->chest2_name_txt, &list->chest2_desc_txt, &list->chest3_name_txt,
                          &list->chest3_desc_txt};
    for (ui::Text** text : texts) *text = TextOn(Make("text", ui().chests));

    ui().openChest = Make("openChest", {}, false);
    opening = &ui().openChest.AddComponent<OpenChestUi>();
    opening->anim = &Make("chest", ui().openChest).AddComponent<ui::Animator>();
    opening->btn = &opening->anim->GetGameObject().AddComponent<ui::Button>();
    opening->rewardObj = Make("reward", ui().openChest);
    // The two lines are moved under the reward object, so hiding that object hides them too while
    // each keeps its own active flag.
    opening->rewardObj_coins = Labelled("coins", &coinsLine);
    opening->rewardObj_coins.SetParent(opening->rewardObj);
    opening->rewardObj_cry = Labelled("cry", &cryLine);
    opening->rewardObj_cry.SetParent(opening->rewardObj);
    opening->rewardObj_button = Make("take", opening->rewardObj);
    opening->take_txt = TextOn(Make("takeLabel", opening->rewardObj_button));
    opening->top = &Make("top", ui().openChest).AddComponent<ui::Image>();
    opening->bot = &Make("bot", ui().openChest).AddComponent<ui::Image>();
    opening->opened = &Make("opened", ui().openChest).AddComponent<ui::Image>();
    opening->inside = Make("inside", ui().openChest);
    for (int k = 0; k < 3; ++k) {
      // First index is the kind, second the picture: 0 top, 1 bottom, 2 opened.
      opening->top_sprites.push_back(&sprites[k][0]);
      opening->bot_sprites.push_back(&sprites[k][1]);
      opening->opened_sprites.push_back(&sprites[k][2]);
    }
  }

  // Changes the game state only; the widgets keep their old content until a test calls a refresh
  // or shows the window.
  void Chests(std::int64_t keys, std::int32_t first, std::int32_t second = 0, std::int32_t third = 0) {
    game().keys = keys;
    game().chest1Number = first;
    game().chest2Number = second;
    game().chest3Number = third;
  }

  ChestsUi* list = nullptr;
  ui::Text* total = nullptr;
  ui::Text* count[3] = {};
  ui::Text* price[3] = {};
  ui::Button* button[3] = {};
  OpenChestUi* opening = nullptr;
  ui::Text* coinsLine = nullptr;
  ui::Text* cryLine = nullptr;
  // Left without pictures, since the tests compare only addresses to tell the nine apart.
  Sprite sprites[3][3];
};

TEST_F(ChestWindowsTest, AChestOpensOnlyWhenHeldAndPaidFor) {
  struct Case {
    std::int64_t keys;
    std::int32_t held;
    bool interactable;
    Color priceColour;
    bool badge;
  };
  // The first kind costs 15 keys.
  for (const Case& c : {Case{20, 0, false, Color::White(), false}, Case{10, 2, false, kRed, false},
                        Case{15, 1, true, Color::White(), true}}) {
    // With a price of 15, 20 keys and no chest leave the price white but the button off, 10 keys
    // and two chests turn it red, and exactly 15 keys with one chest are enough. The badge goes
    // with the button: a chest held but not affordable does not raise it.
    Chests(c.keys, c.held);
    ui().UpdateKeys(c.keys);
    EXPECT_EQ(button[0]->interactable, c.interactable) << c.keys << " keys, " << c.held << " held";
    EXPECT_EQ(price[0]->color, c.priceColour) << c.keys << " keys, " << c.held << " held";
    EXPECT_EQ(price[0]->text, "15");
    EXPECT_EQ(count[0]->text, "x" + std::to_string(c.held));
    EXPECT_EQ(list->chestsAlert.ActiveSelf(), c.badge) << c.keys << " keys, " << c.held << " held";
  }
}

TEST_F(ChestWindowsTest, TheHudBadgeCountsEveryChestHeld) {
  Chests(100, 1, 2, 3);
  ui().UpdateChestsBtn();
  EXPECT_TRUE(list->chestsNumTxt.ActiveSelf());
  // The sum over the kinds, 1 + 2 + 3, not the number of kinds held.
  EXPECT_EQ(total->text, "6");
  EXPECT_EQ(count[2]->text, "x3");
  EXPECT_EQ(price[1]->text, "30");
  EXPECT_EQ(price[2]->text, "60");
  // 100 keys cover the third kind's price of 60, and three such chests are held.
  EXPECT_TRUE(button[2]->interactable);

  Chests(1000, 0);
  ui().UpdateChestsBtn();
  // At zero the number is hidden rather than shown as 0.
  EXPECT_FALSE(list->chestsNumTxt.ActiveSelf());
  EXPECT_FALSE(list->chestsAlert.ActiveSelf()) << "no chest, no badge, whatever the keys";
}

TEST_F(ChestWindowsTest, OpeningTheWindowFillsItsTexts) {
  ui().ShowScreen("chests");
  EXPECT_TRUE(ui().chests.ActiveSelf());
  // Expected words come from the same text lookup by key, so rewording a text does not break the
  // test.
  const GameManager& texts = *GameManager::inst;
  EXPECT_EQ(list->title_txt->text, texts.GetText("ui_chest_title"));
  EXPECT_EQ(list->desc_txt->text, texts.GetText("ui_chest_desc"));
  EXPECT_EQ(list->chest2_name_txt->text, texts.GetText("ui_chest2_name"));
  EXPECT_EQ(list->chest3_desc_txt->text, texts.GetText("ui_chest3_desc"));
}

TEST_F(ChestWindowsTest, TheOpeningShowsTheKindsPicturesAndTheRewardLines) {
  struct Case {
    std::int32_t no;
    AddAfterAds reward;
    bool coins, cry;
    Vec3 inside;
  };
  // Each kind has its own offset for the inside picture. The windows are shown one after another
  // without closing, so every showing must also undo the last one: the crystal line that kind 1
  // switched on has to be off for kind 2.
  for (const Case& c : {Case{1, {.add_coins = 12500, .add_cry = 40}, true, true, {0, -62, 0}},
                        Case{2, {.add_coins = 900}, true, false, {-7, -67, 0}},
                        Case{3, {}, false, false, {-2, -68, 0}}}) {
    ui().ShowOpenChest(c.no, c.reward);
    EXPECT_TRUE(ui().openChest.ActiveSelf());
    EXPECT_TRUE(game().showingPresentation);
    // Showing the chest only parks the reward here; it is paid when the window closes.
    EXPECT_EQ(game().addAfterAds.add_coins, c.reward.add_coins) << c.no;
    EXPECT_EQ(opening->top->sprite, &sprites[c.no - 1][0]) << c.no;
    EXPECT_EQ(opening->bot->sprite, &sprites[c.no - 1][1]) << c.no;
    EXPECT_EQ(opening->opened->sprite, &sprites[c.no - 1][2]) << c.no;
    EXPECT_EQ(opening->inside.LocalPosition(), c.inside) << c.no;
    EXPECT_FALSE(opening->rewardObj.ActiveSelf()) << "the reward waits for the chest to open";
    // ActiveSelf reads the line's own flag, which is set already although the hidden reward object
    // keeps the line off the screen.
    EXPECT_EQ(opening->rewardObj_coins.ActiveSelf(), c.coins) << c.no;
    EXPECT_EQ(opening->rewardObj_cry.ActiveSelf(), c.cry) << c.no;
    EXPECT_EQ(opening->anim->LastTrigger(), "init");
    EXPECT_EQ(opening->take_txt->text, GameManager::inst->GetText("ui_take"));
  }
  // Shown again because the last case had no reward. Amounts in the thousands are shortened, 12500
  // to 12.5k, and small ones are written out.
  ui().ShowOpenChest(1, {.add_coins = 12500, .add_cry = 40});
  EXPECT_EQ(coinsLine->text, "+12.5k");
  EXPECT_EQ(cryLine->text, "+40");
}

TEST_F(ChestWindowsTest, TheChestOpensOnExactlyTheThirdTap) {
  ui().ShowOpenChest(2, {.add_coins = 900});
  // Drops what showing the window may have played, so the sounds below come from the taps alone.
  ClearRecords();
  opening->OnClickOpenChest();
  opening->OnClickOpenChest();
  EXPECT_EQ(opening->anim->TriggerCount("click"), 2);
  EXPECT_FALSE(opening->rewardObj.ActiveSelf());
  EXPECT_TRUE(opening->btn->interactable);
  opening->OnClickOpenChest();
  EXPECT_EQ(opening->anim->LastTrigger(), "open");
  EXPECT_TRUE(opening->rewardObj.ActiveSelf());
  EXPECT_FALSE(opening->btn->interactable);
  EXPECT_EQ(Sounds(),
            (std::vector<std::string>{"openChest", "openChest", "openChestFinal"}));

  // A direct call gets past the disabled button, so the handler itself must ignore a fourth tap.
  opening->OnClickOpenChest();
  EXPECT_EQ(opening->anim->TriggerCount(), 4) << "init, two shakes and the opening; nothing after";
  EXPECT_EQ(Sounds().size(), 3u);

  ui().ShowOpenChest(1, {});
  // The tap count has to restart with each showing, or the next chest would not need its own three
  // taps.
  EXPECT_EQ(opening->clickedTimes, 0);
  EXPECT_TRUE(opening->btn->interactable) << "a new chest can be tapped again";
}

TEST_F(ChestWindowsTest, TakingTheRewardClosesTheWindowAndPays) {
  ui().ShowOpenChest(1, {.add_coins = 900, .add_cry = 40});
  // Read after the window is shown, so the differences below are what closing it pays.
  const std::int64_t coins = game().coins, cry = game().cry;
  ui().HideOpenChest();
  EXPECT_FALSE(ui().openChest.ActiveSelf());
  EXPECT_FALSE(game().showingPresentation);
  EXPECT_EQ(game().coins, coins + 900);
  EXPECT_EQ(game().cry, cry + 40);
  EXPECT_EQ(game().doAfterAds, "");
}

TEST_F(ChestWindowsTest, OpeningAChestFromTheListTakesItsKeysAndShowsIt) {
  Chests(40, 1);
  ui().ShowScreen("chests");
  ui().OpenChestClicked("chest1");
  EXPECT_FALSE(ui().chests.ActiveSelf());
  // 40 keys less the price of 15.
  EXPECT_EQ(game().keys, 25);
  EXPECT_EQ(game().chest1Number, 0);
  EXPECT_TRUE(ui().openChest.ActiveSelf());
}

TEST_F(ChestWindowsTest, TheChestSparkleStartsOnRequest) {
  ObjectRef display = Make("bigChest");
  auto& chest = display.AddComponent<BigChest>();
  chest.pt = &Make("sparkle", display).AddComponent<ParticleSystem>();
  // Stopped first, so that emitting afterwards can only come from PlayPt.
  chest.pt->Stop(true);
  chest.PlayPt();
  EXPECT_TRUE(chest.pt->IsEmitting());
  BigChest bare;
  bare.PlayPt();  // no effect set: nothing happens
}

}  // namespace
}  // namespace vx::testing
