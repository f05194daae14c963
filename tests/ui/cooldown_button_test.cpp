/*
 * Checks the countdown component in its two uses: skill buttons that recharge in a boss fight, and
 * boost indicators that run out. A skill's cover starts full and empties until the button works
 * again, while an indicator's cover fills as its time passes. The tests drive them through
 * BossFightUi and through the ui's ActivateBoost and CooldownEnded, stepping frames at 60 to the
 * second. When an indicator ends, the boost's effect on the game must end with it, and suspending
 * also keeps its kind and time left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/upgrades.h"
#include "ui/boss_panels.h"
#include "ui/cooldown_button.h"
#include "ui_fixture.h"

namespace vx::testing {
namespace {

// The warning colour of the last seconds. It is compared exactly, so it must equal the colour the
// countdown sets.
constexpr Color kRed{1, 0.2f, 0.2f, 1};

class CooldownTest : public UiTest {
 protected:
  // A countdown with a fill image and, when asked, a button and a text holder.
  SimpleColldownBtn& Countdown(const std::string& id, bool withButton, bool withText, bool active = true) {
    ObjectRef object = Make(id, {}, active);
    auto& countdown = object.AddComponent<SimpleColldownBtn>();
    countdown.id = id;
    countdown.cdImage = &Make("cover", object).AddComponent<ui::Image>();
    if (withButton) countdown.btn = &object.AddComponent<ui::Button>();
    if (withText) {
      countdown.txtCont = Make("time", object);
      // The label hangs below the holder and is not assigned to txt here, although the tests read
      // txt once the countdown has started.
      TextOn(Make("label", countdown.txtCont));
    }
    return countdown;
  }
  // The boost indicators of the HUD, hidden until a boost runs; they replace the HUD's own.
  std::vector<SimpleColldownBtn*> Indicators(std::initializer_list<const char*> kinds) {
    // The result has the order of the given kinds, so boosts[1] is the second kind named.
    std::vector<SimpleColldownBtn*> indicators;
    ui().boosts.clear();
    for (const char* kind : kinds) {
      indicators.push_back(&Countdown(kind, false, true, false));
      ui().boosts.push_back(indicators.back()->GetGameObject());
    }
    return indicators;
  }
  static bool Shown(const SimpleColldownBtn* c) { return c->GetGameObject().ActiveSelf(); }
};

// Level 2 shows the first skill and level 0 hides the second. The recharge takes 3 s, or 180
// frames: after 90 the cover is half gone, after 178 the button is still off, and after 182 it is
// on. The margins of two frames absorb rounding in the summed frame times.
TEST_F(CooldownTest, SkillsAreReadyAtTheFightsStartThenRechargeAfterUse) {
  ObjectRef panel = Make("bossFight", {}, false);
  auto& fight = panel.AddComponent<BossFightUi>();
  SimpleColldownBtn& skill1 = Countdown("skill1", true, false);
  SimpleColldownBtn& skill2 = Countdown("skill2", true, false);
  fight.skillBtns = {skill1.GetGameObject(), skill2.GetGameObject()};
  ui().bossFight = panel;
  game().upgrades.ReturnUpgradeById("skill1")->level = 2;
  game().upgrades.ReturnUpgradeById("skill2")->level = 0;

  ui().ShowBossFightUi(true);
  EXPECT_TRUE(skill1.GetGameObject().ActiveSelf());
  EXPECT_FALSE(skill2.GetGameObject().ActiveSelf()) << "a skill not bought stays hidden";
  Step();
  EXPECT_TRUE(skill1.btn->enabled) << "usable one frame into the fight";
  EXPECT_FALSE(skill1.initCalled);

  fight.SkillFire("skill1");
  EXPECT_FALSE(skill1.btn->enabled);
  EXPECT_EQ(skill1.cTime, 3);
  EXPECT_EQ(skill1.cdImage->FillAmount(), 1);
  Step(90);
  EXPECT_FALSE(skill1.btn->enabled);
  EXPECT_NEAR(skill1.cdImage->FillAmount(), 0.5f, 0.01f);
  Step(88);
  EXPECT_FALSE(skill1.btn->enabled) << "still recharging just before 3 s";
  Step(4);
  EXPECT_TRUE(skill1.btn->enabled);
  EXPECT_EQ(skill1.cdImage->FillAmount(), 0);
}

// Both buttons sit in the same panel, so firing one must find its countdown by id and leave the
// other usable.
TEST_F(CooldownTest, ASkillButtonPressedOnlyRechargesItsOwnSkill) {
  ObjectRef panel = Make("bossFight");
  auto& fight = panel.AddComponent<BossFightUi>();
  SimpleColldownBtn& skill1 = Countdown("skill1", true, false);
  SimpleColldownBtn& skill2 = Countdown("skill2", true, false);
  fight.skillBtns = {skill1.GetGameObject(), skill2.GetGameObject()};
  fight.SkillFire("skill2");
  EXPECT_TRUE(skill1.btn->enabled);
  EXPECT_FALSE(skill2.btn->enabled);
}

TEST_F(CooldownTest, ABoostIndicatorCountsDownTurnsRedAndWarnsOnce) {
  std::vector<SimpleColldownBtn*> boosts = Indicators({"spawn", "speed", "coins"});
  SimpleColldownBtn& speed = *boosts[1];
  game().boost_speed = true;  // the boost's effect, which ends with its indicator
  ui().ActivateBoost("speed", 45);
  EXPECT_TRUE(Shown(&speed));
  EXPECT_FALSE(Shown(boosts[0]));
  EXPECT_EQ(speed.cooldownTime, 45);
  EXPECT_EQ(speed.txt->text, "45.0");
  EXPECT_EQ(speed.txt->color, Color::White());
  EXPECT_EQ(speed.cdImage->FillAmount(), 0) << "an indicator fills up as its boost runs out";

  ui().ActivateBoost("speed", 6.5f);
  ui().ActivateBoost("coins", 30);
  // The total stays 45 when a boost starts with less time left, so the cover begins at 1 - 6.5 /
  // 45, about 0.86, and not at 0.
  EXPECT_NEAR(speed.cdImage->FillAmount(), 1 - 6.5f / 45, 1e-6f);
  bool wasRed = false;
  int frames = 0;
  // The limit of 600 frames ends the loop even if the countdown never finishes; the frame count
  // below then fails.
  while (speed.initCalled && frames < 600) {
    Step();
    ++frames;
    const float left = speed.cTime;
    // The colour changes at about 6 s. Times from 5.9 to 6 are left unchecked, because which frame
    // crosses the limit depends on rounding.
    if (speed.initCalled && left >= 6.0f) {
      EXPECT_EQ(speed.txt->color, Color::White()) << left;
    }
    if (speed.initCalled && left < 5.9f) {
      EXPECT_EQ(speed.txt->color, kRed) << left;
      wasRed = true;
    }
  }
  EXPECT_TRUE(wasRed);
  // 6.5 s at 60 frames a second is 390 frames.
  EXPECT_NEAR(frames, 390, 2);
  EXPECT_EQ(Played("clock"), 1);
  // The coins indicator was started with 30 s and is far from done, yet it must be hidden too: one
  // boost running out closes them all.
  for (const SimpleColldownBtn* indicator : boosts) EXPECT_FALSE(Shown(indicator)) << indicator->id;
  EXPECT_FALSE(game().boost_speed) << "the boost's effect ends with its indicator";
  EXPECT_EQ(game().savedBoost, "") << "a boost that ran out is not kept for later";
}

TEST_F(CooldownTest, TextIsTruncatedToTenths) {
  SimpleColldownBtn& countdown = Countdown("auto", false, true);
  // Rounding would give 45.0 for 44.99; cutting gives 44.9, so the text does not show more time
  // than is left. At 0.05 it already reads 0.0.
  for (auto [left, text] : {std::pair{44.99f, "44.9"}, std::pair{5.0f, "5.0"}, std::pair{0.05f, "0.0"}}) {
    countdown.Init(45, left);
    EXPECT_EQ(countdown.txt->text, text) << left;
  }
}

TEST_F(CooldownTest, SuspendingKeepsTheShownBoostAndItsTimeLeft) {
  std::vector<SimpleColldownBtn*> boosts = Indicators({"spawn", "coins"});
  // With no indicator shown there is nothing to keep, so the saved kind stays empty.
  ui().CooldownEnded(true);
  EXPECT_EQ(game().savedBoost, "");

  ui().ActivateBoost("coins", 12.3f);
  game().boost_coins = true;
  // An older saved kind must be overwritten by the boost that is running now.
  game().savedBoost = "stale";
  ui().CooldownEnded(true);
  EXPECT_EQ(game().savedBoost, "coins");
  // No frame is stepped between start and suspension, so the time left can be compared exactly.
  EXPECT_EQ(game().savedBoostTime, 12.3f);
  for (const SimpleColldownBtn* indicator : boosts) EXPECT_FALSE(Shown(indicator));
  EXPECT_FALSE(game().boost_coins) << "a suspended boost has no effect until it is resumed";

  ui().ActivateBoost("coins", 12.3f);
  ui().CooldownEnded(false);
  EXPECT_EQ(game().savedBoost, "") << "ending without saving forgets the boost";
}

}  // namespace
}  // namespace vx::testing
